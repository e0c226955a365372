#include "gui/sections/core/status_section_boxes.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kStatusLabelStyle = 0;
constexpr int32_t kStatusValueStyle = 1;
constexpr int32_t kStatusUnframed = -1;

TextBoxDescriptor status_label(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font,
                               int32_t style = kStatusLabelStyle) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, style, kBoxGrey, kWhite, {}};
}

TextBoxDescriptor status_value(int32_t id, Rect rect, int32_t font = 16, int32_t min_font = 14) {
  return {id, TextArg(), rect, kAlignCentre, font, min_font, 0, kStatusValueStyle, kBoxGrey, kBlack, {}};
}

}  // namespace

const std::array<TextBoxDescriptor, kGpsStatusBoxCount> kGpsStatusBoxes = {{
    status_label(0, "GPS", {1, 3, 87, 25}, 18, 16),
    status_value(1, {176, 3, 352, 25}, 18, 16),
    status_label(2, "Time (UTC)", {177, 3, 88, 25}, 14, 12),
    status_label(3, "Fix Quality", {3, 31, 126, 25}, 14, 12),
    status_label(4, "Longitude", {135, 31, 126, 25}, 14, 12),
    status_label(5, "Latitude", {267, 31, 126, 25}, 14, 12),
    status_label(6, "Sat in View / Avg", {399, 31, 126, 25}, 14, 12),
    status_label(7, "Baud", {3, 81, 126, 25}, 14, 12),
    status_label(8, "Comm Freq", {135, 81, 126, 25}, 14, 12),
    status_label(9, "Comm Qlty", {267, 81, 126, 25}, 14, 12),
    status_value(10, {265, 3, 261, 25}),
    status_value(11, {10, 55, 112, 25}),
    status_value(12, {142, 55, 112, 25}),
    status_value(13, {274, 55, 112, 25}),
    status_value(14, {406, 55, 112, 25}),
    status_value(15, {10, 105, 112, 25}),
    status_value(16, {142, 105, 112, 25}),
    status_value(17, {274, 105, 112, 25}),
}};

const std::array<TextBoxDescriptor, kCxUltraStatusBoxCount> kCxUltraStatusBoxes = {{
    status_label(0, "Calvex Ultra", {1, 3, 262, 25}, 18, 16, kStatusUnframed),
    status_value(1, {265, 3, 262, 25}, 18, 16),
    status_label(2, "Hardware Version", {3, 31, 170, 25}, 14, 12),
    status_label(3, "Enclosure Temp. (C)", {179, 31, 170, 25}, 14, 12),
    status_label(4, "Resets", {355, 31, 170, 25}, 14, 12),
    status_label(5, "Errors", {3, 81, 170, 25}, 14, 12),
    status_label(6, "Delays", {179, 81, 170, 25}, 14, 12),
    status_label(7, "No Response", {355, 81, 170, 25}, 14, 12),
    status_value(8, {28, 55, 120, 25}),
    status_value(9, {204, 55, 120, 25}),
    status_value(10, {380, 55, 120, 25}),
    status_value(11, {28, 105, 120, 25}),
    status_value(12, {204, 105, 120, 25}),
    status_value(13, {380, 105, 120, 25}),
}};

}  // namespace Gui
