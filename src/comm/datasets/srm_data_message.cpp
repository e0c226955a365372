#include "comm/datasets/srm_data_message.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "util/entry_at.h"

bool build_srm_data(const SrmSequenceInput& in, veltrin::protobuf::SrmData& out) {
  const int entries = std::min(in.highest_index + 1, kDataSetMaxModules);
  int64_t stamp = 0;
  for (int i = 0; i < entries; ++i) {
    const StampedRecord status = entry_at(in.status, i);
    if (status.record.held(kSrmStatusBytes)) {
      stamp = status.time_usec;
      break;
    }
  }
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_number(in.sequence);
  for (int i = 0; i < entries; ++i) {
    auto* srm = out.add_srm();
    const StampedRecord status = entry_at(in.status, i);
    if (!status.record.held(kSrmStatusBytes)) continue;
    const uint16_t speed = status.record.word16(4);
    srm->set_speed_source(bit_field(speed, 12, 4));
    const uint32_t ground = bit_field(speed, 0, 12);
    if (ground != 0) srm->set_ground_speed_x100(ground);
  }
  return true;
}
