// The class name of a screen object, for the window trace.
#pragma once

#include <string>

namespace Gui {

class BaseScreen;

// "" for none.
std::string screen_type_name(const BaseScreen* screen);

}  // namespace Gui
