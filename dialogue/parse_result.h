// The outcome of an answer parser: the parsed values, or a rejection already reported.
#pragma once

#include <optional>

namespace quorvex {

template <typename Values> using ParseResult = std::optional<Values>;

} // namespace quorvex
