// The one filler of the placeholders of a message's text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvex {

// text with each "{}" replaced, in order, by the next of values; one without a value is left
// empty.
std::string fillText(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace quorvex
