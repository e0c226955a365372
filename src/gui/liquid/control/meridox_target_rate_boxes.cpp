/*
 * Supplies the constant layout, text and colours of two text boxes, a left-aligned title and a
 * centred help text below it. MeridoxTargetRateScreen copies the table into its own rows before it
 * attaches the boxes.
 */
#include "gui/liquid/control/meridox_target_rate_boxes.h"

namespace Gui {

namespace {

constexpr int32_t kMeridoxPlainBox = 0;
constexpr RgbColor kMeridoxBackground{0.878, 0.878, 0.878};
constexpr RgbColor kMeridoxText{1, 1, 1};

}  // namespace

const std::array<TextBoxDescriptor, kMeridoxTargetRateBoxCount> kMeridoxTargetRateBoxes = {{
    {0, TextSpec{0, "Row by Row Variation Mapping", nullptr}, {54, 21, 430, 43}, kAlignLeft, 28, 20, 0,
     kMeridoxPlainBox, kMeridoxBackground, kMeridoxText, {}},
    {1, TextSpec{0, "To map the row by row variation select Auto.\n\nTo map based on a Target Rate, enter a rate.", nullptr},
     {54, 86, 430, 86}, kAlignCentre, 18, 16, 0, kMeridoxPlainBox, kMeridoxBackground, kMeridoxText, {}},
}};

}  // namespace Gui
