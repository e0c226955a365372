// The edits of the drawn keys and of a physical keyboard on the caller's
// text. "Back" and Backspace remove a whole UTF-8 character.
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cstring>
#include <string_view>

#include "gui/keyboard/key_tables.h"
#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

// The first key in table order whose touch rectangle holds the press,
// edges included.
const KeyboardKey* touched_key(std::span<const KeyboardKey> keys, const GdkEventButton* event) {
  for (const KeyboardKey& key : keys) {
    if (event->x >= key.hit_x && event->x <= key.hit_x + key.hit_w && event->y >= key.hit_y &&
        event->y <= key.hit_y + key.hit_h) {
      return &key;
    }
  }
  return nullptr;
}

void queue_keyboard_redraw(GtkWidget* widget) {
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

int toggled_flag(int flag) { return flag == 0 ? 1 : 0; }

// Shift for a fresh text: a capital first, with Caps Lock on or off.
void arm_shift_for_fresh_text() { keyboard_state().shift = keyboard_state().caps_lock == 0 ? 1 : 0; }

// The characters the full keyboard can type.
bool typed_by_full_keyboard(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == ',' ||
         c == '-' || c == ' ';
}

}  // namespace

void press_full_keyboard(GtkWidget* widget, const GdkEventButton* event, std::string& text, uint32_t max_len,
                         bool replace) {
  const KeyboardKey* key = touched_key(full_keyboard_keys(), event);
  if (key == nullptr) return;
  KeyboardState& state = keyboard_state();
  const std::string_view typed = key->typed;
  if (typed == "Back") {
    remove_last_char(text);
    if (text.empty()) {
      arm_shift_for_fresh_text();
      queue_keyboard_redraw(widget);
    }
    return;
  }
  if (typed == "Shift") {
    state.shift = toggled_flag(state.shift);
    queue_keyboard_redraw(widget);
    return;
  }
  if (typed == "Caps Lock") {
    state.caps_lock = toggled_flag(state.caps_lock);
    state.shift = 0;
    queue_keyboard_redraw(widget);
    return;
  }
  if (replace) text.clear();
  if (text.size() >= max_len) return;
  text += keyboard_capitals_on() ? key->typed_shifted : key->typed;
  if (state.shift == 1) {
    // The labels go back to small letters.
    state.shift = 0;
    queue_keyboard_redraw(widget);
  }
}

void press_number_pad(const GdkEventButton* event, std::string& text, uint32_t max_len, bool replace) {
  const KeyboardKey* key = touched_key(number_pad_keys(), event);
  if (key == nullptr) return;
  if (std::strcmp(key->typed, "Back") == 0) {
    remove_last_char(text);
    return;
  }
  if (replace) text.clear();
  if (text.size() < max_len) text += key->typed;
  // "00" and "000" are cut to the limit.
  if (text.size() > max_len) text.resize(max_len);
}

void press_digit_pad(const GdkEventButton* event, std::string& text, uint32_t max_len, bool replace) {
  const KeyboardKey* key = touched_key(digit_pad_keys(), event);
  if (key == nullptr) return;
  if (replace) text.clear();
  if (std::strcmp(key->typed, "C") == 0) {
    text.clear();
  } else if (text.size() < max_len) {
    text += key->typed;
  }
}

bool keyboard_key_typed(GtkWidget* widget, const GdkEventKey* event, std::string& text, uint32_t max_len,
                        bool replace) {
  queue_keyboard_redraw(widget);
  if (event->keyval == GDK_BackSpace) {
    remove_last_char(text);
    return true;
  }
  if (event->keyval == GDK_Return || event->keyval == GDK_KP_Enter) return false;
  if (event->string == nullptr || event->string[0] == '\0') return false;
  if (replace) text.clear();
  for (const char* c = event->string; *c != '\0'; ++c) {
    if (!typed_by_full_keyboard(*c) || text.size() >= max_len) continue;
    text += *c;
    keyboard_state().shift = 0;
  }
  return true;
}

}  // namespace Gui
