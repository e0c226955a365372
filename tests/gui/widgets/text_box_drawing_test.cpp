// Drawing text boxes into 640 x 480 image surfaces of both pixel formats
// the screens use: background, alternate colours, border, text, strike
// line, what is not drawn at all, and the one-off helpers.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "support/clean_options_test.h"
#include "widget_test_support.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::near;
using test::Pixel;
using test::pixel_of;

using test::kBlue;
using test::kGreen;
using test::kRed;
constexpr Rect kRect{100, 100, 200, 60};
constexpr Rect kAll{0, 0, 640, 480};

class TextBoxDrawingTest : public CleanOptionsTest, public testing::WithParamInterface<cairo_format_t> {
 protected:
  ImageSurface surface_{GetParam()};
  cairo_t* cr() const { return surface_.cr(); }
  Pixel at(int x, int y) const { return surface_.at(x, y); }
  int changed_outside(const Rect& rect) const { return surface_.count_changed(rect, 0, false); }
};

INSTANTIATE_TEST_SUITE_P(Formats, TextBoxDrawingTest, testing::Values(CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24));

TEST_P(TextBoxDrawingTest, FillsTheBackgroundWithTheColoursOfItsState) {
  struct Case {
    const char* what;
    int style;
    bool alternate;
    bool valid;
    RgbColor inside;
  };
  const Case cases[] = {
      {"style 2", 2, false, true, kRed},
      {"style 1", 1, false, true, kRed},
      {"invalid with alternate colours", 2, true, false, kGreen},
      {"valid with alternate colours", 2, true, true, kRed},
      {"invalid without alternate colours", 2, false, false, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface_.fill({0, 0, 0});
    TextBox box;
    box.set_geometry(nullptr, &kRect, kAlignCentre, 16, 8, 0);
    box.set_appearance(c.style, 0, 0, kRed, kBlack);
    if (c.alternate) box.set_alternate_colors(kGreen, kBlack);
    if (!c.valid) box.set_invalid();
    box.draw(cr());
    EXPECT_EQ(at(kRect.x, kRect.y), pixel_of(c.inside));
    EXPECT_EQ(at(kRect.x + kRect.w - 1, kRect.y + kRect.h - 1), pixel_of(c.inside));
    EXPECT_EQ(at(kRect.x - 1, kRect.y), Pixel{});
    EXPECT_EQ(at(kRect.x + kRect.w, kRect.y + kRect.h), Pixel{});
  }
}

TEST_P(TextBoxDrawingTest, StyleZeroPaintsNoBackground) {
  TextBox box;
  box.set_geometry(nullptr, &kRect, kAlignCentre, 16, 8, 0);
  box.set_appearance(0, 1, 0, kRed, kBlack);
  box.draw(cr());
  EXPECT_EQ(surface_.count_changed(kAll, 0, true), 0);
}

TEST_P(TextBoxDrawingTest, ABorderIsTwoBlackPixelsAcrossTheEdge) {
  surface_.fill(kBlue);
  TextBox box;
  box.set_geometry(nullptr, &kRect, kAlignCentre, 16, 8, 0);
  box.set_appearance(2, 1, 0, kRed, kWhite);
  box.draw(cr());
  const int middle = kRect.y + kRect.h / 2;
  EXPECT_EQ(at(kRect.x - 1, middle), Pixel{});
  EXPECT_EQ(at(kRect.x, middle), Pixel{});
  EXPECT_EQ(at(kRect.x + 1, middle), pixel_of(kRed));
  EXPECT_EQ(at(kRect.x - 2, middle), pixel_of(kBlue));
  EXPECT_EQ(at(kRect.x + kRect.w, middle), Pixel{});
  EXPECT_EQ(at(kRect.x + kRect.w + 1, middle), pixel_of(kBlue));
}

TEST_P(TextBoxDrawingTest, TheTextIsDrawnInsideTheBoxInItsColour) {
  TextBox box;
  box.set_geometry(nullptr, &kRect, kAlignCentre, 40, 8, 10);
  box.set_appearance(0, 0, 0, kRed, kBlue);
  const TextArg text("HW");
  const TextArg suffix("mph");
  box.set_text(nullptr, &text, &suffix);
  box.draw(cr());
  EXPECT_EQ(changed_outside(kRect), 0);
  int solid = 0;
  for (int y = kRect.y; y < kRect.y + kRect.h; ++y) {
    for (int x = kRect.x; x < kRect.x + kRect.w; ++x) solid += at(x, y) == pixel_of(kBlue) ? 1 : 0;
  }
  EXPECT_GT(solid, 100);
  // Nothing left of where the line starts.
  const Rect right_of_start{box.line_position(0).x - 1, 0, 640, 480};
  EXPECT_EQ(changed_outside(right_of_start), 0);
}

TEST_P(TextBoxDrawingTest, HiddenOrEmptyBoxesDrawNothing) {
  struct Case {
    const char* what;
    bool hidden;
    Rect rect;
  };
  const Case cases[] = {
      {"hidden", true, kRect},
      {"zero width", false, {100, 100, 0, 60}},
      {"zero height", false, {100, 100, 200, 0}},
      {"negative width", false, {300, 100, -200, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    box.set_geometry(nullptr, &c.rect, kAlignCentre, 16, 8, 0);
    box.set_appearance(2, 1, 0, kRed, kBlack);
    const TextArg text("Hidden");
    box.set_text(nullptr, &text, nullptr);
    box.set_hidden(c.hidden);
    box.draw(cr());
    EXPECT_EQ(surface_.count_changed(kAll, 0, true), 0);
    EXPECT_FALSE(box.layout_valid()) << "not even laid out";
  }
}

TEST_P(TextBoxDrawingTest, TheStrikeLineFollowsValidityAndAlternateColours) {
  struct Case {
    const char* what;
    int strike;
    bool alternate;
    int strike_placeholder;
    bool valid;
    bool struck;
  };
  const Case cases[] = {
      {"strike, valid", 1, false, 0, true, true},
      {"strike, invalid, no alternate colours", 1, false, 0, false, true},
      {"strike, invalid, alternate colours", 1, true, 0, false, false},
      {"placeholder strike, invalid", 0, true, 1, false, true},
      {"placeholder strike, valid", 0, true, 1, true, false},
      {"none", 0, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    box.set_geometry(nullptr, &kRect, kAlignLeft, 30, 8, 0);
    box.set_appearance(2, 0, c.strike, kWhite, kBlack);
    if (c.alternate) box.set_alternate_colors(c.strike_placeholder, kWhite, kBlack);
    const TextArg text("..");
    box.set_text(nullptr, &text, nullptr);
    if (!c.valid) box.set_invalid();
    box.draw(cr());
    const Point start = box.line_position(0);
    const int strike_y = start.y - (2 * 30) / 5;
    EXPECT_EQ(at(start.x + 1, strike_y), pixel_of(c.struck ? kBlack : kWhite));
    EXPECT_EQ(at(start.x + 1, strike_y - 6), pixel_of(kWhite));
  }
}

TEST_P(TextBoxDrawingTest, OneOffHelpersDrawThroughTheScratchBox) {
  // The style is the border flag too.
  draw_label(cr(), &kRect, 2, nullptr, kAlignCentre, 16, 8, kRed, kBlack);
  EXPECT_EQ(at(kRect.x + 1, kRect.y + 1), pixel_of(kRed));
  EXPECT_EQ(at(kRect.x - 1, kRect.y - 1), Pixel{});
  EXPECT_NE(surface_.raw(kRect.x - 1, kRect.y - 1), 0u);
  EXPECT_EQ(changed_outside({kRect.x - 1, kRect.y - 1, kRect.w + 2, kRect.h + 2}), 0);

  ImageSurface nothing(GetParam());
  const TextArg text("Label");
  draw_text_box(nothing.cr(), nullptr, 2, &text, nullptr, kAlignCentre, 16, 8, 0, kRed, kBlack);
  configure_scratch_text_box(kRect, 2, kAlignCentre, 16, 8, 0, kRed, kBlack);
  EXPECT_EQ(nothing.count_changed(kAll, 0, true), 0) << "no rectangle, and configuring draws nothing";

  ImageSurface plain_surface(GetParam());
  const TextArg plain("Plain");
  draw_label_plain(plain_surface.cr(), &kRect, 0, &plain, 16, 8, kRed, kWhite);
  EXPECT_EQ(plain_surface.raw(kRect.x + 1, kRect.y + 1), 0u) << "no background";
  EXPECT_GT(plain_surface.count_changed(kRect, 0, true), 0);
  EXPECT_EQ(plain_surface.count_changed(kRect, 0, false), 0);

  // Moved by the parent's origin and cut to its right edge, where the
  // text is cut too.
  ImageSurface inside_surface(GetParam());
  const Rect parent{300, 200, 100, 100};
  const Rect inside{50, 10, 200, 40};
  const TextArg wide("WWWWWWWWWW");
  draw_text_box_in(inside_surface.cr(), parent, inside, &wide, nullptr, kAlignLeft, 20, 8, 0, kRed, kWhite);
  EXPECT_GT(inside_surface.count_changed({350, 210, 50, 40}, 0, true), 0);
  EXPECT_EQ(inside_surface.count_changed({349, 210, 53, 40}, 0, false), 0);
}

}  // namespace
}  // namespace Gui
