// Where the keyboards put their keys: every key's touch rectangle in the
// selection window's keyboard area, the first and last keys in other areas
// (integer divisions truncating toward zero), and touch rectangles that
// follow a widget placed inside its parent.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <span>
#include <string>
#include <vector>

#include "gui/keyboard/keyboard_test_support.h"
#include "gui/widgets/toolkit_settle.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Compares the touch rectangles that drawing stores in the keys with rectangles worked out
// beforehand. The first tests cover every key in the usual area, then the first and last key in
// other areas, without a widget. The widget tests place a real drawing area in nested containers
// and check how far its position shifts the keys; they need a display. Every layout check draws
// first and reads the key list afterwards, since a new draw moves the same keys.
struct KeyRect {
  const char* typed;
  Rect rect;
};

void expect_rects(std::span<const KeyboardKey> keys, const std::vector<KeyRect>& expected, const char* name) {
  // Stops the helper on a different count, which keeps the index below inside both lists.
  ASSERT_EQ(keys.size(), expected.size()) << name;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Keys are compared by position because the text is not unique: the full keyboard has "Shift"
    // twice.
    EXPECT_STREQ(keys[i].typed, expected[i].typed) << name << " key " << i;
    EXPECT_EQ(touch_rect(keys[i]), expected[i].rect) << name << " key " << i << " \"" << keys[i].typed << "\"";
  }
}

using KeyboardGeometryTest = KeyboardTest;

TEST_F(KeyboardGeometryTest, FullKeyboardKeys) {
  draw_full();
  // Keys touch without gaps and start 48 apart, so "Back", the eleventh, is at 1 + 10 * 48 = 481.
  // Wide keys push the next one on: the space bar runs from 97 to 97 + 336 = 433, where the second
  // "Shift" begins.
  expect_rects(full_keyboard_keys(),
               {
                   {"1", {1, 185, 48, 48}},   {"2", {49, 185, 48, 48}},      {"3", {97, 185, 48, 48}},
                   {"4", {145, 185, 48, 48}}, {"5", {193, 185, 48, 48}},     {"6", {241, 185, 48, 48}},
                   {"7", {289, 185, 48, 48}}, {"8", {337, 185, 48, 48}},     {"9", {385, 185, 48, 48}},
                   {"0", {433, 185, 48, 48}}, {"Back", {481, 185, 48, 48}},  {"q", {23, 233, 48, 48}},
                   {"w", {71, 233, 48, 48}},  {"e", {119, 233, 48, 48}},     {"r", {167, 233, 48, 48}},
                   {"t", {215, 233, 48, 48}}, {"y", {263, 233, 48, 48}},     {"u", {311, 233, 48, 48}},
                   {"i", {359, 233, 48, 48}}, {"o", {407, 233, 48, 48}},     {"p", {455, 233, 48, 48}},
                   {"a", {34, 281, 48, 48}},  {"s", {82, 281, 48, 48}},      {"d", {130, 281, 48, 48}},
                   {"f", {178, 281, 48, 48}}, {"g", {226, 281, 48, 48}},     {"h", {274, 281, 48, 48}},
                   {"j", {322, 281, 48, 48}}, {"k", {370, 281, 48, 48}},     {"l", {418, 281, 48, 48}},
                   {"-", {466, 281, 48, 48}}, {"Shift", {1, 329, 60, 48}},   {"z", {61, 329, 48, 48}},
                   {"x", {109, 329, 48, 48}}, {"c", {157, 329, 48, 48}},     {"v", {205, 329, 48, 48}},
                   {"b", {253, 329, 48, 48}}, {"n", {301, 329, 48, 48}},     {"m", {349, 329, 48, 48}},
                   {",", {397, 329, 48, 48}}, {".", {445, 329, 48, 48}},     {"Caps Lock", {1, 377, 96, 48}},
                   {" ", {97, 377, 336, 48}}, {"Shift", {433, 377, 96, 48}},
               },
               "full keyboard");
}

TEST_F(KeyboardGeometryTest, NumberPadKeys) {
  draw_numbers();
  // "0" takes two columns, 2 * 104 = 208, so "." starts at 61 + 208 = 269, under "3".
  expect_rects(number_pad_keys(),
               {
                   {"7", {61, 145, 104, 80}},
                   {"8", {165, 145, 104, 80}},
                   {"9", {269, 145, 104, 80}},
                   {"Back", {373, 145, 104, 80}},
                   {"4", {61, 225, 104, 80}},
                   {"5", {165, 225, 104, 80}},
                   {"6", {269, 225, 104, 80}},
                   {"-", {373, 225, 104, 80}},
                   {"1", {61, 305, 104, 80}},
                   {"2", {165, 305, 104, 80}},
                   {"3", {269, 305, 104, 80}},
                   {"00", {373, 305, 104, 80}},
                   {"0", {61, 385, 208, 80}},
                   {".", {269, 385, 104, 80}},
                   {"000", {373, 385, 104, 80}},
               },
               "number pad");
}

TEST_F(KeyboardGeometryTest, DigitPadKeys) {
  draw_digits();
  // Three columns and four rows, both 76 apart: x = 158, 234, 310 and y = 153, 229, 305, 381.
  expect_rects(digit_pad_keys(),
               {
                   {"7", {158, 153, 76, 76}},
                   {"8", {234, 153, 76, 76}},
                   {"9", {310, 153, 76, 76}},
                   {"4", {158, 229, 76, 76}},
                   {"5", {234, 229, 76, 76}},
                   {"6", {310, 229, 76, 76}},
                   {"1", {158, 305, 76, 76}},
                   {"2", {234, 305, 76, 76}},
                   {"3", {310, 305, 76, 76}},
                   {"0", {158, 381, 76, 76}},
                   {".", {234, 381, 76, 76}},
                   {"C", {310, 381, 76, 76}},
               },
               "digit pad");
}

enum class Pad { kFull, kNumber, kDigit };

// The first and last key are enough here, because the steps between the keys are checked in full
// above.
struct AreaCase {
  const char* name;
  Pad pad;
  Rect area;
  Rect first;
  Rect last;
};

TEST_F(KeyboardGeometryTest, KeysFollowTheArea) {
  // The y values show the rounding. The full keyboard is 5 * 48 = 240 high, so in a height of 235
  // it starts at 10 + (-5) / 2 = 10 - 2 = 8; rounding down would give 7. The digit pad is 4 * 76 =
  // 304 high, and in a height of 301 it starts at -3 / 2 = -1. Keys may thus begin outside their
  // area.
  const AreaCase cases[] = {
      {"full keyboard on the whole screen", Pad::kFull, {0, 0, 640, 480}, {0, 120, 48, 48}, {432, 312, 96, 48}},
      {"full keyboard in a short area", Pad::kFull, {5, 10, 538, 235}, {5, 8, 48, 48}, {437, 200, 96, 48}},
      {"number pad, one pixel to spare", Pad::kNumber, {0, 0, 538, 321}, {60, 0, 104, 80}, {372, 240, 104, 80}},
      {"number pad in a short area", Pad::kNumber, {3, 4, 500, 317}, {63, 3, 104, 80}, {375, 243, 104, 80}},
      {"digit pad, odd sizes", Pad::kDigit, {10, 20, 301, 311}, {48, 23, 76, 76}, {200, 251, 76, 76}},
      {"digit pad in a small area", Pad::kDigit, {0, 0, 221, 301}, {-1, -1, 76, 76}, {151, 227, 76, 76}},
  };
  for (const AreaCase& c : cases) {
    // Stays empty if a new Pad value gets no case below, and front() and back() must not be called
    // on an empty span.
    std::span<const KeyboardKey> keys;
    switch (c.pad) {
      case Pad::kFull:
        // No widget is passed, so the rectangles depend on the area alone.
        draw_full_keyboard(nullptr, 1, surface_.cr(), &c.area);
        keys = full_keyboard_keys();
        break;
      case Pad::kNumber:
        draw_number_pad(nullptr, surface_.cr(), c.area);
        keys = number_pad_keys();
        break;
      case Pad::kDigit:
        draw_digit_pad(nullptr, surface_.cr(), c.area);
        keys = digit_pad_keys();
        break;
    }
    EXPECT_EQ(touch_rect(keys.front()), c.first) << c.name;
    EXPECT_EQ(touch_rect(keys.back()), c.last) << c.name;
  }
}

TEST_F(KeyboardGeometryTest, KeyWidthsByKind) {
  // In the order of the kinds, 0 to 6; the pictures the drawing tests write have the same widths.
  const int widths[] = {44, 56, 92, 332, 96, 200, 72};
  for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(key_width(kind), widths[kind]) << kind;
  // Kinds just outside the range on both sides give 0.
  EXPECT_EQ(key_width(-1), 0);
  EXPECT_EQ(key_width(7), 0);
}

class KeyboardWidgetGeometryTest : public KeyboardTest {
 protected:
  void SetUp() override {
    // Real widgets cannot be made without a display, so the skip comes before the rest of the
    // set-up.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    KeyboardTest::SetUp();
  }
};

// A drawing area at `at` in a fixed container that sits at `parent_at` in
// another one, in a shown window.
class PlacedArea {
 public:
  // Builds the nesting from the inside out and shows it as a popup, which the window manager
  // neither decorates nor moves.
  PlacedArea(Point parent_at, Point at) : window_(gtk_window_new(GTK_WINDOW_POPUP)), area_(gtk_drawing_area_new()) {
    GtkWidget* outer = gtk_fixed_new();
    GtkWidget* inner = gtk_fixed_new();
    gtk_widget_set_size_request(area_, 540, 430);
    gtk_fixed_put(GTK_FIXED(inner), area_, at.x, at.y);
    gtk_fixed_put(GTK_FIXED(outer), inner, parent_at.x, parent_at.y);
    gtk_container_add(GTK_CONTAINER(window_), outer);
    gtk_widget_show_all(window_);
    // The widget has its final place once it is mapped. The iterations do not block, and their
    // number is limited so that a window that never appears cannot hang the test.
    for (int i = 0; i < 1000 && !gtk_widget_get_mapped(area_); ++i) g_main_context_iteration(nullptr, FALSE);
  }
  ~PlacedArea() {
    // Destroying the window takes the containers and the drawing area with it; the toolkit is
    // settled afterwards, before the next window is made.
    gtk_widget_destroy(window_);
    settle_toolkit();
  }
  // A copy would destroy the same window a second time.
  PlacedArea(const PlacedArea&) = delete;
  PlacedArea& operator=(const PlacedArea&) = delete;

  GtkWidget* widget() const { return area_; }

 private:
  GtkWidget* window_;
  // Belongs to the container it was put into, so it is not destroyed separately.
  GtkWidget* area_;
};

TEST_F(KeyboardWidgetGeometryTest, TouchRectanglesFollowTheWidgetInItsParent) {
  const struct {
    const char* name;
    Point parent_at;
    Point at;
    Point offset;
  } cases[] = {
      {"moved by the place in the parent", {10, 20}, {5, 7}, {5, 7}},
      {"at the parent's left edge", {10, 20}, {0, 7}, {0, 7}},
      {"not moved at the window's left edge", {0, 20}, {0, 7}, {0, 0}},
      {"not moved at the window's top edge", {10, 0}, {5, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    PlacedArea placed(c.parent_at, c.at);
    draw_full_keyboard(placed.widget(), 1, surface_.cr(), &kKeyboardArea);
    // For the first row the key moves from (1, 185) to (1 + 5, 185 + 7) = (6, 192); the parent's
    // own place is not added.
    EXPECT_EQ(touch_rect(full_keyboard_keys().front()), (Rect{1 + c.offset.x, 185 + c.offset.y, 48, 48})) << c.name;
    draw_number_pad(placed.widget(), surface_.cr(), kKeyboardArea);
    EXPECT_EQ(touch_rect(number_pad_keys().front()), (Rect{61 + c.offset.x, 145 + c.offset.y, 104, 80})) << c.name;
    draw_digit_pad(placed.widget(), surface_.cr(), kKeyboardArea);
    EXPECT_EQ(touch_rect(digit_pad_keys().front()), (Rect{158 + c.offset.x, 153 + c.offset.y, 76, 76})) << c.name;
  }
}

TEST_F(KeyboardWidgetGeometryTest, WithoutAreaTheFullKeyboardTakesTheWidget) {
  RedrawProbe probe;
  // With neither an area nor a context, the 640 x 480 widget gives the same rectangles as the
  // whole-screen row above: y is (480 - 240) / 2 = 120.
  draw_full_keyboard(probe.widget(), 1, nullptr, nullptr);
  EXPECT_EQ(touch_rect(full_keyboard_keys().front()), (Rect{0, 120, 48, 48}));
  EXPECT_EQ(touch_rect(full_keyboard_keys().back()), (Rect{432, 312, 96, 48}));
}

}  // namespace
}  // namespace Gui::test
