// The section list: packing sections into rows, paging with and without the
// pull-back of first_row, presses on edges, the separator lines, redraws
// only when the placement changes, and the ownership of the producers.
#include "gui/sections/core/section_list.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "section_fixtures.h"
#include "support/test_display.h"

namespace Gui {
namespace {

using section_test::ListProducer;
using section_test::RecordingSection;
using test::ImageSurface;
using test::Pixel;

constexpr Rect kArea{4, 54, 532, 422};
using test::kWhitePixel;

struct Size {
  int32_t w;
  int32_t h;
};

// Sections of the given sizes, all handed out by one producer of the list.
class Panels {
 public:
  // Hands the list raw section pointers in the order of `sizes`, so this object must still exist
  // at any later update, draw or press of that list.
  Panels(SectionList& list, const std::vector<Size>& sizes) {
    std::vector<Section*> shown;
    for (const Size& size : sizes) {
      owned_.push_back(std::make_unique<RecordingSection>(size.w, size.h));
      shown.push_back(owned_.back().get());
    }
    auto producer = std::make_unique<ListProducer>(shown);
    // Taken before the move. The list owns the producer, so this pointer holds only until the list
    // drops it.
    producer_ = producer.get();
    list.add_producer(std::move(producer));
  }

  RecordingSection& operator[](std::size_t i) { return *owned_[i]; }
  ListProducer& producer() { return *producer_; }
  std::vector<Section*> first(std::size_t n) {
    std::vector<Section*> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(owned_[i].get());
    return out;
  }

 private:
  // Each section has its own allocation, so growth of this vector leaves the pointers already
  // handed out valid.
  std::vector<std::unique_ptr<RecordingSection>> owned_;
  ListProducer* producer_;
};

// One button over the whole 264 x 100 panel.
const std::array<SettingButtonDescriptor, 1> kWholeButton{{
    {0, 10, {0, 0, 264, 100}, "", "", 0, {}, -1, -1, 0, nullptr, 0},
}};

TEST(SectionListTest, PacksSectionsIntoRowsThatBreakOnlyAfterASection) {
  struct Case {
    const char* name;
    Rect area;
    std::vector<Size> sizes;
    std::vector<Rect> rects;  // of the visible sections, in order
    int32_t rows;
    int32_t overflow;
    int32_t total_height;
    int32_t total_width;
  };
  // A row is as high as its tallest section: 100 and 80 put the next row at 54 + 100 = 154, and
  // the total is 100 + 50 = 150. The total width adds up all sections, 264 + 264 + 528 = 1056. In
  // the last case the area ends at 154: the row at 114 begins inside and is kept, while the one at
  // 174 is left out yet still counts in the rows and both totals.
  const Case cases[] = {
      {"two halves then a full row",
       kArea,
       {{264, 100}, {264, 80}, {528, 50}},
       {{4, 54, 264, 100}, {268, 54, 264, 80}, {4, 154, 528, 50}},
       2,
       0,
       150,
       1056},
      {"wider than the area: a row of its own",
       kArea,
       {{600, 60}, {100, 40}},
       {{4, 54, 600, 60}, {4, 114, 100, 40}},
       2,
       0,
       100,
       700},
      {"empty", kArea, {}, {}, 1, 0, 0, 0},
      {"a row begun inside the area is placed whole",
       {4, 54, 532, 100},
       {{528, 60}, {528, 60}, {528, 60}},
       {{4, 54, 528, 60}, {4, 114, 528, 60}},
       3,
       1,
       180,
       1584},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first argument picks the separator lines, the second whether a first row past the end is
    // pulled back.
    SectionList list(3, 1);
    Panels panels(list, c.sizes);
    list.set_area(nullptr, c.area);
    list.update(GuiData());
    // Stops the case on a wrong count, as the loop below indexes visible() by the expected size.
    ASSERT_EQ(list.visible().size(), c.rects.size());
    for (std::size_t i = 0; i < c.rects.size(); ++i) {
      EXPECT_EQ(list.visible()[i], &panels[i]) << i;
      EXPECT_EQ(panels[i].rect(), c.rects[i]) << i;
    }
    EXPECT_EQ(list.sections().size(), c.sizes.size());
    EXPECT_EQ(list.row_count(), c.rows);
    EXPECT_EQ(list.is_overflowing(), c.overflow != 0);
    EXPECT_EQ(list.total_height(), c.total_height);
    EXPECT_EQ(list.total_width(), c.total_width);
  }
}

TEST(SectionListTest, RowsBeforeTheFirstRowAreNeitherPlacedNorPressed) {
  SectionList list(3, 1);
  Panels panels(list, {{528, 100}, {528, 100}, {528, 100}});
  for (std::size_t i = 0; i < 3; ++i) panels[i].set_setting_buttons(kWholeButton);
  list.set_area(nullptr, kArea);
  list.update(GuiData());
  const Rect row0 = panels[0].rect();

  list.scroll_down();
  EXPECT_EQ(list.first_row(), 1);
  EXPECT_TRUE(list.can_scroll_up());
  EXPECT_EQ(list.visible(), (std::vector<Section*>{&panels[1], &panels[2]}));
  // The hidden panel keeps its old rectangle, which is now also panel 1's. The press below
  // therefore lands in both and has to be sorted out by visibility, not by position.
  EXPECT_EQ(panels[0].rect(), row0);
  EXPECT_EQ(panels[1].rect(), row0);
  list.press(row0.x + 10, row0.y + 10);
  EXPECT_TRUE(panels[0].pressed.empty());
  EXPECT_EQ(panels[1].pressed, std::vector<int32_t>{0});

  // Paging stops at both ends.
  list.scroll_down();
  list.scroll_down();
  EXPECT_EQ(list.first_row(), 2);
  list.scroll_to_top();
  list.scroll_up();
  EXPECT_EQ(list.first_row(), 0);
  EXPECT_FALSE(list.can_scroll_up());
}

TEST(SectionListTest, AShrunkListPullsTheFirstRowBackOnlyWhenAsked) {
  for (int32_t clamp : {1, 0}) {
    SCOPED_TRACE(clamp);
    SectionList list(3, clamp);
    Panels panels(list, std::vector<Size>(7, {528, 50}));
    list.set_area(nullptr, {4, 54, 532, 100});
    list.update(GuiData());
    for (int i = 0; i < 5; ++i) list.scroll_down();
    ASSERT_EQ(list.first_row(), 5);

    // Three rows remain, indexes 0 to 2, while the first row is still 5. Pulling back stops at the
    // last row, 2, and not at 1, although two rows of 50 would fit the area's height of 100.
    // Without it nothing is in view.
    panels.producer().show(panels.first(3));
    list.update(GuiData());
    EXPECT_EQ(list.row_count(), 3);
    if (clamp == 1) {
      EXPECT_EQ(list.first_row(), 2);
      EXPECT_EQ(list.visible(), std::vector<Section*>{&panels[2]});
      EXPECT_EQ(panels[2].rect(), (Rect{4, 54, 528, 50}));
    } else {
      EXPECT_EQ(list.first_row(), 5);
      EXPECT_TRUE(list.visible().empty());
    }
  }
}

TEST(SectionListTest, ScrollToMakesTheSectionsRowTheFirst) {
  SectionList list(3, 1);
  Panels panels(list, {{264, 100}, {264, 100}, {264, 100}, {264, 100}, {528, 100}});
  list.set_area(nullptr, kArea);
  list.update(GuiData());
  // The panels pack into rows {0, 1}, {2, 3} and {4}. Panel 3 is second in its row, so panel 2
  // comes to the top along with it.
  list.scroll_to(&panels[3]);
  EXPECT_EQ(list.first_row(), 1);
  EXPECT_EQ(panels[2].rect().y, kArea.y);
  list.scroll_to(&panels[4]);
  EXPECT_EQ(list.first_row(), 2);

  RecordingSection stranger(10, 10);
  list.scroll_to(&stranger);
  EXPECT_EQ(list.first_row(), 2);
}

TEST(SectionListTest, APressOnASectionsRightOrBottomEdgeReachesIt) {
  SectionList list(3, 1);
  Panels panels(list, {{264, 100}, {264, 100}});
  panels[0].set_setting_buttons(kWholeButton);
  panels[1].set_setting_buttons(kWholeButton);
  list.set_area(nullptr, kArea);
  list.update(GuiData());

  // The point (268, 154) is also on panel 1's left and bottom edges. Edges count as inside, so
  // both panels contain it and the earlier one gets the press.
  list.press(4 + 264, 54 + 100);  // the right and bottom edge of the first
  EXPECT_EQ(panels[0].pressed, std::vector<int32_t>{0});
  EXPECT_TRUE(panels[1].pressed.empty());
  list.press(4 + 264 + 264, 54 + 50);
  EXPECT_EQ(panels[1].pressed, std::vector<int32_t>{0});
  // x 533 is one past panel 1's right edge at 532, and y 155 in the next press is one below the
  // bottom edge at 154.
  list.press(4 + 264 + 265, 54 + 50);  // outside both
  list.press(10, 54 + 101);
  EXPECT_EQ(panels[0].pressed.size() + panels[1].pressed.size(), 2u);
}

TEST(SectionListTest, SeparatorsAreWhiteLinesAboveLaterRowsAndLeftOfLaterColumns) {
  struct Case {
    int32_t separators;
    bool third_without_lines;
    bool row_line;
    bool column_line;
  };
  // Bit 0 of the separators stands for column lines and bit 1 for row lines, so 3 gives both.
  // Turning lines off for the third section removes only its own row line; the second section's
  // column line stays.
  const Case cases[] = {
      {3, false, true, true},  {3, true, false, true},   {1, false, false, true},
      {2, false, true, false}, {0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.separators << " " << c.third_without_lines);
    SectionList list(c.separators, 1);
    Panels panels(list, {{264, 100}, {264, 100}, {528, 100}});
    panels[2].set_no_separator(c.third_without_lines);
    list.set_area(nullptr, kArea);
    list.update(GuiData());
    ImageSurface image;
    image.fill(kBlack);
    list.draw(image.cr());

    // The third section starts the second row at y 154: its line covers
    // rows 151 and 152 across the area, and nothing outside the area.
    const Pixel row_expected = c.row_line ? kWhitePixel : test::kBlackPixel;
    // x 4 and 535 are the first and last columns of the area, 3 and 536 the ones just outside. Row
    // 153 stays clear between the line and the section at 154.
    EXPECT_EQ(image.at(4, 152), row_expected);
    EXPECT_EQ(image.at(535, 151), row_expected);
    EXPECT_EQ(image.at(3, 152), test::kBlackPixel);
    EXPECT_EQ(image.at(536, 152), test::kBlackPixel);
    EXPECT_EQ(image.at(100, 153), test::kBlackPixel);
    // The second section starts at x 268: its line covers columns 266 and 267.
    const Pixel column_expected = c.column_line ? kWhitePixel : test::kBlackPixel;
    EXPECT_EQ(image.at(267, 100), column_expected);
    EXPECT_EQ(image.at(266, 60), column_expected);
    EXPECT_EQ(image.at(268, 100), test::kBlackPixel);
    // Nothing above the first row or left of a row's first section.
    EXPECT_EQ(image.at(10, 53), test::kBlackPixel);
    EXPECT_EQ(image.at(10, 52), test::kBlackPixel);
    EXPECT_EQ(image.at(4, 100), test::kBlackPixel);
    EXPECT_EQ(image.at(3, 200), test::kBlackPixel);
  }
}

TEST(SectionListTest, DeletesItsProducersWhenClearedOrDestroyed) {
  // Declared outside the block, since the list's destructor still makes a producer write to it.
  int deleted = 0;
  {
    SectionList list(0, 0);
    list.add_producer(std::make_unique<ListProducer>(std::vector<Section*>{}, &deleted));
    list.add_producer(std::make_unique<ListProducer>(std::vector<Section*>{}, &deleted));
    list.clear();
    EXPECT_EQ(deleted, 2);
    list.add_producer(std::make_unique<ListProducer>(std::vector<Section*>{}, &deleted));
  }
  EXPECT_EQ(deleted, 3);
}

// A panel with one framed text box.
const std::array<TextBoxDescriptor, 1> kOneBox{{
    {0, "Drive", {10, 10, 100, 30}, 0, 16, 12, 3, 1, kBoxGrey, kBlack, {}},
}};

TEST(SectionListTest, RedrawsAndPlacesAgainOnlyWhenThePlacementChanges) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  test::RedrawProbe probe;
  SectionList list(3, 1);
  Panels panels(list, {{264, 100}, {264, 100}});
  panels[0].set_text_boxes(kOneBox);
  list.set_area(probe.widget(), kArea);
  list.update(GuiData());
  EXPECT_EQ(probe.take_area(), kArea);
  ImageSurface image;
  list.draw(image.cr());
  TextBox& box = panels[0].text_boxes()[0];
  // Drawing lays the box out, and placing it again would undo that, so this flag later shows
  // whether the section was placed a second time.
  ASSERT_TRUE(box.layout_valid());

  // The producer is asked on each update, 1 + 100 = 101 times, even though the placement stays the
  // same; only the redraw and the placing are skipped.
  for (int i = 0; i < 100; ++i) list.update(GuiData());
  EXPECT_EQ(panels.producer().updates, 101);
  EXPECT_TRUE(probe.take_area().empty());
  EXPECT_TRUE(box.layout_valid());  // not placed again, so not laid out again

  // The same sections in a new order count as a change: panel 0 moves behind panel 1 to x 4 + 264
  // = 268, and its box goes along to 278.
  panels.producer().show({&panels[1], &panels[0]});
  list.update(GuiData());
  EXPECT_EQ(probe.take_area(), kArea);
  EXPECT_EQ(box.rect(), (Rect{4 + 264 + 10, 54 + 10, 100, 30}));
  EXPECT_EQ(box.widget(), probe.widget());

  // An empty list queues a redraw only when it was not empty before.
  panels.producer().show({});
  list.update(GuiData());
  EXPECT_EQ(probe.take_area(), kArea);
  list.update(GuiData());
  EXPECT_TRUE(probe.take_area().empty());
}

}  // namespace
}  // namespace Gui
