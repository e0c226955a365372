// The module event handlers on any bytes: byte 0 picks a packet type, the
// rest is its body after the 16-byte header, cut or zero-padded to the
// type's size. Whatever the bytes, the handlers stay within the packet and
// the record.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/gps_location_handlers.h"
#include "dataproc/system_status/module_events/gui_forwards.h"
#include "dataproc/system_status/module_events/notification_handler.h"
#include "dataproc/system_status/module_events/readiness_handlers.h"
#include "dataproc/system_status/module_events/recording_module_events.h"
#include "dataproc/system_status/module_events/row_unit_handler.h"
#include "dataproc/system_status/module_events/update_status_handlers.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_tk_packets.h"

namespace {

// The size counts the whole body, header included; it sets both the buffer length and how much
// input is copied in.
struct StatusPacketKind {
  int32_t type;
  std::size_t size;
};

// The raw GPS body has room for the longest text the handler takes.
constexpr std::array<StatusPacketKind, 11> kStatusPacketKinds = {{
    {ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA, sizeof(ThreadComm::DcRowUnitPacket)},
    {ThreadComm::DC_PACKET_TYPE_READY, sizeof(ThreadComm::DcReadyPacket)},
    {ThreadComm::DC_PACKET_TYPE_NOTIFICATION, sizeof(ThreadComm::DcNotificationPacket)},
    {ThreadComm::DC_PACKET_TYPE_RUM_UPDATE_STATUS, sizeof(ThreadComm::DcRumUpdateStatusPacket)},
    {ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE, sizeof(ThreadComm::DcPeriphUpdateFailurePacket)},
    {ThreadComm::DC_PACKET_TYPE_GPS_DATA, Comm::kDcGpsDataBodySize},
    {ThreadComm::DC_PACKET_TYPE_RAW_GPS_DATA, 24 + kRawGpsTextMax},
    {ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG, sizeof(ThreadComm::DcSrmDeviceTablePacket)},
    {ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS, sizeof(ThreadComm::DcSystemLocStatusPacket)},
    {ThreadComm::DC_PACKET_TYPE_DUG_VERSIONS, sizeof(ThreadComm::DcDugVersionsPacket)},
    {ThreadComm::DC_PACKET_TYPE_SRM_DU_BLOWER_CONTROL_STATUS, sizeof(ThreadComm::DcSrmBlowerControlPacket)},
}};

// Views the bytes in place and checks no size, so the body must have been allocated for this very
// packet type. The reference points into the vector, which must not be resized while it is in use.
template <typename Packet>
Packet& status_body_as(std::vector<uint8_t>& body) {
  return *reinterpret_cast<Packet*>(body.data());
}

// Gives the body to the handler for its type. The packet named in each case has to match the size
// in the type's table row, since nothing here compares them.
void handle_status_body(const ModuleEventContext& context, int32_t type, std::vector<uint8_t>& body) {
  switch (type) {
    case ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA:
      handle_row_unit_data(context, status_body_as<ThreadComm::DcRowUnitPacket>(body), 0);
      break;
    case ThreadComm::DC_PACKET_TYPE_READY:
      handle_ready(context, status_body_as<ThreadComm::DcReadyPacket>(body), 0);
      break;
    case ThreadComm::DC_PACKET_TYPE_NOTIFICATION:
      handle_notification(context, status_body_as<ThreadComm::DcNotificationPacket>(body));
      break;
    case ThreadComm::DC_PACKET_TYPE_RUM_UPDATE_STATUS:
      handle_rum_update_status(context, status_body_as<ThreadComm::DcRumUpdateStatusPacket>(body));
      break;
    case ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE:
      handle_periph_update_failure(context, status_body_as<ThreadComm::DcPeriphUpdateFailurePacket>(body));
      break;
    case ThreadComm::DC_PACKET_TYPE_GPS_DATA: {
      Comm::GpsFix fix;
      // The fix is copied out from just behind the header, so the table size for this type must
      // cover the header plus a whole GpsFix. The cast to void* keeps compilers from warning about
      // a raw copy into a class type.
      std::memcpy(static_cast<void*>(&fix), body.data() + sizeof(ThreadComm::DcBodyHeader), sizeof fix);
      handle_gps_data(context, fix);
      break;
    }
    case ThreadComm::DC_PACKET_TYPE_RAW_GPS_DATA:
      // Only the header is typed here; the text has no struct of its own and is reached through
      // the bytes that follow in the same buffer.
      handle_raw_gps_data(context, status_body_as<ThreadComm::DcBodyHeader>(body));
      break;
    case ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG:
      handle_active_periph_config(context, status_body_as<ThreadComm::DcSrmDeviceTablePacket>(body));
      break;
    case ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS:
      handle_system_loc_status(context, status_body_as<ThreadComm::DcSystemLocStatusPacket>(body));
      break;
    case ThreadComm::DC_PACKET_TYPE_DUG_VERSIONS:
      handle_dug_versions(context, status_body_as<ThreadComm::DcDugVersionsPacket>(body));
      break;
    // Takes the blower status, the one table type without a case. Another type added to the table
    // but not here would also land here and be read as a blower packet.
    default:
      handle_blower_control_status(context, status_body_as<ThreadComm::DcSrmBlowerControlPacket>(body));
      break;
  }
}

}  // namespace

// Runs one packet per input: build the body, reset the shared state, then make a single handler
// call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The remainder keeps the index inside the table: with 11 rows, a first byte of 13 gives row 2,
  // the notification.
  const StatusPacketKind& kind = kStatusPacketKinds[data[0] % kStatusPacketKinds.size()];
  std::vector<uint8_t> body(kind.size);
  // The header comes from the table and the input is copied behind it, so the input can never
  // change the type that was picked.
  ThreadComm::write_dc_header(body, kind.type, 0);
  // Takes the smaller of what is left of the input and what fits behind the header. A 10-byte
  // input gives 9 bytes and the rest stays zero; a 1-byte input gives none. The subtraction is
  // unsigned, so every table size must be at least the header size.
  const std::size_t payload = std::min(size - 1, kind.size - sizeof(ThreadComm::DcBodyHeader));
  std::memcpy(body.data() + sizeof(ThreadComm::DcBodyHeader), data + 1, payload);

  // Static because its address is registered globally and would otherwise dangle once this call
  // returns.
  static QuietSystemInfoEffects effects;
  set_system_info_effects(&effects);
  // The system info is shared by the whole process, so it is cleared for each input. The status is
  // set afterwards, since the reset would wipe it.
  system_info() = system_info_data{};
  system_info().system_status = 2;
  ModuleEventMembers members;
  members.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  members.last_gps_time_s = 1'000'000;
  // The view is taken after the members are filled in, and members stays in scope until the
  // handler has returned.
  const ModuleEventState state = members.view();
  RecordingModuleEventServices services;
  services.processed_wanted = true;
  RecordingStatusOutputs outputs;
  // The context gathers local objects, so it is good for this call alone.
  handle_status_body(ModuleEventContext{services, outputs, state}, kind.type, body);
  fuzz::drain_debug_log();
  return 0;
}
