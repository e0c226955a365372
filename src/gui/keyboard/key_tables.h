// The writable key tables behind on_screen_keyboard.h: drawing stores each
// key's touch rectangle, pressing reads it.
#pragma once

#include <span>

#include "gui/keyboard/on_screen_keyboard.h"

namespace Gui::keyboard {

std::span<KeyboardKey> full_keys();
std::span<KeyboardKey> number_keys();
std::span<KeyboardKey> digit_keys();

}  // namespace Gui::keyboard
