// Keys of a physical keyboard: the characters the full keyboard can type
// are added, others dropped; Return and keypad Enter are left to the
// caller; every key asks for a redraw.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/keyboard/keyboard_test_support.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// The event borrows `string` without copying it, so the caller's text must outlive the event; the
// tests pass literals. GDK's field is not const, hence the cast. The length counts bytes without
// the terminator: the two-byte "\xC3\xA9" gives 2.
GdkEventKey key_event(unsigned keyval, const char* string) {
  GdkEventKey event{};
  event.type = GDK_KEY_PRESS;
  event.keyval = keyval;
  event.string = const_cast<char*>(string);
  event.length = static_cast<gint>(std::char_traits<char>::length(string));
  return event;
}

// `used` is the expected return value of keyboard_key_typed: false means the key is left to the
// caller, and then the text stays as it was even with `replace`.
struct PhysicalKeyCase {
  const char* name;
  unsigned keyval;
  const char* string;
  std::string text;
  uint32_t max_len;
  bool replace;
  bool used;
  std::string expected;
};

using PhysicalKeysTest = KeyboardTest;

// `used` and a changed text are separate results: "*" adds nothing yet counts as used, and with
// `replace` it still empties "old". The limit cuts within one event's string: "x" with limit 2
// takes the "a" of "abc" and drops the rest.
TEST_F(PhysicalKeysTest, AddsOnlyTheFullKeyboardsCharacters) {
  const PhysicalKeyCase cases[] = {
      {"a small letter", GDK_a, "a", "x", kNoLimit, false, true, "xa"},
      {"a capital as typed", GDK_A, "A", "x", kNoLimit, false, true, "xA"},
      {"digits, signs and space", GDK_9, "9-., ", "", kNoLimit, false, true, "9-., "},
      {"\"*\" adds nothing but is used", GDK_asterisk, "*", "x", kNoLimit, false, true, "x"},
      {"other characters of the string are dropped", GDK_a, "a*b/c", "", kNoLimit, false, true, "abc"},
      {"non-ASCII is dropped whole", GDK_eacute, "\xC3\xA9", "x", kNoLimit, false, true, "x"},
      {"up to the limit", GDK_a, "abc", "x", 2, false, true, "xa"},
      {"a full text takes nothing", GDK_a, "a", "xy", 2, false, true, "xy"},
      {"the first key replaces the text", GDK_n, "n", "old", kNoLimit, true, true, "n"},
      {"replace empties the text even for a dropped key", GDK_asterisk, "*", "old", kNoLimit, true, true, ""},
      {"Return is left to the caller", GDK_Return, "\r", "old", kNoLimit, true, false, "old"},
      {"keypad Enter is left to the caller", GDK_KP_Enter, "\r", "old", kNoLimit, true, false, "old"},
      {"a key without text is left to the caller", GDK_Shift_L, "", "old", kNoLimit, true, false, "old"},
      {"Backspace", GDK_BackSpace, "\b", "old", kNoLimit, true, true, "ol"},
  };
  for (const PhysicalKeyCase& c : cases) {
    // The call edits the text in place, so each case works on a copy of its const row.
    std::string text = c.text;
    const GdkEventKey event = key_event(c.keyval, c.string);
    EXPECT_EQ(keyboard_key_typed(nullptr, &event, text, c.max_len, c.replace), c.used) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

// The zeroed event has a null string and length 0, unlike the Shift_L case above, whose string is
// empty but not null.
TEST_F(PhysicalKeysTest, AKeyWithoutStringIsLeftToTheCaller) {
  GdkEventKey event{};
  event.type = GDK_KEY_PRESS;
  event.keyval = GDK_Control_L;
  std::string text = "old";
  EXPECT_FALSE(keyboard_key_typed(nullptr, &event, text, kNoLimit, true));
  EXPECT_EQ(text, "old");
}

// The star goes first because the letter clears Shift; in the other order the star would be tested
// with Shift already 0.
TEST_F(PhysicalKeysTest, OnlyAnAddedCharacterUsesUpShift) {
  std::string text;
  keyboard_state().shift = 1;
  const GdkEventKey star = key_event(GDK_asterisk, "*");
  keyboard_key_typed(nullptr, &star, text, kNoLimit, false);
  EXPECT_EQ(keyboard_state().shift, 1);
  const GdkEventKey letter = key_event(GDK_a, "a");
  keyboard_key_typed(nullptr, &letter, text, kNoLimit, false);
  EXPECT_EQ(keyboard_state().shift, 0);
}

TEST_F(PhysicalKeysTest, EveryKeyAsksForARedraw) {
  // The probe supplies a real widget for the redraw request, which needs a display; the other
  // tests pass null instead.
  if (!init_test_display()) GTEST_SKIP() << "no display";
  RedrawProbe probe;
  // Return and Shift_L are among the events although they are left to the caller, so the redraw
  // must not depend on the return value.
  for (const GdkEventKey& event : {key_event(GDK_a, "a"), key_event(GDK_Return, "\r"), key_event(GDK_Shift_L, ""),
                                   key_event(GDK_BackSpace, "\b")}) {
    std::string text = "x";
    keyboard_key_typed(probe.widget(), &event, text, kNoLimit, false);
    EXPECT_EQ(probe.take_area(), (Rect{0, 0, 640, 480})) << event.keyval;
  }
}

}  // namespace
}  // namespace Gui::test
