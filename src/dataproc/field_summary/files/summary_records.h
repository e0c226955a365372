// The binary pass records of summary files of formats 8 and 9.
#pragma once

#include <cstddef>
#include <string_view>

#include "SummaryData.pb.h"

inline constexpr std::size_t kPassRecordV8Bytes = 12984;
inline constexpr std::size_t kPassRecordV9Bytes = 13144;
inline constexpr std::size_t kSidedressPassRecordBytes = 52;

// The field's record, the last pass's, the has-last-pass flag and the pass
// count; false when the block is shorter.
bool read_pass_records(std::string_view block, int format, veltrin::protobuf::SummaryData* out);
bool read_sidedress_record(std::string_view block, veltrin::protobuf::SummaryData_PassData* field);
