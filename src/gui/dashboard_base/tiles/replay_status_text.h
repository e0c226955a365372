// The text of the replay status screen, built from the GUI data: outside a
// replay a single line saying so; before the replayed data is found
// "Searching..."; then the replayed field, its crop, the active rows and
// the named seed hybrids with their rows, all from the configuration that
// came with the replayed data. Labels are translated.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <string>

namespace Gui {

class GuiDataImpl;

std::string replay_status_text(const GuiDataImpl& data);

// The set rows among the first min(num_rows, list length) of a row list,
// as ranges ("1-8, 12").
std::string row_flags_text(const google::protobuf::RepeatedField<bool>& flags, uint32_t num_rows);

}  // namespace Gui
