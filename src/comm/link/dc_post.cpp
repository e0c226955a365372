// DC packet posting with the display-sharing rule.
#include "comm/link/dc_post.h"

#include <algorithm>
#include <new>

#include "companion/remote_display.h"
#include "packets/data_comm_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Comm {

bool dc_packet_is_shareable(int32_t type) {
  using namespace ThreadComm;
  static constexpr int32_t kLocalTypes[] = {
      DC_PACKET_TYPE_SNAPSHOT,          DC_PACKET_TYPE_SNAPSHOT_1R,           DC_PACKET_TYPE_SNAPSHOT_STATUS,
      DC_PACKET_TYPE_CX_DATA,           DC_PACKET_TYPE_CX_LIVE_SEED,          DC_PACKET_TYPE_CX_READY,
      REMOTE_DATA_STATUS,               DC_PACKET_TYPE_CX_STATS,              DC_PACKET_TYPE_RAW_GPS_DATA,
      REMOTE_DATA_CONFIG_DATA,          DC_PACKET_TYPE_SRM_INSECTICIDE_STATUS, DC_PACKET_TYPE_SRM_WPRISM_DATA,
      DC_PACKET_TYPE_CAN_TESTDATA,      DC_PACKET_TYPE_CAN_STATS,             DC_PACKET_TYPE_PLANTER_CONFIG_DATA,
      DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA, DC_PACKET_TYPE_KDOSE_DIAGNOSTICS,
  };
  if (type < DC_PACKET_TYPE_NEW_SEED || type > DC_PACKET_TYPE_PERF_DATA) return false;
  return std::find(std::begin(kLocalTypes), std::end(kLocalTypes), type) == std::end(kLocalTypes);
}

DcPoster::DcPoster() : inbox_{ThreadComm::alloc_data_comm_packet, ThreadComm::post_data_comm_packet} {}

bool DcPoster::post(std::span<const uint8_t> body) {
  if (body.size() < sizeof(int32_t)) {
    refused_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  if (remote_display_is_enabled()) return true;
  void* record = nullptr;
  try {
    record = inbox_.alloc(body.size());
  } catch (const std::bad_alloc&) {
    record = nullptr;
  }
  if (record == nullptr) {
    refused_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  std::copy(body.begin(), body.end(), static_cast<uint8_t*>(record));
  if (remote_display_serving() && dc_packet_is_shareable(ThreadComm::dc_body_type(body))) remote_display_send(body);
  inbox_.post(record);
  return true;
}

DcPoster& dc_poster() {
  static DcPoster poster;
  return poster;
}

}  // namespace Comm
