// The one filler of the placeholders of a message's text.
#include "io/text_fill.h"

namespace quorvex {

std::string fillText(std::string_view text, std::initializer_list<std::string_view> values) {
  constexpr std::string_view kPlaceholder = "{}";
  std::string filled;
  const std::string_view *value = values.begin();
  for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos;
       at = text.find(kPlaceholder)) {
    filled += text.substr(0, at);
    if (value != values.end())
      filled += *value++;
    text.remove_prefix(at + kPlaceholder.size());
  }
  filled += text;
  return filled;
}

} // namespace quorvex
