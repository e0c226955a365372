// Typing on the full keyboard: a fresh text starts with a capital, Shift
// lasts one key, Caps Lock until it is pressed again, the first key may
// replace the text, and a full text takes no more characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "gui/keyboard/keyboard_test_support.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Draws the full keyboard, sends presses to its keys and compares the resulting text, the pixels
// or the area queued for a redraw. A draw has to come before the presses, because it places the
// touch rectangles and arms the first capital. Shift and Caps Lock live in keyboard_state(), which
// draws and presses share, so what a key types depends on the calls before it; the two table tests
// reset that state before each row. The redraw tests add a widget and are skipped where there is
// no display.
class FullKeyboardTest : public KeyboardTest {
 protected:
  // The pixels under the key's touch rectangle.
  std::string pixels_of(const KeyboardKey& key) const {
    std::string pixels;
    for (int y = key.hit_y; y < key.hit_y + key.hit_h; ++y) {
      // The space keeps neighbouring values apart: without it 1, 23 and 12, 3 would both read
      // "123".
      for (int x = key.hit_x; x < key.hit_x + key.hit_w; ++x) pixels += std::to_string(surface_.raw(x, y)) + " ";
    }
    return pixels;
  }
};

struct TypingCase {
  const char* name;
  int caps_lock;  // before the keyboard is drawn for the new setting
  std::string text;
  // The list does not own its labels' array. Rows must be built in place with braces, as below, so
  // that the array lives as long as the table.
  std::initializer_list<const char*> keys;
  uint32_t max_len;
  bool replace;
  std::string expected;
};

TEST_F(FullKeyboardTest, TypesByShiftAndCapsLock) {
  // Two rows traced: "\xC3\xBC" is one character but two bytes, so under a limit of 3 the "A"
  // still fits and the "b" is refused. With replace, "Back" counts as the first key: "Old" becomes
  // "Ol", and the "x" is then appended instead of replacing it.
  const TypingCase cases[] = {
      {"fresh text: a capital, then small letters", 0, "", {"a", "a"}, kNoLimit, false, "Aa"},
      {"fresh text with Caps Lock on: capitals", 1, "", {"a", "b"}, kNoLimit, false, "AB"},
      {"Shift for one key", 0, "", {"a", "Shift", "b", "c"}, kNoLimit, false, "ABc"},
      {"Shift twice: small letters", 0, "", {"Shift", "a"}, kNoLimit, false, "a"},
      {"with Caps Lock on, Shift makes one small letter", 1, "", {"a", "Shift", "b", "c"}, kNoLimit, false, "AbC"},
      {"Caps Lock until pressed again", 0, "", {"Caps Lock", "a", "b", "Caps Lock", "c"}, kNoLimit, false, "ABc"},
      {"Caps Lock drops a pending Shift", 0, "", {"Shift", "Shift", "Caps Lock", "a"}, kNoLimit, false, "A"},
      {"a digit uses up the capital", 0, "", {"1", "a"}, kNoLimit, false, "1a"},
      {"space, comma, full stop and dash", 0, "", {"x", " ", ",", ".", "-"}, kNoLimit, false, "X ,.-"},
      {"Back on one letter: the next is a capital again", 0, "", {"a", "Back", "b", "c"}, kNoLimit, false, "Bc"},
      {"the first key replaces the text", 0, "Old name", {"n", "e", "w"}, kNoLimit, true, "New"},
      {"without replace the text grows", 0, "Old", {"x"}, kNoLimit, false, "OldX"},
      {"Back with replace shortens the text", 0, "Old", {"Back", "x"}, kNoLimit, true, "OlX"},
      {"a full text takes no more", 0, "abc", {"d", "e"}, 3, false, "abc"},
      {"the limit counts bytes",
       0,
       "\xC3\xBC",
       {"a", "b"},
       3,
       false,
       "\xC3\xBC"
       "A"},
      {"replace empties a full text first", 0, "abc", {"d", "e"}, 3, true, "De"},
      {"a limit of 0 takes nothing", 0, "", {"a"}, 0, false, ""},
  };
  for (const TypingCase& c : cases) {
    // The rows draw for the same setting, and such a redraw does not arm Shift again, so without
    // this reset a row would inherit the state the last one left.
    keyboard_state() = {};
    // Set before the draw, which arms the capital. Shift inverts Caps Lock, so a Shift left
    // pending here would make the first letter small, and "AB" would come out as "aB".
    keyboard_state().caps_lock = c.caps_lock;
    draw_full();
    EXPECT_EQ(type_full(c.text, c.keys, c.max_len, c.replace), c.expected) << c.name;
  }
}

TEST_F(FullKeyboardTest, ShiftIsReArmedOnlyForANewWidgetOrSetting) {
  draw_full(7);
  EXPECT_EQ(type_full("", {"a"}), "A");
  draw_full(7);  // redrawn for the same setting
  // Starting from an empty text is not enough for a capital: the "A" above used up Shift and the
  // redraw for 7 left it off.
  EXPECT_EQ(type_full("", {"a"}), "a");
  draw_full(8);
  EXPECT_EQ(type_full("", {"a"}), "A");
  // The selection window's opening call, which has nothing to draw on.
  draw_full_keyboard(nullptr, -1, nullptr, nullptr);
  // Setting 8 was the last one drawn before the call with -1, so the capital below shows that this
  // call makes 8 count as new again.
  draw_full(8);
  EXPECT_EQ(type_full("", {"a"}), "A");
}

TEST_F(FullKeyboardTest, TheLettersShowCapitalsWhileTheyAreOn) {
  const auto drawn_keys = [&] {
    // Cleared so that the smooth edges of the new labels do not blend with those of the previous
    // draw.
    surface_.fill({0, 0, 0});
    draw_full();
    return std::pair{pixels_of(key_typing(full_keyboard_keys(), "a")),
                     pixels_of(key_typing(full_keyboard_keys(), "1"))};
  };
  const auto capitals = drawn_keys();
  // Typed for its side effect: the letter uses up the pending Shift, so the next draw shows small
  // letters.
  type_full("", {"a"});
  const auto small = drawn_keys();
  EXPECT_NE(small.first, capitals.first);
  // The digit has one label for both states, so its pixels must not change.
  EXPECT_EQ(small.second, capitals.second);
  type_full("", {"Shift"});
  EXPECT_EQ(drawn_keys(), capitals);
}

TEST_F(FullKeyboardTest, PressesOutsideEveryKeyDoNothing) {
  draw_full();
  std::string text = "abc";
  // The points lie above the keys, right of "Back", left of "q" (which starts at x = 23) and below
  // the last row. Replace is on, so one accepted key would wipe "abc".
  for (const GdkEventButton& event : {press_at(0, 0), press_at(600, 200), press_at(20, 240), press_at(300, 470)}) {
    press_full_keyboard(nullptr, &event, text, kNoLimit, true);
  }
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(keyboard_state().shift, 1);
}

TEST_F(FullKeyboardTest, APressOnTheEdgeOfTwoKeysGoesToTheLeftOne) {
  draw_full();
  const KeyboardKey& q = key_typing(full_keyboard_keys(), "q");
  const KeyboardKey& w = key_typing(full_keyboard_keys(), "w");
  // The edge belongs to both rectangles: "q" spans x = 23 to 71 with its right edge counted in,
  // and "w" starts at 71. So x = 71 types "Q" and x = 72 types "w", small because the first press
  // used up Shift.
  ASSERT_EQ(q.hit_x + q.hit_w, w.hit_x);
  std::string text;
  const GdkEventButton edge = press_at(w.hit_x, w.hit_y + 10);
  press_full_keyboard(nullptr, &edge, text, kNoLimit, false);
  const GdkEventButton inside = press_at(w.hit_x + 1, w.hit_y + 10);
  press_full_keyboard(nullptr, &inside, text, kNoLimit, false);
  EXPECT_EQ(text, "Qw");
}

class FullKeyboardRedrawTest : public KeyboardTest {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and the test body is not run, so probe_ may stay null.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    KeyboardTest::SetUp();
    probe_ = std::make_unique<RedrawProbe>();
  }

  // A pointer, because the probe's widget can be made only after the display has been initialised.
  std::unique_ptr<RedrawProbe> probe_;
};

struct RedrawCase {
  const char* name;
  int caps_lock;
  std::string text;
  const char* key;
  uint32_t max_len;
  // True expects the whole 640 x 480 widget to be queued, false nothing at all.
  bool redrawn;
};

TEST_F(FullKeyboardRedrawTest, TheWholeWidgetIsRedrawnWhenTheLabelsMayChange) {
  // Rows that expect no redraw leave the labels as they are: with Caps Lock on there is no pending
  // Shift to use up, and "c" is refused by the full text "ab", so Shift stays pending.
  const RedrawCase cases[] = {
      {"Shift", 0, "", "Shift", kNoLimit, true},
      {"Caps Lock", 0, "", "Caps Lock", kNoLimit, true},
      {"the key that uses up Shift", 0, "", "a", kNoLimit, true},
      {"a key without Shift", 1, "", "a", kNoLimit, false},
      {"a full text", 0, "ab", "c", 2, false},
      {"Back that empties the text", 1, "x", "Back", kNoLimit, true},
      {"Back that leaves a text", 1, "xy", "Back", kNoLimit, false},
  };
  GtkWidget* widget = probe_->widget();
  for (const RedrawCase& c : cases) {
    keyboard_state() = {};
    keyboard_state().caps_lock = c.caps_lock;
    draw_full_keyboard(widget, 1, surface_.cr(), &kKeyboardArea);
    // Throws away what was queued before the press, so that the second call reports the press
    // alone.
    probe_->take_area();
    std::string text = c.text;
    const GdkEventButton event = press_on(key_typing(full_keyboard_keys(), c.key));
    press_full_keyboard(widget, &event, text, c.max_len, false);
    const Rect queued = probe_->take_area();
    EXPECT_EQ(queued, (c.redrawn ? Rect{0, 0, 640, 480} : Rect{})) << c.name;
  }
}

}  // namespace
}  // namespace Gui::test
