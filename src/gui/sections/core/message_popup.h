// A popup carrying a message alone, with its one "OK" button; posted
// without waiting. Any thread.
#pragma once

#include "i18n/text_arg.h"

namespace Gui {

void post_message_popup(TextArg text);

}  // namespace Gui
