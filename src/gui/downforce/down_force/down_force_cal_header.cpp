/*
 * Fills the table of four header boxes from left to right; box 1, the reading column, starts in
 * pounds and can be retitled at run time.
 */
#include "gui/downforce/down_force/down_force_cal_header.h"

#include "gui/config_screen/setup_screen_tables.h"

namespace Gui {

const std::array<TextBoxDescriptor, kDownForceCalHeaderBoxCount> kDownForceCalHeaderBoxes = {{
    white_text_box(0, "Row", {6, 10, 100, 25}, 16, 14),
    white_text_box(1, "Load Cell\nlbs", {110, 10, 138, 25}, 16, 14),
    white_text_box(2, "Cal\nFactor", {252, 10, 138, 25}, 16, 14),
    white_text_box(3, "State", {396, 10, 138, 25}, 16, 14),
}};

}  // namespace Gui
