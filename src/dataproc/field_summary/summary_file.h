// The field summary file: "[Field Summary]", its format and revision, the
// configuration header and, after "[Data]", the summary: a SummaryData
// message in format 10, binary pass records in formats 8 and 9.
#pragma once

#include <string>
#include <string_view>

#include "SummaryData.pb.h"

inline constexpr int kSummaryFileFormat = 10;
inline constexpr int kSummaryFileRevision = 0;

// "./data/<uuid>/field_summary_<year>.dat" (or sidedress_summary_...). Empty,
// with a debug line, for a uuid that is not uuid-shaped and, in a write
// mode, for a nearly full drive or a missing field folder.
std::string summary_path(const std::string& uuid, int crop_year, bool sidedress, const char* mode);

// The bytes of a summary file into *out: 1 when a data block was read, else
// 0 (out unchanged when no block was found, cleared when it was damaged).
int parse_summary_file(std::string_view bytes, bool sidedress, veltrin::protobuf::SummaryData* out);
// Reads the file of that field and crop year.
int read_summary_file(const std::string& uuid, int crop_year, bool sidedress, veltrin::protobuf::SummaryData* out);
