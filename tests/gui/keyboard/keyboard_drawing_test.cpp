// Drawing the keyboards: each key's picture at its place, its white label
// centred on it at the key's size, the pictures read once, and pictures
// that are missing or damaged left out while the labels are still drawn.
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <array>
#include <filesystem>
#include <string>

#include "gui/keyboard/keyboard_test_support.h"
#include "support/temp_dir.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Writes one plainly coloured picture per kind of key into a temporary folder, makes that the
// working directory, draws the keyboards on a black surface and reads single pixels back. The
// colours tell which picture was drawn, black tells that nothing was, and red tells a label from
// both. Expected places are worked out from the touch rectangles, so a keyboard must be drawn
// before its keys are checked. The tests for kept and damaged pictures change the folder after or
// before the first draw, and that order is what they depend on.
struct KindPicture {
  const char* file;
  int width;
  int height;
  Pixel colour;  // no red, so that the white labels stand out by their red
};

// Indexed by a key's kind, so the order must be that of the kinds. Width plus both margins gives
// the touch width: the space bar's 332 + 2 + 2 is 336.
constexpr std::array<KindPicture, 7> kPictures = {{
    {"Key.png", 44, 44, {0, 0, 255}},
    {"Key125pct.png", 56, 44, {0, 255, 0}},
    {"Key2x.png", 92, 44, {0, 128, 0}},
    {"Key7x.png", 332, 44, {0, 255, 255}},
    {"NumberKey.png", 96, 72, {0, 0, 128}},
    {"NumberKey2x.png", 200, 72, {0, 128, 128}},
    {"KeyMid.png", 72, 72, {0, 64, 192}},
}};

constexpr Pixel kBlack{0, 0, 0};

void write_png(const std::string& path, int width, int height, Pixel colour) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // A failure here leaves only this helper; the calling SetUp goes on.
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

// A key's picture as drawn: its top-left corner and its size.
struct PicturePlace {
  int x;
  int y;
  int width;
  int height;
};

class KeyboardDrawingTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(folder_.file("images")));
    for (const KindPicture& picture : kPictures) {
      write_png(folder_.file(std::string("images/") + picture.file), picture.width, picture.height, picture.colour);
    }
    // Black is what the checks take as "nothing drawn".
    surface_.fill({0, 0, 0});
  }

  // The picture lies `rise` above the key's centre, inside the touch
  // rectangle less its margins.
  static PicturePlace place_of(const KeyboardKey& key, int margin, int rise) {
    const KindPicture& picture = kPictures[static_cast<std::size_t>(key.kind)];
    // For "1" on the full keyboard, touched at {1, 185, 48, 48} with margin 2 and rise 22, the
    // centre is y = 209 and the picture's corner (3, 187).
    const int centre_y = key.hit_y + key.hit_h / 2;
    return {key.hit_x + margin, centre_y - rise, picture.width, picture.height};
  }

  void expect_pictures(std::span<const KeyboardKey> keys, int margin, int rise, const char* name) {
    for (const KeyboardKey& key : keys) {
      const PicturePlace place = place_of(key, margin, rise);
      const Pixel colour = kPictures[static_cast<std::size_t>(key.kind)].colour;
      const int right = place.x + place.width - 1;
      const int bottom = place.y + place.height - 1;
      EXPECT_EQ(surface_.at(place.x, place.y), colour) << name << " \"" << key.typed << "\" top left";
      EXPECT_EQ(surface_.at(right, bottom), colour) << name << " \"" << key.typed << "\" bottom right";
      // Two opposite corners fix the place and size; the points one pixel outside each side show
      // that the picture is not larger. They stay 5 pixels from the corners, well away from the
      // centred label, and fall into the black gap between neighbouring pictures.
      EXPECT_EQ(surface_.at(place.x - 1, place.y + 5), kBlack) << name << " \"" << key.typed << "\" left";
      EXPECT_EQ(surface_.at(right + 1, bottom - 5), kBlack) << name << " \"" << key.typed << "\" right";
      EXPECT_EQ(surface_.at(place.x + 5, place.y - 1), kBlack) << name << " \"" << key.typed << "\" above";
      EXPECT_EQ(surface_.at(right - 5, bottom + 1), kBlack) << name << " \"" << key.typed << "\" below";
    }
  }

  // The bounds of the label's pixels (those with red) inside rect.
  Rect label_bounds(const Rect& rect) const {
    // Starts outside the 640 x 480 surface on the far side, so the first label pixel sets all four
    // bounds. If there is none, right stays -1 and the result is an empty rectangle.
    int left = 640;
    int top = 480;
    int right = -1;
    int bottom = -1;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) {
        // The pictures and the background have no red, and the threshold also drops the faintest
        // pixels of the smoothed edges.
        if (surface_.at(x, y).red < 100) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    // Both bounds are inclusive, hence the 1: columns 10 to 12 are 3 wide.
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
  }

  // The label's extents are centred on the key's centre, at its size: its
  // baseline is half its height below the centre.
  void expect_label(const KeyboardKey& key, const char* label, int size) {
    const Rect bounds = label_bounds(touch_rect(key));
    ASSERT_FALSE(bounds.empty()) << label;
    // The font set for measuring must not leak into later draws on the same context.
    cairo_save(surface_.cr());
    cairo_set_font_face(surface_.cr(), text_font_face(surface_.cr()));
    cairo_set_font_size(surface_.cr(), size);
    cairo_text_extents_t extents;
    cairo_text_extents(surface_.cr(), label, &extents);
    cairo_restore(surface_.cr());
    // Smoothed edges may add or lose a pixel on either side, so the sizes are not compared
    // exactly.
    EXPECT_NEAR(bounds.w, extents.width, 2) << label;
    EXPECT_NEAR(bounds.h, extents.height, 2) << label;
    const double centre_x = key.hit_x + key.hit_w / 2.0;
    const double centre_y = key.hit_y + key.hit_h / 2.0;
    EXPECT_NEAR(bounds.x, centre_x - extents.width / 2 + extents.x_bearing, 1.5) << label;
    // y_bearing is negative for ink above the baseline: with height 12 and bearing -12 the
    // baseline is 6 below the centre and the top 6 above it.
    EXPECT_NEAR(bounds.y, centre_y + extents.height / 2 + extents.y_bearing, 1.5) << label;
  }

  TempDir folder_;
  // Declared after folder_ because it needs its path, and destroyed before it, so the working
  // directory is left before the folder goes.
  ScopedWorkingDir in_folder_{folder_.path()};
};

TEST_F(KeyboardDrawingTest, EveryKeyHasItsPictureAtItsPlace) {
  draw_full();
  // The rise is half the picture's height: 22 for the 44 high keys here, 36 for the 72 high keys
  // of both pads.
  expect_pictures(full_keyboard_keys(), 2, 22, "full keyboard");
  // The keyboards overlap in the same area, so what is left of one would spoil the black checks of
  // the next.
  surface_.fill({0, 0, 0});
  draw_numbers();
  expect_pictures(number_pad_keys(), 4, 36, "number pad");
  surface_.fill({0, 0, 0});
  draw_digits();
  expect_pictures(digit_pad_keys(), 2, 36, "digit pad");
  // A cairo context keeps its first error, so one check at the end covers the draws before it.
  EXPECT_EQ(cairo_status(surface_.cr()), CAIRO_STATUS_SUCCESS);
}

TEST_F(KeyboardDrawingTest, LabelsAreWhiteAndCentredAtTheirKeysSize) {
  draw_full();  // a fresh text: capitals
  expect_label(key_typing(full_keyboard_keys(), "q"), "Q", 16);
  expect_label(key_typing(full_keyboard_keys(), "Back"), "Back", 12);
  expect_label(key_typing(full_keyboard_keys(), " "), "Space", 12);
  EXPECT_EQ(surface_.at(1, 300), kBlack);  // nothing drawn outside the keys
  surface_.fill({0, 0, 0});
  draw_numbers();
  expect_label(key_typing(number_pad_keys(), "000"), "000", 25);
  expect_label(key_typing(number_pad_keys(), "Back"), "Back", 20);
  surface_.fill({0, 0, 0});
  draw_digits();
  expect_label(key_typing(digit_pad_keys(), "C"), "C", 25);
  const Rect bounds = label_bounds(touch_rect(key_typing(digit_pad_keys(), "C")));
  // One row below the top edge, where smoothing no longer dims the stroke.
  EXPECT_EQ(surface_.at(bounds.x + bounds.w / 2, bounds.y + 1).red, 255);  // the middle of the letter's top is white
}

TEST_F(KeyboardDrawingTest, OneKeyIsDrawnAroundItsCentre) {
  draw_key(1, surface_.cr(), 100, 100, "Ab");
  // Kind 1 is 56 x 44, so around (100, 100) it covers x = 72 to 127 and y = 78 to 121.
  EXPECT_EQ(surface_.at(72, 78), kPictures[1].colour);
  EXPECT_EQ(surface_.at(127, 121), kPictures[1].colour);
  EXPECT_EQ(surface_.at(71, 78), kBlack);
  EXPECT_EQ(surface_.at(72, 77), kBlack);
  EXPECT_EQ(surface_.at(128, 121), kBlack);
  // Made by hand so that expect_label can be used: the touch rectangle's centre is 70 + 30 and 76
  // + 24, again (100, 100).
  const KeyboardKey key{0, 0, 1, "Ab", "Ab", "Ab", "Ab", 1.0F, 70, 76, 60, 48};
  expect_label(key, "Ab", 16);
}

TEST_F(KeyboardDrawingTest, PicturesAreReadOnce) {
  draw_full();
  // The full keyboard uses none of the number pad's pictures, so finding those below shows that
  // the first draw read the whole set.
  std::filesystem::remove_all(folder_.file("images"));
  surface_.fill({0, 0, 0});
  draw_numbers();
  expect_pictures(number_pad_keys(), 4, 36, "kept pictures");
  // Drops the kept pictures; the next draw looks for the files again and finds none.
  release_key_images();
  surface_.fill({0, 0, 0});
  draw_numbers();
  const PicturePlace place = place_of(number_pad_keys().front(), 4, 36);
  EXPECT_EQ(surface_.at(place.x, place.y), kBlack);
  EXPECT_FALSE(label_bounds(touch_rect(number_pad_keys().front())).empty());
  EXPECT_EQ(cairo_status(surface_.cr()), CAIRO_STATUS_SUCCESS);
}

TEST_F(KeyboardDrawingTest, DamagedPicturesAreLeftOut) {
  const std::string good = read_file_text(folder_.file("images/Key2x.png"));
  // Makes sure that the half kept below still begins as a PNG file does and breaks off later.
  ASSERT_GT(good.size(), 40U);
  write_file_text(folder_.file("images/Key.png"), "not a picture");
  write_file_text(folder_.file("images/Key2x.png"), good.substr(0, good.size() / 2));
  write_file_text(folder_.file("images/Key7x.png"), "");
  draw_full();
  EXPECT_EQ(cairo_status(surface_.cr()), CAIRO_STATUS_SUCCESS);
  // One key for each damaged file: "1" uses Key.png, "Caps Lock" Key2x.png and the space bar
  // Key7x.png.
  for (const char* typed : {"1", "Caps Lock", " "}) {
    const KeyboardKey& key = key_typing(full_keyboard_keys(), typed);
    const PicturePlace place = place_of(key, 2, 22);
    EXPECT_EQ(surface_.at(place.x, place.y), kBlack) << typed;
    EXPECT_FALSE(label_bounds(touch_rect(key)).empty()) << typed;
  }
  // Key125pct.png is intact and must still be drawn, so a damaged picture does not stop the
  // others.
  const PicturePlace shift = place_of(key_typing(full_keyboard_keys(), "Shift"), 2, 22);
  EXPECT_EQ(surface_.at(shift.x, shift.y), kPictures[1].colour);
}

class KeyboardWindowDrawingTest : public KeyboardDrawingTest {
 protected:
  void SetUp() override {
    if (!init_test_display()) GTEST_SKIP() << "no display";
    KeyboardDrawingTest::SetUp();
  }
};

TEST_F(KeyboardWindowDrawingTest, WithoutAContextTheKeyboardDrawsOnTheWidgetOverDarkGreen) {
  RedrawProbe probe;
  draw_number_pad(probe.widget(), nullptr, kKeyboardArea);
  // Waits until the display server has carried out the drawing; otherwise the copy below could
  // miss it.
  gdk_flush();
  GdkPixbuf* shot =
      gdk_pixbuf_get_from_drawable(nullptr, gtk_widget_get_window(probe.widget()), nullptr, 0, 0, 0, 0, 640, 480);
  ASSERT_NE(shot, nullptr);
  const auto pixel = [&](int x, int y) {
    // Rows may be padded and pixels may have an alpha byte, so the offset uses the pixbuf's own
    // row stride and channel count.
    const guchar* p =
        gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) + x * gdk_pixbuf_get_n_channels(shot);
    return Pixel{p[0], p[1], p[2]};
  };
  const PicturePlace place = place_of(number_pad_keys().front(), 4, 36);
  // Compared with a tolerance, since colours read back from a screen may have been rounded to its
  // depth.
  EXPECT_TRUE(near(pixel(place.x, place.y), kPictures[4].colour)) << pixel(place.x, place.y);
  EXPECT_TRUE(near(pixel(kKeyboardArea.x + 2, kKeyboardArea.y + 2), (Pixel{9, 100, 33})))
      << pixel(kKeyboardArea.x + 2, kKeyboardArea.y + 2);
  // The copy was newly made for this test, which owns the reference.
  g_object_unref(shot);
}

}  // namespace
}  // namespace Gui::test
