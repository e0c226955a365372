// The setting buttons: the placement of their boxes for every layout and
// style, what a descriptor row gives them, pictures, the grey veil of an
// invalid button, the hit test and the hidden style 13.
#include "gui/config_screen/setting_button.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "support/temp_dir.h"
#include "support/test_display.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::near;
using test::Pixel;
using test::pixel_of;

// Covers x from 100 up to 260 and y from 60 up to 156. Its centre, 180,108, is the point the
// drawing and touch tests below sample.
constexpr Rect kButton{100, 60, 160, 96};
// The face that style 10 paints; the label box has the same colour as its background.
constexpr Pixel kDarkGreenFace{9, 100, 33};

// Builds the smallest usable row: no texts, no picture and -1 for the target window and item. A
// test then fills in just what it is about.
SettingButtonDescriptor row_of(int style, const Rect& rect, int layout) {
  SettingButtonDescriptor row{};
  row.style = style;
  row.rect = rect;
  row.layout = layout;
  row.target_window = -1;
  row.target_item = -1;
  return row;
}

// Only the type and the position are set, the rest stays zero; hit() is called directly, without
// GTK delivering the event.
GdkEventButton event_at(double x, double y) {
  GdkEventButton event{};
  event.type = GDK_BUTTON_RELEASE;
  event.x = x;
  event.y = y;
  return event;
}

// A PNG of one colour, written with cairo.
std::string write_png(const TempDir& dir, const char* name, int w, int h, RgbColor color) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  const std::string path = dir.file(name);
  // An ASSERT would need a function returning void, so a failed write is reported with EXPECT and
  // the path is returned all the same.
  EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  return path;
}

// The expected boxes are in window coordinates. In layout 1 the label starts 5 right of and 3
// below the button's corner and is 10 narrower than the button: 100 + 5, 60 + 3 and 160 - 10 give
// 105, 63, 150.
TEST(SettingButtonTest, EachLayoutPlacesItsBoxesInTheButton) {
  struct Case {
    int layout;
    int style;
    Rect button;
    Rect label;
    Rect value;  // empty: hidden
    Rect units;  // empty: hidden
  };
  // Its bottom edge is at 60 + 80 = 140, so a value box may reach down to 133. In layout 1 that
  // cuts the height from 35 to 133 - 110 = 23.
  const Rect kShort{100, 60, 160, 80};
  // The style 12 inset takes 10 pixels from each side and 2 from top and bottom: 106, 110, 147, 35
  // becomes 116, 112, 127, 31. On the short button the bottom limit applies to the box already
  // inset, which gives 133 - 112 = 21; insetting the cut box would give 19.
  const Case cases[] = {
      {0, 10, kButton, {105, 63, 150, 90}, {}, {}},
      {1, 10, kButton, {105, 63, 150, 44}, {106, 110, 147, 35}, {}},
      {2, 10, kButton, {105, 63, 150, 28}, {106, 93, 147, 25}, {106, 122, 147, 25}},
      {3, 10, kButton, {105, 61, 150, 18}, {106, 81, 147, 25}, {106, 110, 147, 25}},
      {4, 10, kButton, {105, 63, 150, 28}, {106, 93, 147, 56}, {}},
      {5, 10, kButton, {105, 63, 150, 28}, {106, 93, 147, 25}, {}},
      {6, 10, kButton, {105, 61, 150, 18}, {106, 80, 147, 25}, {}},
      {7, 10, kButton, {105, 63, 123, 44}, {105, 63, 150, 90}, {}},
      // Style 12 insets the value box of layouts 1, 5 and 6.
      {1, 12, kButton, {105, 63, 150, 44}, {116, 112, 127, 31}, {}},
      {5, 12, kButton, {105, 63, 150, 28}, {116, 95, 127, 21}, {}},
      {6, 12, kButton, {105, 61, 150, 18}, {116, 82, 127, 21}, {}},
      {2, 12, kButton, {105, 63, 150, 28}, {106, 93, 147, 25}, {106, 122, 147, 25}},
      // Those value boxes end 7 pixels above the bottom of a short button.
      {1, 10, kShort, {105, 63, 150, 44}, {106, 110, 147, 23}, {}},
      {1, 12, kShort, {105, 63, 150, 44}, {116, 112, 127, 21}, {}},
      {5, 10, {100, 60, 160, 50}, {105, 63, 150, 28}, {106, 93, 147, 10}, {}},
      // Style 11 moves the value box (not the units) one pixel right.
      {1, 11, kButton, {105, 63, 150, 44}, {107, 110, 147, 35}, {}},
      {3, 11, kButton, {105, 61, 150, 18}, {107, 81, 147, 25}, {106, 110, 147, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " style " << c.style << " h " << c.button.h);
    SettingButton button;
    button.init(row_of(c.style, c.button, c.layout), nullptr);
    EXPECT_EQ(button.rect(), c.button);
    EXPECT_EQ(button.label_box().rect(), c.label);
    EXPECT_FALSE(button.label_box().hidden());
    EXPECT_EQ(button.value_box().hidden(), c.value.empty());
    // A hidden box is checked for being hidden and no more; its rectangle is not part of what the
    // table promises.
    if (!c.value.empty()) {
      EXPECT_EQ(button.value_box().rect(), c.value);
    }
    EXPECT_EQ(button.units_box().hidden(), c.units.empty());
    if (!c.units.empty()) {
      EXPECT_EQ(button.units_box().rect(), c.units);
    }
  }
}

TEST(SettingButtonTest, BoxesTakeTheirFontsColoursAndAlignment) {
  SettingButton button;
  // Layout 2 is used because it shows the label, value and units boxes together.
  button.init(row_of(10, kButton, 2), nullptr);
  TextBox& label = button.label_box();
  EXPECT_EQ(label.halign(), kAlignCentre);
  EXPECT_EQ(label.font_size(), 16);
  EXPECT_EQ(label.min_font_size(), 11);  // a long label shrinks before it is cut
  EXPECT_EQ(label.style(), 0);
  EXPECT_EQ(label.bg(), (RgbColor{9 / 255.0, 100 / 255.0, 33 / 255.0}));
  EXPECT_EQ(label.fg(), palette_color(1));
  // The value and units boxes are set up alike, so one loop covers both.
  for (TextBox* box : {&button.value_box(), &button.units_box()}) {
    EXPECT_EQ(box->halign(), 0);
    EXPECT_EQ(box->font_size(), 18);
    EXPECT_EQ(box->min_font_size(), 12);
    EXPECT_EQ(box->style(), 1);
    EXPECT_EQ(box->border(), 1);
    EXPECT_EQ(box->bg(), kBoxGrey);
    EXPECT_EQ(box->fg(), kBlack);
  }
  button.set_label_colour(nullptr, 14);
  EXPECT_EQ(button.label_colour(), 14);
  EXPECT_EQ(label.fg(), palette_color(14));
  // Called without arguments it aligns right, and the units box follows the value box. Only the
  // text moves inside the boxes; the rectangle checked last is the one layout 2 gave.
  button.set_value_align();
  EXPECT_EQ(button.value_align(), kAlignRight);
  EXPECT_EQ(button.value_box().halign(), kAlignRight);
  EXPECT_EQ(button.units_box().halign(), kAlignRight);
  EXPECT_EQ(button.value_box().rect(), (Rect{106, 93, 147, 25}));
}

TEST(SettingButtonTest, ADescriptorRowGivesTextsFormatsTargetsAndOrigin) {
  SettingButtonDescriptor row = row_of(1, {10, 20, 160, 96}, 1);
  row.label = "Row Spacing";
  row.label_value = "in";
  // The "---" is what the value box shows from init until a value is set.
  row.value_format = {"%d", nullptr, 1000000.0f, 2.54f, "in", "cm", "---"};
  row.target_window = 41;
  row.target_item = 3;
  row.target_param = 7;
  row.veil_when_invalid = 1;
  // The origin shifts the row's rectangle without resizing it: 10 + 1 and 20 + 51 give 11, 71.
  const Point origin{1, 51};
  SettingButton button;
  button.init(row, &origin);
  EXPECT_EQ(button.rect(), (Rect{11, 71, 160, 96}));
  EXPECT_EQ(button.style(), 1);
  EXPECT_EQ(button.visible_style(), 1);
  EXPECT_STREQ(button.label_box().text(), "Row Spacing");
  EXPECT_STREQ(button.label_box().suffix(), "in");
  EXPECT_STREQ(button.value_box().text(), "---");
  // The value is shown in the metric unit here: 30 * 2.54 = 76.2, which the whole-number format
  // shows as 76, with "cm" as the suffix.
  button.value_box().set_int_value(nullptr, 1, 1, 30);
  EXPECT_STREQ(button.value_box().text(), "76");
  EXPECT_STREQ(button.value_box().suffix(), "cm");
  EXPECT_EQ(button.target().window, 41);
  EXPECT_EQ(button.target().item, 3);
  EXPECT_EQ(button.target().param, 7);
  EXPECT_EQ(button.veil_when_invalid(), 1);

  // An empty label leaves the label box without text.
  SettingButton unlabelled;
  unlabelled.init(row_of(10, kButton, 0), nullptr);
  EXPECT_FALSE(unlabelled.label_box().has_text());
}

TEST(SettingButtonTest, HitTestsTheLeftAndTopEdgesInAndTheRightAndBottomOut) {
  SettingButtonDescriptor row = row_of(10, kButton, 1);
  row.target_window = 12;
  row.target_item = 4;
  row.target_param = 2;
  SettingButton button;
  button.init(row, nullptr);
  struct Case {
    double x;
    double y;
    int hit;
  };
  // The button spans 100 to 260 and 60 to 156, with the upper ends excluded. The fractions rule
  // out rounding to whole pixels first: 99.5 would become 100 and hit, and 259.9 would become 260
  // and miss.
  const Case cases[] = {{100, 60, 1},   {259.9, 155.9, 1}, {260, 100, 0}, {150, 156, 0},
                        {99.5, 100, 0}, {150, 59.9, 0},    {180, 108, 1}, {-1, -1, 0}};
  for (const Case& c : cases) {
    GdkEventButton event = event_at(c.x, c.y);
    // A new target for each case, so a miss cannot show the window and item left by an earlier
    // hit.
    SettingTarget target;
    EXPECT_EQ(button.hit(&event, &target), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(target.window, c.hit == 1 ? 12 : -1);
    EXPECT_EQ(target.item, c.hit == 1 ? 4 : -1);
  }
}

TEST(SettingButtonTest, AnInvalidButtonIgnoresTouchesAndIsVeiledWhenAsked) {
  const GdkEventButton event = event_at(180, 108);
  // The veil mixes 60% of the face with 40% of a middle grey, 127.5. The green 9, 100, 33 becomes
  // 56.4, 111 and 70.8, rounded to 56, 111, 71.
  const Pixel veiled{static_cast<int>((9 * 0.6 + 127.5 * 0.4) + 0.5), static_cast<int>((100 * 0.6 + 127.5 * 0.4) + 0.5),
                     static_cast<int>((33 * 0.6 + 127.5 * 0.4) + 0.5)};
  // The veil affects the look alone: with 0 the invalid button keeps its plain green face, yet it
  // ignores touches just the same.
  for (int veil : {0, 1}) {
    SCOPED_TRACE(veil);
    SettingButtonDescriptor row = row_of(10, kButton, 0);
    row.veil_when_invalid = veil;
    SettingButton button;
    button.init(row, nullptr);
    // Invalidity reaches the boxes too, as the check on the value box shows.
    button.set_invalid();
    EXPECT_FALSE(button.is_valid());
    EXPECT_FALSE(button.value_box().is_valid());
    EXPECT_EQ(button.hit(&event, nullptr), 0);
    ImageSurface invalid;
    button.draw(invalid.cr());
    EXPECT_TRUE(near(invalid.at(180, 108), veil == 1 ? veiled : kDarkGreenFace)) << invalid.at(180, 108);
    EXPECT_EQ(invalid.at(90, 108), (Pixel{0, 0, 0}));  // nothing outside the button

    button.set_validity(true);
    EXPECT_TRUE(button.is_valid());
    EXPECT_EQ(button.hit(&event, nullptr), 1);
    // A second image, because the veil already painted on the first would still be there under a
    // new drawing.
    ImageSurface valid;
    button.draw(valid.cr());
    EXPECT_TRUE(near(valid.at(180, 108), kDarkGreenFace)) << valid.at(180, 108);
  }
}

TEST(SettingButtonTest, PicturesAreCentredAndScaledDownToFit) {
  TempDir dir;
  struct Case {
    const char* name;
    int w;
    int h;
    Rect drawn;  // where the picture lands
  };
  // Width and height are limited separately, so proportions are not kept: 320 x 20 becomes 160 x
  // 20. What is left over is split evenly, so the small picture starts at 100 + (160 - 40) / 2 =
  // 160 and 60 + (96 - 20) / 2 = 98.
  const Case cases[] = {
      {"large.png", 400, 300, kButton},           // both dimensions scaled down
      {"small.png", 40, 20, {160, 98, 40, 20}},   // own size, centred
      {"wide.png", 320, 20, {100, 98, 160, 20}},  // only the width scaled
      {"tall.png", 20, 200, {170, 60, 20, 96}},   // only the height scaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingButtonDescriptor row = row_of(10, kButton, 0);
    // Kept in a named string because the row holds only a pointer to the characters, which must
    // stay valid while init reads the file.
    const std::string path = write_png(dir, c.name, c.w, c.h, test::kRed);
    row.image_path = path.c_str();
    SettingButton button;
    button.init(row, nullptr);
    ASSERT_NE(button.image(), nullptr);
    ImageSurface surface;
    button.draw(surface.cr());
    const Pixel red{255, 0, 0};
    // Sampled just inside two opposite corners, which together pin down both the position and the
    // size.
    EXPECT_EQ(surface.at(c.drawn.x + 1, c.drawn.y + 1), red);
    EXPECT_EQ(surface.at(c.drawn.x + c.drawn.w - 2, c.drawn.y + c.drawn.h - 2), red);
    // Just outside the picture the button's face must show. This makes sense only where the
    // picture leaves a margin; the checks after it cover the pixels beyond the button itself.
    if (c.drawn.x > kButton.x) {
      EXPECT_NE(surface.at(c.drawn.x - 2, c.drawn.y + 1), red);
    }
    if (c.drawn.y > kButton.y) {
      EXPECT_NE(surface.at(c.drawn.x + 1, c.drawn.y - 2), red);
    }
    EXPECT_NE(surface.at(kButton.x - 1, kButton.y + 10), red);
    EXPECT_NE(surface.at(kButton.x + kButton.w, kButton.y + 10), red);
  }
}

TEST(SettingButtonTest, APictureThatCannotBeReadIsDropped) {
  TempDir dir;
  const std::string damaged = dir.file("damaged.png");
  // Begins with the PNG signature but has no valid image after it, so recognising the file type is
  // not enough to accept it.
  write_file_text(damaged, "\x89PNG\r\n\x1a\n not really");
  for (const std::string& path : {dir.file("missing.png"), damaged}) {
    SettingButtonDescriptor row = row_of(10, kButton, 0);
    row.image_path = path.c_str();
    SettingButton button;
    button.init(row, nullptr);
    EXPECT_EQ(button.image(), nullptr) << path;
    ImageSurface surface;
    // Without its picture the button still draws its ordinary face.
    button.draw(surface.cr());
    EXPECT_TRUE(near(surface.at(180, 108), kDarkGreenFace));
  }
}

TEST(SettingButtonTest, Style13IsNeitherDrawnNorTouchable) {
  SettingButtonDescriptor row = row_of(kHiddenButtonStyle, kButton, 2);
  row.label = "Hidden";
  SettingButton button;
  button.init(row, nullptr);
  EXPECT_EQ(button.style(), kHiddenButtonStyle);
  // The hidden style is kept apart from the style to show, which is 10 until a visible one has
  // been set.
  EXPECT_EQ(button.visible_style(), 10);
  const GdkEventButton event = event_at(180, 108);
  for (bool valid : {true, false}) {
    button.set_validity(valid);
    EXPECT_EQ(button.hit(&event, nullptr), 0);
    ImageSurface surface;
    // The whole image is compared before and after, so a single changed pixel anywhere would fail
    // the test.
    const std::string blank = surface.bytes();
    button.draw(surface.cr());
    EXPECT_EQ(surface.bytes(), blank);
  }
  button.set_style(nullptr, 4, 0);
  // Needed because the loop above ended with the button invalid, and an invalid button would
  // refuse the touch whatever its style.
  button.set_valid();
  EXPECT_EQ(button.visible_style(), 4);
  EXPECT_EQ(button.hit(&event, nullptr), 1);
  // Hiding the button again remembers 4 as the visible style, and the blink flag is stored even
  // while nothing is drawn.
  button.set_style(nullptr, kHiddenButtonStyle, 1);
  EXPECT_EQ(button.visible_style(), 4);
  EXPECT_EQ(button.blink_flag(), 1);
  EXPECT_EQ(button.hit(&event, nullptr), 0);
}

class SettingButtonRedrawTest : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP leaves SetUp at once and keeps the test body from running, so the probe is
    // neither created nor used without a display.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<test::RedrawProbe>();
  }
  std::unique_ptr<test::RedrawProbe> probe_;
};

TEST_F(SettingButtonRedrawTest, ChangesQueueTheButtonOnlyWhenSomethingChanged) {
  SettingButton button;
  button.init(row_of(10, kButton, 1), nullptr);
  button.set_widget(probe_->widget());
  // Taking the area also clears it. This call throws away whatever the setup queued, so each later
  // check sees the effect of one change.
  probe_->take_area();
  button.set_style(probe_->widget(), 10, 0);
  EXPECT_EQ(probe_->take_area(), Rect{});
  // The style is the same and only the blink flag differs, which is enough to queue the whole
  // button.
  button.set_style(probe_->widget(), 10, 1);
  EXPECT_EQ(probe_->take_area(), kButton);
  button.set_label_colour(probe_->widget(), 0);
  EXPECT_EQ(probe_->take_area(), kButton);
  // The button is valid after init, so this changes nothing and must queue nothing.
  button.set_valid();
  EXPECT_EQ(probe_->take_area(), Rect{});
  button.set_invalid();
  // Going invalid queues an area that need not equal the button, so the test asks that it is not
  // empty and stays within the button's sides, give or take a pixel.
  const Rect boxes = probe_->take_area();
  EXPECT_FALSE(boxes.empty());
  EXPECT_GE(boxes.x, kButton.x - 1);
  EXPECT_LE(boxes.x + boxes.w, kButton.x + kButton.w + 1);
}

}  // namespace
}  // namespace Gui
