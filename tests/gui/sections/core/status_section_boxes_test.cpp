// The text-box tables of the GPS and meter test-stand status sections:
// each box's text, place, fonts and colours, and every box inside the
// section.
#include "gui/sections/core/status_section_boxes.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// Compares the two status-box tables with expected rows written out by hand. Each test passes a
// table and its rows to expect_status_boxes, which walks both in step and derives the expected
// colours and text kind from whether the row has a label. The same walk checks the boxes against
// the section's size, so a new box needs a row at the same position.
struct StatusBoxRow {
  const char* label;  // null: a value box
  Rect rect;
  int font;
  int min_font;
};

void expect_status_boxes(std::span<const TextBoxDescriptor> boxes, const std::vector<StatusBoxRow>& rows) {
  // Stops the helper before boxes[i] could run past a shorter table. It ends only the helper, so
  // the calling test goes on.
  ASSERT_EQ(boxes.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TextBoxDescriptor& box = boxes[i];
    const StatusBoxRow& row = rows[i];
    // The id has to equal the position, because a section skips descriptor rows where the two
    // differ.
    EXPECT_EQ(box.id, static_cast<int>(i));
    EXPECT_EQ(box.rect, row.rect) << i;
    EXPECT_EQ(box.font_size, row.font) << i;
    EXPECT_EQ(box.min_font_size, row.min_font) << i;
    EXPECT_EQ(box.bg, kBoxGrey) << i;
    // Labels are white on grey and value boxes black on grey.
    EXPECT_EQ(box.fg, row.label != nullptr ? kWhite : kBlack) << i;
    if (row.label != nullptr) {
      ASSERT_TRUE(box.text.translatable()) << i;
      EXPECT_STREQ(box.text.text_spec().message_id, row.label) << i;
    } else {
      // A value box carries no message id, since its text is filled in at run time.
      EXPECT_EQ(box.text.text_spec().message_id, nullptr) << i;
    }
    EXPECT_GE(box.rect.x, 0) << i;
    // The far edge may touch the section's edge: the second GPS box ends at 176 + 352 = 528.
    EXPECT_LE(box.rect.x + box.rect.w, kStatusSectionWidth) << i;
    EXPECT_LE(box.rect.y + box.rect.h, kStatusSectionHeight) << i;
  }
}

// The second box covers the same area as the "Time (UTC)" label and the time value at x 265. That
// works because the status box and the time pair are hidden in turn. Value boxes are centred under
// their labels: (126 - 112) / 2 = 7, so the label at 3 has its value at 10.
TEST(StatusSectionBoxesTest, TheGpsStatusBoxes) {
  expect_status_boxes(kGpsStatusBoxes, {
                                           {"GPS", {1, 3, 87, 25}, 18, 16},
                                           {nullptr, {176, 3, 352, 25}, 18, 16},
                                           {"Time (UTC)", {177, 3, 88, 25}, 14, 12},
                                           {"Fix Quality", {3, 31, 126, 25}, 14, 12},
                                           {"Longitude", {135, 31, 126, 25}, 14, 12},
                                           {"Latitude", {267, 31, 126, 25}, 14, 12},
                                           {"Sat in View / Avg", {399, 31, 126, 25}, 14, 12},
                                           {"Baud", {3, 81, 126, 25}, 14, 12},
                                           {"Comm Freq", {135, 81, 126, 25}, 14, 12},
                                           {"Comm Qlty", {267, 81, 126, 25}, 14, 12},
                                           {nullptr, {265, 3, 261, 25}, 16, 14},
                                           {nullptr, {10, 55, 112, 25}, 16, 14},
                                           {nullptr, {142, 55, 112, 25}, 16, 14},
                                           {nullptr, {274, 55, 112, 25}, 16, 14},
                                           {nullptr, {406, 55, 112, 25}, 16, 14},
                                           {nullptr, {10, 105, 112, 25}, 16, 14},
                                           {nullptr, {142, 105, 112, 25}, 16, 14},
                                           {nullptr, {274, 105, 112, 25}, 16, 14},
                                       });
}

// Three columns 176 apart start at 3, 179 and 355. Each 120-wide value sits 25 in from its
// 170-wide label, as in 3 + 25 = 28.
TEST(StatusSectionBoxesTest, TheMeterTestStandStatusBoxes) {
  expect_status_boxes(kCxUltraStatusBoxes, {
                                               {"Calvex Ultra", {1, 3, 262, 25}, 18, 16},
                                               {nullptr, {265, 3, 262, 25}, 18, 16},
                                               {"Hardware Version", {3, 31, 170, 25}, 14, 12},
                                               {"Enclosure Temp. (C)", {179, 31, 170, 25}, 14, 12},
                                               {"Resets", {355, 31, 170, 25}, 14, 12},
                                               {"Errors", {3, 81, 170, 25}, 14, 12},
                                               {"Delays", {179, 81, 170, 25}, 14, 12},
                                               {"No Response", {355, 81, 170, 25}, 14, 12},
                                               {nullptr, {28, 55, 120, 25}, 16, 14},
                                               {nullptr, {204, 55, 120, 25}, 16, 14},
                                               {nullptr, {380, 55, 120, 25}, 16, 14},
                                               {nullptr, {28, 105, 120, 25}, 16, 14},
                                               {nullptr, {204, 105, 120, 25}, 16, 14},
                                               {nullptr, {380, 105, 120, 25}, 16, 14},
                                           });
  // The helper does not compare styles, so the title's is checked here.
  EXPECT_EQ(kCxUltraStatusBoxes[0].style, -1);
}

}  // namespace
}  // namespace Gui::test
