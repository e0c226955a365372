// The tables of the kRotor insecticide setup screen (window 28): thirteen
// setting buttons (the meter type, row rate, delivery offset and sealed
// container cells, then for sections A, B and C a header, the active rows
// and the calibration mass, with the section as the parameter) and the
// names of the insecticide meter types it shows.
#pragma once

#include <array>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kKRotorInsecticideSetupButtonCount = 13;

extern const std::array<SettingButtonDescriptor, kKRotorInsecticideSetupButtonCount> kKRotorInsecticideSetupButtons;

// PlanterConfig.Insecticide.MeterType: its display names on this screen.
extern const veltrin::config::EnumNameMap kInsecticideMeterTypeScreenNames;

}  // namespace Gui
