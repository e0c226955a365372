// Reading one element of a list by an index that may lie outside it, as
// the message builders do when a list is shorter than the index range they
// walk.
#pragma once

#include <cstddef>
#include <span>

// Element index of list, or fallback when the index lies outside it.
template <typename T>
T entry_at(std::span<const T> list, int index, const T& fallback = T{}) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return fallback;
  return list[static_cast<std::size_t>(index)];
}
