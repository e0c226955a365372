// Debug lines of the swath distance: where each edge search starts, and
// one line per fix that follows section 0 through the update. Built only
// while a debug option asks for them.
#pragma once

#include <array>
#include <cstddef>

#include "geo/map_point.h"

// The per-fix line, "Swath row 0:" followed by the texts added; text
// beyond its room is dropped.
class SwathTraceLine {
 public:
  SwathTraceLine();

  [[gnu::format(printf, 2, 3)]] void add(const char* format, ...);
  // Queues the line on the debug log.
  void post() const;

 private:
  std::array<char, 512> text_;
  std::size_t length_ = 0;
};

// Queues the start of a search: the section's point, the sideways offset
// in ft, the point the walk starts from and the look-ahead in pixels.
void trace_search_start(veltrin::mapping::MapPoint at, float offset_ft, veltrin::mapping::MapPoint start,
                        int look_ahead);
