// The demo files: the archive "Orvane_demofiles.zip" at the root of the USB
// drive is unpacked into "./simdata".
#pragma once

#include <string>

namespace Comm {

// Unpacks the archive; message receives the translated result text.
// Entries that would land outside the folder make the whole import fail.
bool data_comm_import_demo_files(std::string& message);

}  // namespace Comm
