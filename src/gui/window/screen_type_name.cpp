/*
 * Finds a screen's run-time class through RTTI and demangles it, keeping the mangled name when
 * that fails.
 */
#include "gui/window/screen_type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "gui/screen_base/base_screen.h"

namespace Gui {

std::string screen_type_name(const BaseScreen* screen) {
  if (screen == nullptr) return "";
  const char* mangled = typeid(*screen).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // The demangler's buffer comes from malloc; freeing null does nothing.
  std::free(demangled);
  return name;
}

}  // namespace Gui
