/*
 * Holds the fixed layout and picture paths of window 193: clickable picture cells, their captions
 * and the drawings of a section. The arrays are tied together by position alone, so cells,
 * pictures and captions have to be reordered together. The left column holds the four row offsets
 * and the right column the three coverage modes, and one choice from each selects a drawing.
 */
#include "gui/liquid/swath/kdose_swath_coverage_tables.h"

namespace Gui {

namespace {

constexpr int32_t kCoveragePictureStyle = 11;
constexpr RgbColor kCoverageWhite{1, 1, 1};
constexpr RgbColor kCoverageBlack{0, 0, 0};

SettingButtonDescriptor coverage_cell(int32_t index, Rect rect) {
  // Cells carry no label, value or item; what they show comes from the picture table.
  return {index, kCoveragePictureStyle, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

TextBoxDescriptor coverage_text(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kCoverageBlack, kCoverageWhite, {}};
}

}  // namespace

// Each cell ends where its caption begins: cell 0 covers y 40 to 96, and its caption box starts at
// 96.
const std::array<SettingButtonDescriptor, kKDoseSwathCoverageButtonCount> kKDoseSwathCoverageButtons = {{
    coverage_cell(0, {13, 40, 84, 56}),
    coverage_cell(1, {13, 124, 84, 56}),
    coverage_cell(2, {13, 208, 84, 56}),
    coverage_cell(3, {13, 292, 84, 56}),
    coverage_cell(4, {443, 40, 84, 84}),
    coverage_cell(5, {443, 152, 84, 84}),
    coverage_cell(6, {443, 264, 84, 84}),
}};

const std::array<const char*, kKDoseSwathCoverageButtonCount> kKDoseSwathCoveragePictures = {
    "./images/SwathCoverageOptionOneOverlap.png",   "./images/SwathCoverageOptionNoOffset.png",
    "./images/SwathCoverageOptionOneOffset.png",    "./images/SwathCoverageOptionCustomOffset.png",
    "./images/SwathCoverageOptionUnderPlant.png",   "./images/SwathCoverageOptionHalfPlant.png",
    "./images/SwathCoverageOptionOverPlant.png",
};

// Box 0 is the heading, so cell i is captioned by box i + 1, and box 8 labels the section drawing.
const std::array<TextBoxDescriptor, kKDoseSwathCoverageBoxCount> kKDoseSwathCoverageBoxes = {{
    coverage_text(0, "Coverage Pattern", {0, 0, 540, 36}, 16, 14),
    coverage_text(1, "1 Row Overlap", {0, 96, 110, 24}, 14, 12),
    coverage_text(2, "No Offset", {0, 180, 110, 24}, 14, 12),
    coverage_text(3, "1 Row Offset", {0, 264, 110, 24}, 14, 12),
    coverage_text(4, "Custom Offset", {0, 348, 110, 24}, 14, 12),
    coverage_text(5, "Under Apply", {430, 124, 110, 24}, 14, 12),
    coverage_text(6, "50%-50%", {430, 236, 110, 24}, 14, 12),
    coverage_text(7, "Over Apply", {430, 348, 110, 24}, 14, 12),
    coverage_text(8, "Section", {140, 390, 242, 24}, 14, 12),
}};

// Indexed by offset choice × 3 + coverage mode: No Offset (1) with Over Apply (2) gives 5,
// SwathCoverageView4.png. Some drawings serve two combinations, as entries 6 and 9 do, but the
// repeats must stay to keep the index valid.
const std::array<const char*, kKDoseSwathCoverageViewCount> kKDoseSwathCoverageViews = {
    "./images/SwathCoverageOneRowOverlapUnderApply.png",
    "./images/SwathCoverageOneRowOverlap50-50.png",
    "./images/SwathCoverageOneRowOverlapOverApply.png",
    "./images/SwathCoverageView2.png",
    "./images/SwathCoverageView1.png",
    "./images/SwathCoverageView4.png",
    "./images/SwathCoverageView10.png",
    "./images/SwathCoverageView9.png",
    "./images/SwathCoverageView12.png",
    "./images/SwathCoverageView10.png",
    "./images/SwathCoverageView11.png",
    "./images/SwathCoverageView12.png",
};

}  // namespace Gui
