// The three key tables, the key widths and the shared Shift state.
#include "gui/keyboard/key_tables.h"

#include <array>

namespace Gui {

namespace {

// Indexed by key kind. Drawing adds a margin on both sides, 2 pixels on the full keyboard: the top
// row takes 11 * (44 + 4) = 528, and the bottom row 92 + 332 + 92 + 12 = 528, so both end at the
// same edge.
constexpr std::array<int, 7> kKeyboardKeyWidths = {44, 56, 92, 332, 96, 200, 72};

// A key that types and shows the same text in both cases.
constexpr KeyboardKey plain_key(int row, int column, const char* text, int kind = 0, float scale = 1.0F) {
  // The touch rectangle isn't given here and stays zero until the table is first drawn.
  return {row, column, kind, text, text, text, text, scale};
}

// The pads' keys: big labels.
constexpr KeyboardKey number_key(int row, int column, const char* text, int kind = 4, float scale = 1.6F) {
  // Kind 4 is the normal pad key; "0" passes 5 for the wide one, as 200 + 8 equals two keys of 96
  // + 8. The scale 1.6 gives a label size of 25, since 25.6 is truncated.
  return plain_key(row, column, text, kind, scale);
}
constexpr KeyboardKey digit_key(int row, int column, const char* text) { return plain_key(row, column, text, 6, 1.6F); }

// A letter: its capital while capitals are on.
constexpr KeyboardKey letter_key(int row, int column, const char* small, const char* capital) {
  // The typed text and the label change together, so a key shows what it will add.
  return {row, column, 0, small, capital, small, capital, 1.0F};
}

// One line per row of keys.
// clang-format off
std::array<KeyboardKey, 44> full_keyboard_table = {
    plain_key(0, 0, "1"), plain_key(0, 1, "2"), plain_key(0, 2, "3"), plain_key(0, 3, "4"), plain_key(0, 4, "5"),
    plain_key(0, 5, "6"), plain_key(0, 6, "7"), plain_key(0, 7, "8"), plain_key(0, 8, "9"), plain_key(0, 9, "0"),
    plain_key(0, 10, "Back", 0, 0.8F),
    letter_key(1, 0, "q", "Q"), letter_key(1, 1, "w", "W"), letter_key(1, 2, "e", "E"), letter_key(1, 3, "r", "R"),
    letter_key(1, 4, "t", "T"), letter_key(1, 5, "y", "Y"), letter_key(1, 6, "u", "U"), letter_key(1, 7, "i", "I"),
    letter_key(1, 8, "o", "O"), letter_key(1, 9, "p", "P"),
    letter_key(2, 0, "a", "A"), letter_key(2, 1, "s", "S"), letter_key(2, 2, "d", "D"), letter_key(2, 3, "f", "F"),
    letter_key(2, 4, "g", "G"), letter_key(2, 5, "h", "H"), letter_key(2, 6, "j", "J"), letter_key(2, 7, "k", "K"),
    letter_key(2, 8, "l", "L"), plain_key(2, 9, "-"),
    plain_key(3, 0, "Shift", 1, 0.8F),
    letter_key(3, 1, "z", "Z"), letter_key(3, 2, "x", "X"), letter_key(3, 3, "c", "C"), letter_key(3, 4, "v", "V"),
    letter_key(3, 5, "b", "B"), letter_key(3, 6, "n", "N"), letter_key(3, 7, "m", "M"), plain_key(3, 8, ","),
    plain_key(3, 9, "."),
    plain_key(4, 0, "Caps Lock", 2, 0.8F), {4, 1, 3, " ", " ", "Space", "Space", 0.8F},
    plain_key(4, 2, "Shift", 2, 0.8F),
};

// "Back" is recognised by its typed text, so changing that string turns it into a character key.
// "00" and "000" add several characters in one press.
std::array<KeyboardKey, 15> number_pad_table = {
    number_key(0, 0, "7"), number_key(0, 1, "8"), number_key(0, 2, "9"), number_key(0, 3, "Back", 4, 1.3F),
    number_key(1, 0, "4"), number_key(1, 1, "5"), number_key(1, 2, "6"), number_key(1, 3, "-"),
    number_key(2, 0, "1"), number_key(2, 1, "2"), number_key(2, 2, "3"), number_key(2, 3, "00"),
    number_key(3, 0, "0", 5), number_key(3, 1, "."), number_key(3, 2, "000"),
};

// "C" is matched by its text too and empties the edit.
std::array<KeyboardKey, 12> digit_pad_table = {
    digit_key(0, 0, "7"), digit_key(0, 1, "8"), digit_key(0, 2, "9"),
    digit_key(1, 0, "4"), digit_key(1, 1, "5"), digit_key(1, 2, "6"),
    digit_key(2, 0, "1"), digit_key(2, 1, "2"), digit_key(2, 2, "3"),
    digit_key(3, 0, "0"), digit_key(3, 1, "."), digit_key(3, 2, "C"),
};
// clang-format on

KeyboardState shared_keyboard_state;

}  // namespace

// Read-only views of the same arrays that drawing writes to, so a press sees the rectangles of the
// latest drawing.
std::span<const KeyboardKey> full_keyboard_keys() { return full_keyboard_table; }
std::span<const KeyboardKey> number_pad_keys() { return number_pad_table; }
std::span<const KeyboardKey> digit_pad_keys() { return digit_pad_table; }

// The range check keeps a bad kind from indexing past the table.
int key_width(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kKeyboardKeyWidths.size())) return 0;
  return kKeyboardKeyWidths[static_cast<std::size_t>(kind)];
}

KeyboardState& keyboard_state() { return shared_keyboard_state; }

// Exclusive or: Shift gives a capital with Caps Lock off and a small letter with it on. Only the
// value 1 counts as on.
bool keyboard_capitals_on() { return (shared_keyboard_state.caps_lock == 1) != (shared_keyboard_state.shift == 1); }

namespace keyboard {

// Writable views, used by drawing to store the touch rectangles.
std::span<KeyboardKey> full_keys() { return full_keyboard_table; }
std::span<KeyboardKey> number_keys() { return number_pad_table; }
std::span<KeyboardKey> digit_keys() { return digit_pad_table; }

}  // namespace keyboard

}  // namespace Gui
