// The path of a field summary file, checked for writing.
#pragma once

#include <string>

// "./data/<uuid>/field_summary_<nnnn>.dat" (or sidedress_summary_...). For
// a write mode ("wb") empty, with a debug-log line, when the data drive is
// above 95 % use or the field's folder does not exist.
std::string field_summary_file_path(const std::string& field_uuid, int number, bool sidedress, const char* mode);
