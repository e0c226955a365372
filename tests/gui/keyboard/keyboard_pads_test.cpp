// The number pad and the digit pad: their limits, the first key replacing
// the text, the pad keys of several digits, and "C".
#include <gtest/gtest.h>

#include <string>

#include "gui/keyboard/keyboard_test_support.h"

namespace Gui::test {
namespace {

using KeyboardPadsTest = KeyboardTest;

// One row: the text before the presses, the keys tapped in order and the text they should leave.
// `replace` reaches only the first key, because press_keys clears it after each press.
struct PadCase {
  const char* name;
  std::string text;
  std::initializer_list<const char*> keys;
  uint32_t max_len;
  bool replace;
  std::string expected;
};

// A key of several digits is cut, not refused: "123" with limit 4 has room for one character, so
// "000" leaves "1230". Back uses up `replace` too: "99" becomes "9", and the "1" after it is added
// to give "91".
TEST_F(KeyboardPadsTest, NumberPadKeepsToItsLimit) {
  const PadCase cases[] = {
      {"\"000\" is cut to the limit", "123", {"000"}, 4, false, "1230"},
      {"a full text takes nothing", "1234", {"5", "000"}, 4, false, "1234"},
      {"\"00\" fits", "12", {"00"}, 4, false, "1200"},
      {"\"00\" is cut", "123", {"00"}, 4, false, "1230"},
      {"without a limit", "123", {"000"}, kNoLimit, false, "123000"},
      {"digits, sign and point", "", {"-", "7", ".", "5"}, kNoLimit, false, "-7.5"},
      {"the first key replaces the text", "99", {"4", "2"}, 4, true, "42"},
      {"replace empties a full text", "1234", {"8"}, 4, true, "8"},
      {"Back with replace shortens the text", "99", {"Back", "1"}, 4, true, "91"},
      {"a limit of 0 takes nothing", "", {"000"}, 0, false, ""},
  };
  // The pad must be drawn before the presses, which aim at the middle of the touch rectangles that
  // drawing lays out.
  draw_numbers();
  for (const PadCase& c : cases) {
    EXPECT_EQ(type_numbers(c.text, c.keys, c.max_len, c.replace), c.expected) << c.name;
  }
}

TEST_F(KeyboardPadsTest, DigitPadKeepsToItsLimitAndClears) {
  const PadCase cases[] = {
      {"digits and point", "", {"1", ".", "5"}, kNoLimit, false, "1.5"},
      {"up to the limit", "12", {"3", "4"}, 3, false, "123"},
      {"the first key replaces the text", "55", {"7"}, 3, true, "7"},
      {"\"C\" with replace", "55", {"C"}, 3, true, ""},
      {"\"C\" without replace", "55", {"C"}, 3, false, ""},
      {"typing after \"C\"", "55", {"C", "9"}, 3, false, "9"},
  };
  draw_digits();
  for (const PadCase& c : cases) {
    EXPECT_EQ(type_digits(c.text, c.keys, c.max_len, c.replace), c.expected) << c.name;
  }
}

TEST_F(KeyboardPadsTest, PadsClearShiftAndCapsLock) {
  for (bool numbers : {true, false}) {
    // Set again on each pass, so that the digit pad cannot pass on what the number pad cleared.
    keyboard_state().shift = 1;
    keyboard_state().caps_lock = 1;
    if (numbers) {
      draw_numbers();
    } else {
      draw_digits();
    }
    EXPECT_EQ(keyboard_state().shift, 0) << numbers;
    EXPECT_EQ(keyboard_state().caps_lock, 0) << numbers;
  }
}

TEST_F(KeyboardPadsTest, PressesOutsideThePadsDoNothing) {
  draw_numbers();
  draw_digits();
  std::string numbers = "12";
  std::string digits = "34";
  for (const GdkEventButton& event : {press_at(10, 300), press_at(600, 300), press_at(300, 100)}) {
    // With `replace` on and no limit, a press that hit a key would change the text, so an
    // unchanged text shows a miss.
    press_number_pad(&event, numbers, kNoLimit, true);
    press_digit_pad(&event, digits, kNoLimit, true);
  }
  EXPECT_EQ(numbers, "12");
  EXPECT_EQ(digits, "34");
}

}  // namespace
}  // namespace Gui::test
