// "Back" on the full keyboard and the number pad, and Backspace on a
// physical keyboard, remove one whole UTF-8 character, so that the text
// stays valid UTF-8.
#include <gdk/gdkkeysyms.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/keyboard/keyboard_test_support.h"

namespace Gui::test {
namespace {

using KeyboardBackTest = KeyboardTest;

// Runs three ways of deleting through the same list of texts, one step per press. The keys are
// drawn first, because the presses are aimed at the touch rectangles that drawing gives them. From
// "M\xC3\xBC" one press must take both bytes of the last character and leave "M".
TEST_F(KeyboardBackTest, RemovesOneWholeCharacterAtATime) {
  draw_full();
  draw_numbers();
  const GdkEventButton full_back = press_on(key_typing(full_keyboard_keys(), "Back"));
  const GdkEventButton pad_back = press_on(key_typing(number_pad_keys(), "Back"));
  GdkEventKey backspace{};
  backspace.type = GDK_KEY_PRESS;
  backspace.keyval = GDK_BackSpace;
  const struct {
    const char* name;
    std::function<void(std::string&)> back;
  } editors[] = {
      {"full keyboard", [&](std::string& text) { press_full_keyboard(nullptr, &full_back, text, kNoLimit, false); }},
      {"number pad", [&](std::string& text) { press_number_pad(&pad_back, text, kNoLimit, false); }},
      {"Backspace", [&](std::string& text) { EXPECT_TRUE(keyboard_key_typed(nullptr, &backspace, text, 4, true)); }},
  };
  // The last text is there twice to check that deleting from an empty text leaves it empty.
  const std::vector<std::string> steps = {
      "M\xC3\xBCller", "M\xC3\xBClle", "M\xC3\xBCll", "M\xC3\xBCl", "M\xC3\xBC", "M", "", ""};
  for (const auto& editor : editors) {
    std::string text = steps.front();
    for (std::size_t i = 1; i < steps.size(); ++i) {
      editor.back(text);
      EXPECT_EQ(text, steps[i]) << editor.name << " step " << i;
      EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) << editor.name;
    }
    // Characters of two, three and four bytes, each of which must go in one press.
    for (const char* alone : {"\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x8C\xBD"}) {  // ü, the euro sign, a maize ear
      text = alone;
      editor.back(text);
      EXPECT_EQ(text, "") << editor.name << " " << alone;
    }
  }
}

TEST_F(KeyboardBackTest, EmptyingTheTextWithBackStartsACapitalAgain) {
  draw_full();
  // The text runs "A", "Ab", "A", "", "C"; had the emptied text not armed Shift again, the last
  // key would give "c".
  EXPECT_EQ(type_full("", {"a", "b", "Back", "Back", "c"}), "C");
  // There is no new draw, and "C" used up Shift, so this capital can come only from emptying the
  // text.
  EXPECT_EQ(type_full("\xC3\xBC", {"Back", "d"}), "D");
}

}  // namespace
}  // namespace Gui::test
