// The serial number the simulated Nimbrel module keeps in a file of its own,
// since a real module keeps the number it was given in its own memory across
// restarts of the display. The file holds the number in decimal and a line
// end, nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace Comm {

// The file the program's simulated Nimbrel module keeps its serial number in.
inline constexpr char kNbmSimSerialPath[] = "./simdata/nbm_sim_serial.txt";

// The number in the file at path; fallback when the file is missing, cut
// short, damaged or holds more than the module's three bytes.
uint32_t read_nbm_sim_serial(const std::string& path, uint32_t fallback);

// Writes the whole file under a temporary name beside it and renames it over
// path; false, with the old file kept, when any step fails.
bool write_nbm_sim_serial(const std::string& path, uint32_t serial);

}  // namespace Comm
