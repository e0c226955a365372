// The insecticide control screen (window 31) laid out from its text-box
// table: where each box lands in the content area, its look and label, the
// rows the table reader skips, and the screen as it is painted.
#include "gui/row_drives/insecticide_control_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"

namespace Gui::test {
namespace {

constexpr int kInsecticideControlWindow = 31;
// Colour components run from 0 to 1 here, whereas the painted pixels are compared in bytes from 0
// to 255.
constexpr RgbColor kLabelYellow{1, 1, 0};

class InsecticideControlScreenTest : public ConfigScreenTest {
 protected:
  // Returns the screen held by the registry. The table reader test builds its own screens instead,
  // so its altered rows never reach this one.
  static ConfigKRotorInsecticideControlScreen& shown_insecticide_control_screen() {
    return show_registry_screen<ConfigKRotorInsecticideControlScreen>(kInsecticideControlWindow);
  }
};

TEST_F(InsecticideControlScreenTest, EveryRowLaysItsBoxOutInTheContentArea) {
  struct Case {
    Rect rect;  // in the window, clipped to the content area
    int font;
    int min_font;
    int framed;
    RgbColor text_colour;
    const char* label;  // null: no label, the box stays empty
  };
  // Entry i describes box i. The positions include the shift into the content area: the first box
  // is at (176, 95) in window coordinates and lands at (177, 146), 1 to the right and 51 down. The
  // last box lies over boxes 5 and 6 and the bottom edge of box 4, so its message shares their
  // space.
  const Case cases[] = {
      {{177, 146, 91, 48}, 28, 20, 0, kWhite, "Section A"},
      {{177, 206, 91, 48}, 28, 20, 0, kWhite, "Section B"},
      {{177, 266, 91, 48}, 28, 20, 0, kWhite, "Section C"},
      {{21, 202, 128, 26}, 16, 14, 1, kBlack, nullptr},
      {{21, 384, 500, 30}, 16, 14, 0, kWhite, nullptr},
      {{21, 416, 500, 30}, 16, 14, 0, kWhite, nullptr},
      {{21, 448, 500, 30}, 16, 14, 0, kWhite, nullptr},
      {{21, 409, 500, 70}, 20, 20, 0, kLabelYellow, "No Active Sections"},
  };
  ConfigKRotorInsecticideControlScreen& screen = shown_insecticide_control_screen();
  EXPECT_TRUE(screen.framed());
  EXPECT_STREQ(screen.title_box().text(), screen_title(kInsecticideControlWindow));
  for (int i = 0; i < kInsecticideControlBoxes; ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    TextBox& box = screen.box(i);
    EXPECT_EQ(box.rect(), c.rect);
    EXPECT_EQ(box.halign(), kAlignCentre);
    EXPECT_EQ(box.font_size(), c.font);
    EXPECT_EQ(box.min_font_size(), c.min_font);
    EXPECT_EQ(box.suffix_shrink(), 3);
    // One flag drives both the style and the border; box 3 alone has it set.
    EXPECT_EQ(box.style(), c.framed);
    EXPECT_EQ(box.border(), c.framed);
    EXPECT_EQ(box.bg(), kBoxGrey);
    EXPECT_EQ(box.fg(), c.text_colour);
    EXPECT_EQ(text_in(box), c.label == nullptr ? "" : c.label);

    // A label was translated when the table was built and is kept there;
    // the other rows hold the empty text.
    const TextArg& label = insecticide_control_text_boxes()[static_cast<std::size_t>(i)].text;
    EXPECT_TRUE(label.translatable());
    if (c.label == nullptr) {
      // Rows without a label must equal a default TextArg, and the checks on message and
      // translation are skipped for them.
      EXPECT_TRUE(label == TextArg());
      continue;
    }
    EXPECT_STREQ(label.text_spec().message_id, c.label);
    ASSERT_NE(label.translation(), nullptr);
    // EXPECT_EQ and not EXPECT_STREQ: for C strings this compares addresses, so the plain text has
    // to be the stored translation itself and not a copy with equal characters.
    EXPECT_EQ(label.plain_text(), label.translation());
  }
}

TEST_F(InsecticideControlScreenTest, TheTableReaderSkipsARowNotAtItsPositionAndKeepsItsBox) {
  struct Case {
    const char* name;
    int framed;
    Rect first_rect;
  };
  const Case cases[] = {
      {"framed", 1, {177, 146, 91, 48}},
      {"window coordinates", 0, {176, 95, 91, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rows = insecticide_control_text_boxes();
    // A row is taken only when its id equals its position, so id 5 at position 2 makes the reader
    // pass over it.
    rows[2].id = 5;
    ConfigKRotorInsecticideControlScreen screen(kInsecticideControlWindow);
    TextBox boxes[kInsecticideControlBoxes];
    const Rect kept_rect{3, 4, 50, 20};
    // Box 2 gets a rectangle, alignment and text unlike those in the table, so that any write by
    // the reader would show.
    boxes[2].set_geometry(nullptr, &kept_rect, kAlignLeft, 12, 10, 1);
    boxes[2].set_text(nullptr, TextArg("kept"));
    screen.set_text_boxes(rows.data(), boxes, kInsecticideControlBoxes, c.framed);
    EXPECT_EQ(screen.framed(), c.framed == 1);
    EXPECT_EQ(boxes[0].rect(), c.first_rect);
    EXPECT_EQ(text_in(boxes[1]), "Section B");
    EXPECT_EQ(boxes[2].rect(), kept_rect);
    EXPECT_EQ(boxes[2].halign(), kAlignLeft);
    EXPECT_EQ(text_in(boxes[2]), "kept");
    // The reader carries on after the skipped row and nothing moves up: row 7 still fills box 7.
    EXPECT_EQ(text_in(boxes[7]), "No Active Sections");
  }

  // Without a table, boxes or count nothing is taken.
  ConfigKRotorInsecticideControlScreen screen(kInsecticideControlWindow);
  TextBox untouched[1];
  // Each call spoils one argument: the table, the boxes, then the count. All three pass 0 for
  // framed, yet the screen still reports framed afterwards, so a rejected call leaves that flag
  // alone as well.
  screen.set_text_boxes(nullptr, untouched, 1, 0);
  screen.set_text_boxes(insecticide_control_text_boxes().data(), nullptr, 1, 0);
  screen.set_text_boxes(insecticide_control_text_boxes().data(), untouched, 0, 0);
  EXPECT_EQ(untouched[0].rect(), Rect{});
  EXPECT_TRUE(screen.framed());
}

TEST_F(InsecticideControlScreenTest, TheScreenPaintsItsBoxesAndNoPlaceholderText) {
  ConfigKRotorInsecticideControlScreen& screen = shown_insecticide_control_screen();
  ImageSurface surface(CAIRO_FORMAT_RGB24);
  // Without antialiasing the edges of fills and borders are not blended, so single pixels can be
  // compared with exact colours.
  cairo_set_antialias(surface.cr(), CAIRO_ANTIALIAS_NONE);
  screen.draw(surface.cr());
  // Counts exact colour matches in the rectangle, leaving out its right and bottom edges, so a 91
  // by 48 box covers 4368 pixels.
  const auto count = [&](const Rect& area, const Pixel& colour) {
    int found = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
      for (int x = area.x; x < area.x + area.w; ++x) found += surface.at(x, y) == colour ? 1 : 0;
    }
    return found;
  };
  const Pixel white{255, 255, 255};
  EXPECT_EQ(surface.at(400, 300), (Pixel{20, 20, 20}));  // the content background
  EXPECT_EQ(surface.at(30, 215), (Pixel{224, 224, 224}));  // box 3's fill
  // Box 3 begins at x = 21, so this is its leftmost column, while x = 30 on the same line is well
  // inside.
  EXPECT_EQ(surface.at(21, 215), kBlackPixel);             // and its border
  for (const Rect& section : {Rect{177, 146, 91, 48}, Rect{177, 206, 91, 48}, Rect{177, 266, 91, 48}}) {
    // Glyph shapes depend on the font, so a low minimum of white pixels proves that a label was
    // drawn without fixing its form.
    EXPECT_GT(count(section, white), 20) << section.y;
  }
  EXPECT_GT(count({21, 409, 500, 70}, kYellowPixel), 50);
  // This area starts to the right of the section boxes, which end before x = 268, and stops above
  // box 4 at y = 384. None of the boxes reaches into it, so white here could not be one of their
  // labels.
  EXPECT_EQ(count({280, 60, 250, 300}, white), 0);  // no window id and name
}

}  // namespace
}  // namespace Gui::test
