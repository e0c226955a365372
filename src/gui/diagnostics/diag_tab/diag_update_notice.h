// The texts of the diagnostic screens' notes area: the firmware-update or
// detection notice and the Diagnose tab's legend hint, each worded for the
// width it gets. Pure functions; texts are translated.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

namespace Gui {

// What the notice is built from.
struct DiagNoticeInputs {
  // Firmware-update percentage of each system type, -1 when none.
  std::array<int, kDiagSystemTypes> update_percent{};
  bool test_stand_updating = false;
  int test_stand_percent = 0;
  bool seed_sensors_updating = false;
  int seed_sensors_percent = 0;
  bool modules_detected = false;
};

// The type whose update is furthest on (the first on ties), -1 when none;
// a kRotor insecticide update counts as kRotor. *percent gets its value.
int diag_notice_updating_type(const std::array<int, kDiagSystemTypes>& percents, int* percent);

// "Updating ... firmware ... % done" for the width; below 360 the name
// blinks while the percentage stays in place.
std::string diag_update_text(const char* name, int percent, int width, bool blink_on);

// The notice for the width: the furthest update ("Calvex Ultra" when the
// test stand's is further), else the seed sensors' update, else nothing
// once the modules are detected, else a blinking "Detecting Devices...".
// long_name gives a system type's long label.
std::string diag_update_notice_text(const DiagNoticeInputs& inputs, int width, bool blink_on,
                                    const std::function<std::string(int type)>& long_name);

// "Tap any blank area for legend" (or "to close legend") in one, two or
// three lines by width.
const char* diag_legend_hint(int width, bool legend_shown);

}  // namespace Gui
