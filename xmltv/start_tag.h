// A start tag's bytes as the document holds them, with its videoplus attribute set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// tag (a well-formed start tag, "<programme ...>" or "<programme .../>") with videoplus="code":
// an existing videoplus value replaced in place, within its own quotes; otherwise the
// attribute added after the last attribute. Every other byte stays as it was.
std::string withVideoplus(std::string_view tag, std::int32_t code);

} // namespace quorvex
