/*
 * Builds a popup around the text and posts it in one chain.
 */
#include "gui/sections/core/message_popup.h"

#include "packets/gui_popup.h"

namespace Gui {

void post_message_popup(TextArg text) {
  Popup popup;
  popup.set_text(text).post();
}

}  // namespace Gui
