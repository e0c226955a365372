// Drawing text boxes into 640 x 480 image surfaces of both pixel formats
// the screens use: background, alternate colours, border, text, strike
// line, what is not drawn at all, and the one-off helpers.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "support/clean_options_test.h"
#include "support/test_display.h"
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
// Sets up a text box by geometry, appearance and text, draws it, and judges the result by single
// pixels or by counting pixels that differ from a reference inside or outside a rectangle. The
// parameterised tests run once for each pixel format, on a surface that starts zeroed. Most of
// them therefore use a raw value of 0 as the mark of an untouched pixel. The last test draws into
// a real widget instead and reads the window back, so it needs a display.
constexpr Rect kDrawnRect{100, 100, 200, 60};
constexpr Rect kWholeSurface{0, 0, 640, 480};

class TextBoxDrawingTest : public CleanOptionsTest, public testing::WithParamInterface<cairo_format_t> {
 protected:
  // The surface belongs to the fixture, so a test starts with a blank one, but the cases looped
  // over inside a test share it.
  ImageSurface surface_{GetParam()};
  cairo_t* cr() const { return surface_.cr(); }
  Pixel at(int x, int y) const { return surface_.at(x, y); }
  // Expects a surface that started zeroed; after a fill with another colour the background itself
  // would be counted.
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
  // The alternate colour appears just when the box is invalid and alternate colours were set.
  // Either condition alone leaves the normal red.
  const Case cases[] = {
      {"style 2", 2, false, true, kRed},
      {"style 1", 1, false, true, kRed},
      {"invalid with alternate colours", 2, true, false, kGreen},
      {"valid with alternate colours", 2, true, true, kRed},
      {"invalid without alternate colours", 2, false, false, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the surface, so the previous box has to be wiped before the next is drawn.
    surface_.fill({0, 0, 0});
    TextBox box;
    box.set_geometry(nullptr, &kDrawnRect, kAlignCentre, 16, 8, 0);
    box.set_appearance(c.style, 0, 0, kRed, kBlack);
    if (c.alternate) box.set_alternate_colors(kGreen, kBlack);
    if (!c.valid) box.set_invalid();
    box.draw(cr());
    EXPECT_EQ(at(kDrawnRect.x, kDrawnRect.y), pixel_of(c.inside));
    // The far corner at 299, 159 is the last pixel inside. One step further in both directions is
    // already outside.
    EXPECT_EQ(at(kDrawnRect.x + kDrawnRect.w - 1, kDrawnRect.y + kDrawnRect.h - 1), pixel_of(c.inside));
    EXPECT_EQ(at(kDrawnRect.x - 1, kDrawnRect.y), Pixel{});
    EXPECT_EQ(at(kDrawnRect.x + kDrawnRect.w, kDrawnRect.y + kDrawnRect.h), Pixel{});
  }
}

TEST_P(TextBoxDrawingTest, StyleZeroPaintsNoBackground) {
  TextBox box;
  box.set_geometry(nullptr, &kDrawnRect, kAlignCentre, 16, 8, 0);
  // The border flag is set here, so the test also shows that style 0 draws no border.
  box.set_appearance(0, 1, 0, kRed, kBlack);
  box.draw(cr());
  EXPECT_EQ(surface_.count_changed(kWholeSurface, 0, true), 0);
}

TEST_P(TextBoxDrawingTest, ABorderIsTwoBlackPixelsAcrossTheEdge) {
  surface_.fill(kBlue);
  TextBox box;
  box.set_geometry(nullptr, &kDrawnRect, kAlignCentre, 16, 8, 0);
  box.set_appearance(2, 1, 0, kRed, kWhite);
  box.draw(cr());
  const int middle = kDrawnRect.y + kDrawnRect.h / 2;
  // The border straddles the edge: x 99 and 100 are black, 101 is the red background and 98 is
  // still blue. On the right, x 300 is the outer black pixel and 301 is blue.
  EXPECT_EQ(at(kDrawnRect.x - 1, middle), Pixel{});
  EXPECT_EQ(at(kDrawnRect.x, middle), Pixel{});
  EXPECT_EQ(at(kDrawnRect.x + 1, middle), pixel_of(kRed));
  EXPECT_EQ(at(kDrawnRect.x - 2, middle), pixel_of(kBlue));
  EXPECT_EQ(at(kDrawnRect.x + kDrawnRect.w, middle), Pixel{});
  EXPECT_EQ(at(kDrawnRect.x + kDrawnRect.w + 1, middle), pixel_of(kBlue));
}

TEST_P(TextBoxDrawingTest, TheTextIsDrawnInsideTheBoxInItsColour) {
  TextBox box;
  box.set_geometry(nullptr, &kDrawnRect, kAlignCentre, 40, 8, 10);
  // Style 0 leaves out the background, so whatever changes on the surface comes from the text.
  box.set_appearance(0, 0, 0, kRed, kBlue);
  const TextArg text("HW");
  const TextArg suffix("mph");
  box.set_text(nullptr, &text, &suffix);
  box.draw(cr());
  EXPECT_EQ(changed_outside(kDrawnRect), 0);
  int solid = 0;
  for (int y = kDrawnRect.y; y < kDrawnRect.y + kDrawnRect.h; ++y) {
    // Glyph edges are blended, so the count takes pixels of the exact text colour, which come from
    // the inside of the strokes.
    for (int x = kDrawnRect.x; x < kDrawnRect.x + kDrawnRect.w; ++x) solid += at(x, y) == pixel_of(kBlue) ? 1 : 0;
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
      {"hidden", true, kDrawnRect},
      {"zero width", false, {100, 100, 0, 60}},
      {"zero height", false, {100, 100, 200, 0}},
      {"negative width", false, {300, 100, -200, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    box.set_geometry(nullptr, &c.rect, kAlignCentre, 16, 8, 0);
    // Background and border are both switched on, so a box that was drawn by mistake would leave
    // clear traces.
    box.set_appearance(2, 1, 0, kRed, kBlack);
    const TextArg text("Hidden");
    box.set_text(nullptr, &text, nullptr);
    box.set_hidden(c.hidden);
    box.draw(cr());
    EXPECT_EQ(surface_.count_changed(kWholeSurface, 0, true), 0);
    // Drawing has to return before the layout step, not merely paint nothing.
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
  // The normal strike applies unless the box is invalid and has alternate colours. In that state
  // the placeholder strike decides instead, and it has no effect on a valid box.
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
    box.set_geometry(nullptr, &kDrawnRect, kAlignLeft, 30, 8, 0);
    box.set_appearance(2, 0, c.strike, kWhite, kBlack);
    if (c.alternate) box.set_alternate_colors(c.strike_placeholder, kWhite, kBlack);
    // Dots sit low on the line, so the glyphs do not cover the height at which the strike line is
    // sampled.
    const TextArg text("..");
    box.set_text(nullptr, &text, nullptr);
    if (!c.valid) box.set_invalid();
    box.draw(cr());
    const Point start = box.line_position(0);
    // The line lies two fifths of the font size above the text position: 2 * 30 / 5 = 12 pixels.
    const int strike_y = start.y - (2 * 30) / 5;
    EXPECT_EQ(at(start.x + 1, strike_y), pixel_of(c.struck ? kBlack : kWhite));
    // Six pixels higher the box has to be white, struck or not, which rules out a line that is too
    // thick or a filled area.
    EXPECT_EQ(at(start.x + 1, strike_y - 6), pixel_of(kWhite));
  }
}

TEST_P(TextBoxDrawingTest, OneOffHelpersDrawThroughTheScratchBox) {
  // The style is the border flag too.
  draw_label(cr(), &kDrawnRect, 2, nullptr, kAlignCentre, 16, 8, kRed, kBlack);
  EXPECT_EQ(at(kDrawnRect.x + 1, kDrawnRect.y + 1), pixel_of(kRed));
  EXPECT_EQ(at(kDrawnRect.x - 1, kDrawnRect.y - 1), Pixel{});
  // A black border pixel and an untouched one compare equal as colours. The raw value tells them
  // apart, because the untouched one is 0.
  EXPECT_NE(surface_.raw(kDrawnRect.x - 1, kDrawnRect.y - 1), 0u);
  // The allowed area is one pixel larger on each side to take in the outer half of the border.
  EXPECT_EQ(changed_outside({kDrawnRect.x - 1, kDrawnRect.y - 1, kDrawnRect.w + 2, kDrawnRect.h + 2}), 0);

  ImageSurface nothing(GetParam());
  const TextArg text("Label");
  draw_text_box(nothing.cr(), nullptr, 2, &text, nullptr, kAlignCentre, 16, 8, 0, kRed, kBlack);
  // The scratch box is set up with a valid rectangle but not drawn, so the surface has to remain
  // blank.
  configure_scratch_text_box(kDrawnRect, 2, kAlignCentre, 16, 8, 0, kRed, kBlack);
  EXPECT_EQ(nothing.count_changed(kWholeSurface, 0, true), 0) << "no rectangle, and configuring draws nothing";

  ImageSurface plain_surface(GetParam());
  const TextArg plain("Plain");
  draw_label_plain(plain_surface.cr(), &kDrawnRect, 0, &plain, 16, 8, kRed, kWhite);
  // The sample is near the corner, away from the text, where a background would have shown.
  EXPECT_EQ(plain_surface.raw(kDrawnRect.x + 1, kDrawnRect.y + 1), 0u) << "no background";
  EXPECT_GT(plain_surface.count_changed(kDrawnRect, 0, true), 0);
  EXPECT_EQ(plain_surface.count_changed(kDrawnRect, 0, false), 0);

  // Moved by the parent's origin and cut to its right edge, where the
  // text is cut too.
  ImageSurface inside_surface(GetParam());
  const Rect parent{300, 200, 100, 100};
  const Rect inside{50, 10, 200, 40};
  const TextArg wide("WWWWWWWWWW");
  draw_text_box_in(inside_surface.cr(), parent, inside, &wide, nullptr, kAlignLeft, 20, 8, 0, kRed, kWhite);
  // The box starts at 300 + 50 = 350 and 200 + 10 = 210. The parent ends at x 400, so the width of
  // 200 is cut to 50.
  EXPECT_GT(inside_surface.count_changed({350, 210, 50, 40}, 0, true), 0);
  // The wider rectangle allows a pixel on the left and two on the right for blended glyph edges.
  EXPECT_EQ(inside_surface.count_changed({349, 210, 53, 40}, 0, false), 0);
}

TEST(FillAndDrawLabelTest, FillsTheWidgetDarkGreenAndDrawsTheLabel) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  test::RedrawProbe probe;
  const TextArg text("Label");
  fill_and_draw_label(probe.widget(), &kDrawnRect, 2, &text, kAlignCentre, 16, 8, kRed, kBlack);
  // Drawing requests may still be waiting to be sent to the display server, so they are flushed
  // before the window is read back.
  gdk_flush();
  GdkPixbuf* shown =
      gdk_pixbuf_get_from_drawable(nullptr, gtk_widget_get_window(probe.widget()), nullptr, 0, 0, 0, 0, 640, 480);
  ASSERT_NE(shown, nullptr);
  const auto pixel = [&](int x, int y) {
    // Rows can be padded and pixels can have three or four bytes, so the offset uses the row
    // stride and channel count of the pixbuf.
    const guchar* p =
        gdk_pixbuf_get_pixels(shown) + y * gdk_pixbuf_get_rowstride(shown) + x * gdk_pixbuf_get_n_channels(shown);
    return Pixel{p[0], p[1], p[2]};
  };
  // The two opposite corners of the window show that the fill reaches beyond the label's
  // rectangle.
  EXPECT_EQ(pixel(0, 0), (Pixel{9, 100, 33}));
  EXPECT_EQ(pixel(639, 479), (Pixel{9, 100, 33}));
  EXPECT_EQ(pixel(kDrawnRect.x + 2, kDrawnRect.y + 2), pixel_of(kRed));
  EXPECT_EQ(pixel(kDrawnRect.x, kDrawnRect.y + 2), Pixel{}) << "the border";
  // The pixbuf was created for this test and is owned by it. The lambda reads its memory, so it is
  // let go after the last sample.
  g_object_unref(shown);
}

}  // namespace
}  // namespace Gui
