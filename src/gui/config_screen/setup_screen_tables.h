// What the table rows of the dashboard setup screens (windows 71 to 74)
// share: the button styles they use, a setting button that shows only a
// translatable label (or nothing) and targets nothing, and a white,
// unfilled, centred text box.
#pragma once

#include <cstdint>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int32_t kPanelButtonStyle = 10;
inline constexpr int32_t kPressButtonStyle = 11;
inline constexpr int32_t kPreviewButtonStyle = 12;

// A null label: none.
SettingButtonDescriptor label_button(int32_t index, int32_t style, Rect rect, const char* label);
TextBoxDescriptor white_text_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font);

}  // namespace Gui
