/*
 * Builds the constant button and text tables for the advanced swath window. Two local helpers fill
 * the descriptor fields that the entries have in common, so a row gives little more than its
 * index, place, text and target. The captions are positioned to overlap the panels they belong to,
 * using the same coordinates as the buttons.
 */
#include "gui/lintrel/setup/lintrel_adv_swath_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kAdvSwathPanel = 9;
constexpr int32_t kAdvSwathRaised = 11;
constexpr int32_t kAdvSwathFontStep = 3;
constexpr int32_t kSwathCoverageWindow = 39;
constexpr int32_t kCropsTabWindow = 32;
constexpr int32_t kCropsSeedsItem = 6;
constexpr int32_t kGpsSetupWindow = 22;
constexpr int32_t kSwathCalibrationWindow = 38;

// A button without a label gets an empty TextArg instead of a TextSpec around a null pointer.
// Window and item stay at -1 unless a shortcut names a target.
SettingButtonDescriptor adv_swath_button(int32_t index, int32_t style, Rect rect, const char* label = nullptr,
                                         int32_t window = -1, int32_t item = -1) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), kLabelOnlyLayout, {}, window, item, -1, nullptr, 0};
}

TextBoxDescriptor adv_swath_text(int32_t id, Rect rect, const char* text) {
  return {id,    TextSpec{0, text, nullptr}, rect, kAlignCentre, 18, 16, kAdvSwathFontStep, 0, kBlack,
          kWhite, {}};
}

}  // namespace

// Each index equals the entry's position. The raised buttons 1 and 3 lie within panels 0 and 2:
// button 1 spans x 64 to 204 inside 0 to 268.
const std::array<SettingButtonDescriptor, kLintrelAdvSwathButtonCount> kLintrelAdvSwathButtons = {{
    adv_swath_button(0, kAdvSwathPanel, {0, 0, 268, 238}),
    adv_swath_button(1, kAdvSwathRaised, {64, 20, 140, 120}),
    adv_swath_button(2, kAdvSwathPanel, {270, 0, 268, 238}),
    adv_swath_button(3, kAdvSwathRaised, {334, 20, 140, 120}),
    adv_swath_button(4, kAdvSwathPanel, {0, 239, 538, 94}),
    adv_swath_button(5, kAdvSwathRaised, {0, 334, 133, 94}, "Swath Coverage\nPattern", kSwathCoverageWindow),
    adv_swath_button(6, kAdvSwathRaised, {135, 334, 133, 94}, "Seeds/Disk\nSetup", kCropsTabWindow, kCropsSeedsItem),
    adv_swath_button(7, kAdvSwathRaised, {270, 334, 133, 94}, "GPS Setup", kGpsSetupWindow),
    adv_swath_button(8, kAdvSwathRaised, {405, 334, 133, 94}, "Swath\nCalibration", kSwathCalibrationWindow),
}};

// Box 5 is written out because its font sizes and colour differ from the helper's; kCoverageBox
// refers to it by this position.
const std::array<TextBoxDescriptor, kLintrelAdvSwathBoxCount> kLintrelAdvSwathBoxes = {{
    adv_swath_text(0, {64, 110, 140, 24}, "Boundary"),
    adv_swath_text(1, {0, 110, 268, 160}, "Create  Boundary\nFiles for\nSwath Control"),
    adv_swath_text(2, {334, 110, 140, 24}, "Headlands"),
    adv_swath_text(3, {270, 110, 268, 160}, "Create Simulated\nHeadlands for\nPlanting\nHeadlands Last"),
    adv_swath_text(4, {0, 235, 538, 94}, "It is strongly recommended to use RTK\nQuality GPS to ensure accurate control"),
    {5, TextSpec{0, "Normal", nullptr}, {549, 193, 80, 32}, kAlignCentre, 16, 14, kAdvSwathFontStep, 1, kBoxGrey,
     kWhite, {}},
}};

}  // namespace Gui
