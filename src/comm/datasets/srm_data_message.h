// SrmData of one completed sequence of the SRM status data set: per SRM
// index the speed source and ground speed of its status record.
#pragma once

#include <cstdint>
#include <span>

#include "comm/datasets/stamped_record.h"

namespace veltrin::protobuf {
class SrmData;
}

inline constexpr std::size_t kSrmStatusBytes = 6;  // through the speed word at bytes 4 and 5

struct SrmSequenceInput {
  uint32_t sequence = 0;
  int highest_index = -1;  // highest SRM index stored since the last clear
  std::span<const StampedRecord> status;  // element i for SRM i
};

// False (nothing built) when no status record is held or its stamp is 0.
bool build_srm_data(const SrmSequenceInput& in, veltrin::protobuf::SrmData& out);
