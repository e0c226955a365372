// The lists of the drive section edit screen (window 41): the control
// states, the rows choices (electric drives name "None" "Disabled"), the
// motor brands and each fixed brand's encoder pulses and PWM frequency.
#pragma once

#include <cstdint>
#include <string>

#include "config/text/enum_names/enum_name_map.h"

namespace Gui {

extern const veltrin::config::EnumNameMap kDriveEditStateNames;
extern const veltrin::config::EnumNameMap kDriveEditRowsNames;
extern const veltrin::config::EnumNameMap kDriveEditElectricRowsNames;
extern const veltrin::config::EnumNameMap kDriveEditBrandNames;

// "(%u pulses, %u Hz)" for brand: the lowest values the limits of a drive
// section of that brand allow, read on a scratch configuration.
std::string drive_brand_pulses_line(int32_t brand);

}  // namespace Gui
