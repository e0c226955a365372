// The screen object of a window as the class a test asks for. A window of
// another class fails the test that asked, by the window's number and both
// classes, through an exception the test framework reports, and leaves the
// other tests of its process running.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "gui/window/screen_type_name.h"
#include "gui/window/window_manager.h"

namespace Gui::test {

template <class Screen>
Screen& screen_of_window(int window) {
  BaseScreen* object = get_screen_object(window);
  if (auto* screen = dynamic_cast<Screen*>(object)) return *screen;
  int status = 0;
  char* asked = abi::__cxa_demangle(typeid(Screen).name(), nullptr, nullptr, &status);
  const std::string asked_name = status == 0 && asked != nullptr ? asked : typeid(Screen).name();
  std::free(asked);
  const std::string held = object != nullptr ? screen_type_name(object) : std::string("no screen");
  throw std::logic_error("window " + std::to_string(window) + " holds " + held + ", not a " + asked_name);
}

}  // namespace Gui::test
