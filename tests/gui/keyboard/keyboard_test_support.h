// What the keyboard tests share: clean Shift, Caps Lock and key pictures for
// each test, the keyboards drawn on a 640 x 480 image surface, and presses
// on a key found by its text.
#pragma once

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/keyboard/key_images.h"
#include "gui/keyboard/key_tables.h"
#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {

// The selection window's area below its edit box.
inline constexpr Rect kKeyboardArea{1, 131, 538, 348};
inline constexpr uint32_t kNoLimit = 0xFFFFFFFF;

// The first key of the table that types `typed` (or has that function).
inline const KeyboardKey& key_typing(std::span<const KeyboardKey> keys, std::string_view typed) {
  for (const KeyboardKey& key : keys) {
    if (typed == key.typed) return key;
  }
  ADD_FAILURE() << "no key types \"" << typed << "\"";
  return keys.front();
}

inline GdkEventButton press_at(double x, double y) {
  GdkEventButton event{};
  event.type = GDK_BUTTON_PRESS;
  event.button = 1;
  event.x = x;
  event.y = y;
  return event;
}

// A press in the middle of the key's touch rectangle.
inline GdkEventButton press_on(const KeyboardKey& key) {
  return press_at(key.hit_x + key.hit_w / 2.0, key.hit_y + key.hit_h / 2.0);
}

inline Rect touch_rect(const KeyboardKey& key) { return {key.hit_x, key.hit_y, key.hit_w, key.hit_h}; }

class KeyboardTest : public ::testing::Test {
 protected:
  static std::vector<KeyboardKey> copy_of(std::span<const KeyboardKey> keys) { return {keys.begin(), keys.end()}; }

  void SetUp() override {
    keyboard_state() = {};
    release_key_images();
    saved_tables_ = {copy_of(keyboard::full_keys()), copy_of(keyboard::number_keys()),
                     copy_of(keyboard::digit_keys())};
  }
  // Drawing lays the keys out where the test drew them; the next test finds
  // them where they were before.
  void TearDown() override {
    keyboard_state() = {};
    release_key_images();
    const std::span<KeyboardKey> tables[] = {keyboard::full_keys(), keyboard::number_keys(), keyboard::digit_keys()};
    for (std::size_t t = 0; t < saved_tables_.size(); ++t) {
      std::copy(saved_tables_[t].begin(), saved_tables_[t].end(), tables[t].begin());
    }
  }

  // The full keyboard drawn for a new setting: a fresh text.
  void draw_full(int setting_id = 1) { draw_full_keyboard(nullptr, setting_id, surface_.cr(), &kKeyboardArea); }
  void draw_numbers() { draw_number_pad(nullptr, surface_.cr(), kKeyboardArea); }
  void draw_digits() { draw_digit_pad(nullptr, surface_.cr(), kKeyboardArea); }

  // Presses the keys one after another, the first with `replace`, as the
  // selection window does.
  template <typename Press>
  void press_keys(std::span<const KeyboardKey> keys, std::initializer_list<const char*> typed, Press press,
                  bool replace) {
    for (const char* each : typed) {
      const GdkEventButton event = press_on(key_typing(keys, each));
      press(&event, replace);
      replace = false;
    }
  }

  std::string type_full(std::string text, std::initializer_list<const char*> keys, uint32_t max_len = kNoLimit,
                        bool replace = false) {
    press_keys(
        full_keyboard_keys(), keys,
        [&](const GdkEventButton* event, bool first) { press_full_keyboard(nullptr, event, text, max_len, first); },
        replace);
    return text;
  }
  std::string type_numbers(std::string text, std::initializer_list<const char*> keys, uint32_t max_len = kNoLimit,
                           bool replace = false) {
    press_keys(
        number_pad_keys(), keys,
        [&](const GdkEventButton* event, bool first) { press_number_pad(event, text, max_len, first); }, replace);
    return text;
  }
  std::string type_digits(std::string text, std::initializer_list<const char*> keys, uint32_t max_len = kNoLimit,
                          bool replace = false) {
    press_keys(
        digit_pad_keys(), keys,
        [&](const GdkEventButton* event, bool first) { press_digit_pad(event, text, max_len, first); }, replace);
    return text;
  }

  ImageSurface surface_;

 private:
  std::array<std::vector<KeyboardKey>, 3> saved_tables_;
};

}  // namespace Gui::test
