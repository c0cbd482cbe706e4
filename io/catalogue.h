// The one form of every catalogue of the programs' texts: entries indexed by an enum whose
// names count from 0, each entry naming its key, so that the compiler checks that it stands
// at its name's place.
#pragma once

#include <array>
#include <cstddef>

namespace quorvex {

template <typename Name, typename Value> struct CatalogueEntry {
  Name name;
  Value value;
};

// Whether each entry stands at its name's place and last names the last one.
template <typename Name, typename Value, std::size_t count>
constexpr bool isCatalogueOf(const std::array<CatalogueEntry<Name, Value>, count> &catalogue,
                             Name last) {
  for (std::size_t i = 0; i < count; ++i)
    if (catalogue[i].name != static_cast<Name>(i))
      return false;
  return count == static_cast<std::size_t>(last) + 1;
}

// The value of name in the catalogue.
template <typename Name, typename Value, std::size_t count>
constexpr const Value &catalogueValue(const std::array<CatalogueEntry<Name, Value>, count> &catalogue,
                                      Name name) {
  return catalogue[static_cast<std::size_t>(name)].value;
}

} // namespace quorvex
