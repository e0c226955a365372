// The static tables of the row details screen: its 12 setting buttons and
// 26 text boxes (rectangles relative to the content origin), and the two
// forms of the loss box.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/home/row_details/row_details_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

// The text boxes by role.
enum RowDetailsBox {
  kPopulationLabelBox = 0,
  kPopulationBox = 1,
  kSingulationLabelBox = 2,
  kSingulationBox = 3,
  kSkipsLabelBox = 4,
  kSkipsBox = 5,
  kMultiplesLabelBox = 6,
  kMultiplesBox = 7,
  kDownForceLabelBox = 8,
  kAverageLabelBox = 9,
  kAverageBox = 10,
  kMarginLabelBox = 11,
  kMarginBox = 12,
  kContactLabelBox = 13,
  kContactBox = 14,
  kVacuumLabelBox = 15,
  kVacuumBox = 16,
  kGpsStateBox = 17,
  kGpsNoteBox = 18,
  kSpeedBox = 19,
  kRideLabelBox = 20,
  kRideBox = 21,
  kLossLabelBox = 22,
  kLossBox = 23,
  kPlacementLabelBox = 24,
  kPlacementBox = 25,
};

extern const std::array<SettingButtonDescriptor, kRowDetailsButtons> row_details_buttons;
// Not const: the screen's base takes the table by pointer.
std::array<TextBoxDescriptor, kRowDetailsBoxes>& row_details_boxes();

// The loss box shows dollars in English units only.
extern const TextBoxFormat row_details_loss_imperial;
extern const TextBoxFormat row_details_loss_metric;

}  // namespace Gui
