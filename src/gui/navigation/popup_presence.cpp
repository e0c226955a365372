/*
 * Keeps one replaceable function pointer through which lower folders ask whether a popup is shown;
 * null stands for no popup.
 */
#include "gui/navigation/popup_presence.h"

namespace Gui {

namespace {
bool (*popup_on_screen_query)() = nullptr;
}  // namespace

bool popup_on_screen() { return popup_on_screen_query != nullptr && popup_on_screen_query(); }
void set_popup_on_screen_query(bool (*query)()) { popup_on_screen_query = query; }

}  // namespace Gui
