// The field summary file: "[Field Summary]", its format and revision, the
// configuration header and, after "[Data]", the summary: a SummaryData
// message in format 10, binary pass records in formats 8 and 9. Its path
// and its reading from a field's folder are FieldSummary::summary_path and
// FieldSummary::read_file; the load of a field keeps a file it cannot read
// aside (FieldSummary::load).
#pragma once

#include <string_view>

#include "SummaryData.pb.h"

struct FieldMapConfigHolder;

inline constexpr int kSummaryFileFormat = 10;
inline constexpr int kSummaryFileRevision = 0;

// The bytes of a summary file into *out: 1 when a data block was read, else
// 0 (out unchanged when no block was found, cleared when it was damaged).
// The header's configuration keys go to the holder (none: ignored).
int parse_summary_file(std::string_view bytes, bool sidedress, veltrin::protobuf::SummaryData* out,
                       FieldMapConfigHolder* header_keys);
