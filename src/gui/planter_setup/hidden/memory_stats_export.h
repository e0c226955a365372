// The export of the memory statistics dumps to the USB drive: every file
// of the dumps' folder copied into "DisplayUnit_<serial>/memstats" on the
// drive and deleted once copied. Blocks on the copies: run it off the GTK
// thread.
#pragma once

#include <cstdint>
#include <string>

namespace Gui {

// The text for the user: the first failure, else whether files were
// exported. Files that were not copied stay where they are.
std::string export_memory_stats(uint32_t serial_number);

}  // namespace Gui
