// The column plan of the kRotor level-two screens: which of the ten logical
// columns a visible column shows, how many columns a screen has, which tank
// a sub-line shows, the column headers and the fitting of a Tank text. Pure;
// any thread.
#pragma once

#include <string>

namespace Gui {

// Logical columns.
inline constexpr int kKRotorActualColumn = 0;
inline constexpr int kKRotorTankColumn = 1;
inline constexpr int kKRotorCommandColumn = 2;
inline constexpr int kKRotorRpmActualColumn = 3;
inline constexpr int kKRotorRpmCommandColumn = 4;
inline constexpr int kKRotorStabilityColumn = 5;
inline constexpr int kKRotorVoltsColumn = 6;
inline constexpr int kKRotorAmpsColumn = 7;
inline constexpr int kKRotorDutyColumn = 8;
inline constexpr int kKRotorStatusColumn = 9;
inline constexpr int kKRotorLogicalColumns = 10;  // also "no column"

// The seed drives' tanks 0 and 1, and the insecticide drive.
inline constexpr int kKRotorInsecticideTank = 2;
inline constexpr int kKRotorTanks = 3;
inline constexpr int kKRotorMaxSubLines = 2;

struct KRotorScreenShape {
  bool insecticide = false;
  bool status_column = false;  // the insecticide screen's "Status" (an option)
  int sub_lines = 1;
};

int krotor_column_count(const KRotorScreenShape& shape);
// kKRotorLogicalColumns for a visible column beyond the screen's.
int krotor_logical_column(const KRotorScreenShape& shape, int visible);
// The tank of a sub-line: the insecticide drive on the insecticide screen;
// with two tanks the upper sub-line tank 1; -1 beyond the sub-lines.
int krotor_tank_of_sub_line(const KRotorScreenShape& shape, int sub_line);
// The translated header of a logical column; "?" beyond them.
std::string krotor_column_header(const KRotorScreenShape& shape, int logical, bool metric);
// Six characters, centred, for a shorter text; the first eight characters
// of a longer one.
std::string krotor_fit_tank_text(const std::string& text);

}  // namespace Gui
