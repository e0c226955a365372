// The text of the replay status screen, built from the GUI data: outside a
// replay a single line saying so; before the replayed data is found
// "Searching..."; then the replayed field, its crop, the active rows and
// the named seed hybrids with their rows, all from the configuration that
// came with the replayed data. Labels are translated.
#pragma once

#include <string>

namespace Gui {

class GuiDataImpl;

std::string replay_status_text(const GuiDataImpl& data);

}  // namespace Gui
