// The drawn keyboards of the touch screen: a full keyboard of 44 keys with
// Shift and Caps Lock, a number pad of 15 keys and a digit pad of 12 keys,
// and the edits their keys and the keys of a physical keyboard make on a
// text owned by the caller. The key tables and the Shift and Caps Lock
// state are process-wide. GTK thread only.
//
// Texts are edited in place; max_len is the longest text in bytes (an int
// limit of -1 passes as 0xFFFFFFFF: no limit). replace is true for the first
// key of an edit: a character key then replaces the text. Rectangles and
// press points are in the widget's coordinates. A keyboard must have been
// drawn before its presses can hit a key.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gui/widgets/rect.h"

typedef struct _cairo cairo_t;
typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventKey GdkEventKey;

namespace Gui {

struct KeyboardKey {
  int32_t row = 0;              // 0 at the top
  int32_t column = 0;           // within the row; placement follows table order
  int32_t kind = 0;             // picture and width, 0..6 (key_width)
  const char* typed = nullptr;  // text added, or the function: "Back", "Shift", "Caps Lock", "C"
  const char* typed_shifted = nullptr;
  const char* label = nullptr;
  const char* label_shifted = nullptr;
  float label_scale = 1.0F;  // label size is (int)(label_scale * 16)
  // The touch rectangle, written by the last drawing of the table.
  int32_t hit_x = 0;
  int32_t hit_y = 0;
  int32_t hit_w = 0;
  int32_t hit_h = 0;
};

// The key tables in drawing order.
std::span<const KeyboardKey> full_keyboard_keys();
std::span<const KeyboardKey> number_pad_keys();
std::span<const KeyboardKey> digit_pad_keys();

// Width in pixels of a key of the kind, 0 for a kind outside 0..6.
int key_width(int kind);

struct KeyboardState {
  int caps_lock = 0;
  int shift = 0;
  // Where the full keyboard was last drawn; a different widget or setting
  // starts a fresh text with a capital.
  const GtkWidget* widget = nullptr;
  int setting_id = -1;
};

// The shared Shift and Caps Lock state.
KeyboardState& keyboard_state();
// Exactly one of Caps Lock and Shift is on.
bool keyboard_capitals_on();

// Drawing: with a null cr the keyboard draws on the widget's window (over a
// dark green fill of its area). A null rect (full keyboard only) is the
// widget's size at 0, 0. The full keyboard re-arms Shift for a new widget or
// setting id even when it has nothing to draw on; the pads clear Shift and
// Caps Lock.
void draw_full_keyboard(GtkWidget* widget, int setting_id, cairo_t* cr, const Rect* rect);
void draw_number_pad(GtkWidget* widget, cairo_t* cr, const Rect& rect);
void draw_digit_pad(GtkWidget* widget, cairo_t* cr, const Rect& rect);
// One key of the kind centred at (centre_x, centre_y) with its label in
// white, size 16.
void draw_key(int kind, cairo_t* cr, int centre_x, int centre_y, const char* label);

// Presses on the drawn keys. The full keyboard queues a redraw of the widget
// (which may be null) when its labels change; the pads never redraw.
void press_full_keyboard(GtkWidget* widget, const GdkEventButton* event, std::string& text, uint32_t max_len,
                         bool replace);
void press_number_pad(const GdkEventButton* event, std::string& text, uint32_t max_len, bool replace);
void press_digit_pad(const GdkEventButton* event, std::string& text, uint32_t max_len, bool replace);

// A key of a physical keyboard: Backspace and the characters a full
// keyboard can type are used (true); Return, keypad Enter and keys without
// text are left to the caller (false). Queues a redraw of the widget.
bool keyboard_key_typed(GtkWidget* widget, const GdkEventKey* event, std::string& text, uint32_t max_len, bool replace);

}  // namespace Gui
