// Reads back the client, farm and field of a recorded data file from the
// "[Configuration]" block at its head (the import screens use it).
#pragma once

#include <string>

namespace ThreadComm {

struct ConfigData;

// Fills data->selected_field from the field keys of the file's
// "[Configuration]" section. Reads at most 8192 lines, each in pieces of at
// most 4095 bytes (a longer line goes on as the next line). message (may
// be null) gets the operator's text. 1 when the file was read, 0 when it
// could not be opened.
int read_fieldmap_config(ConfigData* data, const std::string& path, std::string* message);

}  // namespace ThreadComm
