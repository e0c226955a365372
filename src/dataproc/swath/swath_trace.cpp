/*
 * Formats debug text for the debug log. A trace line starts with a fixed text in a fixed buffer,
 * grows as each added text overwrites the last terminator, and goes out when posted; a search
 * start is printed at once.
 */
#include "dataproc/swath/swath_trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

SwathTraceLine::SwathTraceLine() {
  static constexpr char kStart[] = "Swath row 0:";
  std::snprintf(text_.data(), text_.size(), "%s", kStart);
  length_ = sizeof kStart - 1;
}

void SwathTraceLine::add(const char* format, ...) {
  if (length_ + 1 >= text_.size()) return;
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(text_.data() + length_, text_.size() - length_, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length it wanted, so the minimum holds length_ at 511 or less, and a
  // full line makes later adds return early.
  if (written > 0) length_ = std::min(length_ + static_cast<std::size_t>(written), text_.size() - 1);
}

void SwathTraceLine::post() const { debug_printf(DLOG_TS "%s\n", get_current_time_us(), text_.data()); }

void trace_search_start(veltrin::mapping::MapPoint at, float offset_ft, veltrin::mapping::MapPoint start,
                        int look_ahead) {
  debug_printf(DLOG_TS "Current element location: %u, %u offset %.2f (%u, %u) (max %d)\n", get_current_time_us(), at.x,
               at.y, offset_ft, start.x, start.y, look_ahead);
}
