// The files of an unpacked soil-survey data set: its soil polygon
// shapefile under "/spatial". Only regular files are taken: a symbolic link
// is skipped with a log line.
#pragma once

#include <string>

#include "mapping/terravo/logging/logger.h"

namespace terravo::usda {

// The first file of folder + "/spatial" whose name holds a match of
// "soilmu_a_.*\.shp", in the order the folder lists them; empty when there
// is none.
std::string find_shape_file(const std::string& folder, ::logging::ILogger* logger);

// The attribute table of path: its folder, "/", the file name up to its
// first "." and ".dbf".
std::string dbf_path_for(const std::string& path);

}  // namespace terravo::usda
