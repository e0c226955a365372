// The names of the serial drive's incremental change, a percentage: the
// three steps the drive offers, matched within 0.0001.
#pragma once

namespace Gui {

struct IncrementalChangeName {
  float percent;
  const char* name;  // untranslated
};

inline constexpr IncrementalChangeName kIncrementalChangeNames[] = {
    {2.0f, "2%"},
    {4.0f, "4%"},
    {6.6666665f, "6.67%"},
};

// The untranslated name of the step, or null when the value is none of them.
const char* incremental_change_name(float percent);

}  // namespace Gui
