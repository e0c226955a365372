// The module reset of the diagnostic screens: the question popup their
// Enter raises, and the reset its "Yes" starts. GTK thread; posts only.
#pragma once

#include <cstdint>

struct system_info_data;

namespace Gui {

// The tag the confirmation's answer comes back with.
inline constexpr int kResetModulesPopupTag = 0;

// Raises the question; its answer goes to the current screen's popup
// answer with kResetModulesPopupTag, "Yes" as button 1.
void confirm_reset_modules();

// Tells the companion side, asks the data processing thread to reset the
// modules (skipping the field change when bit 0 of the status record's
// second byte is set; a null record skips nothing) and logs the user reset.
void reset_diagnostic_modules(const system_info_data* status);

}  // namespace Gui
