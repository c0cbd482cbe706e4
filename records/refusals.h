// The catalogue of a record's refusals: what a field in none of its forms is, as the tools and
// the page say it. Each text once, by its name.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex {

enum class Refusal : std::uint8_t { NotADate, NotAStart, NotALength, NotAChannel, NotAPlusCode };

// The text of a refusal; it ends in a null, for the page's module.
std::string_view refusalText(Refusal refusal);

} // namespace quorvex
