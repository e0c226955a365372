#include "companion/display_sharing/stream_types.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "debuglog/debug_log.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"

namespace {

// The stream size of each type 0 to 116, 0 for none. A GPS record (28) is
// the DC header and the 64-byte fix.
constexpr std::array<uint32_t, 117> kStreamSizes = {
    0, 408, 48, 287, 124, 784, 3256, 44, 0, 0, 0, 72,
    16, 28, 152, 24, 32, 370, 195, 87, 0, 0, 0, 176,
    48, 24, 104, 0, 80, 0, 17, 72, 600, 184, 141, 52,
    5368, 948, 130, 24, 912, 20, 0, 0, 20, 36, 20, 64,
    80, 30, 20, 16, 30, 21, 24, 16, 20, 88, 72, 1006,
    1996, 664, 0, 232, 556, 0, 680, 23, 26, 33, 32, 28,
    21, 28, 16, 17, 40, 124, 70, 346, 801, 24, 458, 16,
    236, 26, 132, 37, 20, 20, 20, 24, 22, 26, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 26, 0, 0, 0, 0, 0, 240,
};

}  // namespace

uint32_t remote_display_packet_size(int32_t type) {
  const uint32_t size = type >= 0 && type < static_cast<int32_t>(kStreamSizes.size())
                            ? kStreamSizes[static_cast<std::size_t>(type)]
                            : 0;
  if (size == 0 && !remote_display_is_variable_type(type)) {
    debug_printf(DLOG_TS "recv packet DEFAULT, type = %d, name = %s\n", get_current_time_us(), type,
                 ThreadComm::dc_packet_type_name(type));
  }
  return size;
}

bool remote_display_is_variable_type(int32_t type) {
  using namespace ThreadComm;
  return type == DC_PACKET_TYPE_FIELD_MAP_DATA || type == DC_PACKET_TYPE_PLANTER_CONFIG_DATA ||
         type == DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA || type == DC_PACKET_TYPE_LIVE_PLANTING_DATA;
}

bool remote_display_record_is_sizable(int32_t type, std::size_t size) {
  if (remote_display_is_variable_type(type)) return size >= sizeof(int32_t) && size <= kRemoteVariableRecordLimit;
  return type >= 0 && type < static_cast<int32_t>(kStreamSizes.size()) && kStreamSizes[static_cast<std::size_t>(type)] != 0 &&
         size == kStreamSizes[static_cast<std::size_t>(type)];
}

bool dc_packet_is_shared(int32_t type) {
  using namespace ThreadComm;
  static constexpr int32_t kOwnTypes[] = {
      DC_PACKET_TYPE_SNAPSHOT,          DC_PACKET_TYPE_SNAPSHOT_1R,           DC_PACKET_TYPE_SNAPSHOT_STATUS,
      DC_PACKET_TYPE_CX_DATA,           DC_PACKET_TYPE_CX_LIVE_SEED,          DC_PACKET_TYPE_CX_READY,
      REMOTE_DATA_STATUS,               DC_PACKET_TYPE_CX_STATS,              DC_PACKET_TYPE_RAW_GPS_DATA,
      REMOTE_DATA_CONFIG_DATA,          DC_PACKET_TYPE_SRM_INSECTICIDE_STATUS, DC_PACKET_TYPE_SRM_WPRISM_DATA,
      DC_PACKET_TYPE_CAN_TESTDATA,      DC_PACKET_TYPE_CAN_STATS,             DC_PACKET_TYPE_PLANTER_CONFIG_DATA,
      DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA, DC_PACKET_TYPE_KDOSE_DIAGNOSTICS,
  };
  if (type < DC_PACKET_TYPE_NEW_SEED || type > DC_PACKET_TYPE_PERF_DATA) return false;
  if (std::find(std::begin(kOwnTypes), std::end(kOwnTypes), type) != std::end(kOwnTypes)) return false;
  return remote_display_is_variable_type(type) || kStreamSizes[static_cast<std::size_t>(type)] != 0;
}
