// The data files that an interrupted opening of the field-map writer left
// behind: header temporaries, and data files without a whole header (left
// by a kill or a full drive while older software wrote the header in place).
#pragma once

#include <string>

namespace veltrin::subscriber {

// A data file's header is written to its name with this suffix first.
inline constexpr char kHeaderTemporarySuffix[] = ".header";

// Removes them from the field folders below data_folder, each with a debug
// line; run at start-up, before the writer opens any file.
void remove_unfinished_data_files(const std::string& data_folder);

}  // namespace veltrin::subscriber
