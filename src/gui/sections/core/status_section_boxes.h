// The text-box tables of two status sections of 528 by 139 pixels: the GPS
// status (title, time, receiver and communication figures) and the meter
// test stand's status (title, version, temperature and error counts).
// Labels are white on grey, values black on grey.
#pragma once

#include <array>

#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kStatusSectionWidth = 528;
inline constexpr int kStatusSectionHeight = 139;
inline constexpr int kGpsStatusBoxCount = 18;
inline constexpr int kCxUltraStatusBoxCount = 14;

extern const std::array<TextBoxDescriptor, kGpsStatusBoxCount> kGpsStatusBoxes;
extern const std::array<TextBoxDescriptor, kCxUltraStatusBoxCount> kCxUltraStatusBoxes;

}  // namespace Gui
