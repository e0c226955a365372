#include "gui/terravo/screen_mode.h"

#include "packets/gui_popup.h"

namespace Gui {

void ScreenMode::show_error(const std::string& text) {
  Popup popup;
  popup.set_text(text.c_str());
  popup.post();
}

}  // namespace Gui
