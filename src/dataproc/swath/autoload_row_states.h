// The section states the meter auto-load sets while it loads; the swath
// distance module applies them as the sections' default states.
#pragma once

#include <cstdint>

class AutoloadRowStates {
 public:
  virtual ~AutoloadRowStates() = default;
  // section -1 sets every section, 0 to 53 one; other sections are ignored.
  virtual void set_autoload_row(int section, int8_t value) = 0;
};
