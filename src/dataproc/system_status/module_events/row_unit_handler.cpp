/*
 * Takes one row-unit packet and hands it in turn to system information, the row blocks, liquid
 * control, down-force control, an optional processed event and the pending legacy record. The
 * packet is rewritten in place first, so every consumer after that step sees code 13 where the
 * modules sent 14. Nothing is fed unless the system status is 2 and seed monitoring is on.
 */
#include "dataproc/system_status/module_events/row_unit_handler.h"

#include <algorithm>
#include <cstring>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/messages/processed_row_unit_message.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_row_unit_packet.h"
#include "platform/clock.h"

namespace {

constexpr uint8_t kAuxCodeMask = 0x3F;
constexpr uint8_t kAuxCodeOld = 14;
constexpr uint8_t kAuxCodeNew = 13;
constexpr uint8_t kVrStatusNotSeeding = 0x02;

void trace_aux_values(const ThreadComm::DcRowUnitPacket& packet) {
  for (int row = 0; row < ThreadComm::kRowUnitRows; ++row) {
    const ThreadComm::DcRowUnitEntryA entry = packet.entries[row];
    const int code = entry.flags & kAuxCodeMask;
    if (code == 0) continue;
    debug_printf(DLOG_TS "d_aux_values data_proc::run in DC_PACKET_TYPE_ROW_UNIT_DATA row_index=%d type=%d value=%d\n",
                 get_current_time_us(), row, code, int{entry.sensor_value});
  }
}

void fill_legacy_row_unit_fields(planting_log_data_t& record, const ThreadComm::DcRowUnitPacket& packet,
                                 int32_t num_rows) {
  // The entries are copied as raw bytes, so the record's array must match the packet's in size;
  // the assertion stops the build if either changes alone.
  static_assert(sizeof record.rum == sizeof packet.entries);
  std::memcpy(record.rum, packet.entries, sizeof record.rum);
  // The row count is held within both arrays, and a zero or negative count copies no detail rows.
  const int rows = std::clamp(num_rows, 0, std::min(kLegacyRows, ThreadComm::kRowUnitRows));
  for (int row = 0; row < rows; ++row) {
    const auto& words = packet.details[row].group_net_force_lbs;
    static_assert(sizeof words <= sizeof record.quarnel_rows[0]);
    std::memcpy(record.quarnel_rows[row], words, sizeof words);
  }
}

}  // namespace

void normalise_row_unit_codes(ThreadComm::DcRowUnitPacket& packet) {
  for (int row = 0; row < ThreadComm::kRowUnitRows; ++row) {
    uint8_t& flags = packet.entries[row].flags;
    // Only the low six bits hold the code, so the upper two are carried over: 0xCE (code 14)
    // becomes 0xCD (code 13).
    if ((flags & kAuxCodeMask) == kAuxCodeOld) flags = static_cast<uint8_t>((flags & ~kAuxCodeMask) | kAuxCodeNew);
    for (uint16_t& type : packet.details[row].sensor_type) {
      if (type == kAuxCodeOld) type = kAuxCodeNew;
    }
  }
}

void handle_row_unit_data(const ModuleEventContext& context, ThreadComm::DcRowUnitPacket& packet, int64_t now_us) {
  // Tracing comes before normalisation, so the log shows the codes as received, including 14.
  if (opt::d_aux_values != 0) trace_aux_values(packet);
  ModuleEventServices& services = context.services;
  if (system_info().system_status != 2 || !services.seed_monitoring()) return;
  normalise_row_unit_codes(packet);
  services.process_system_info_row_data(packet, now_us);
  services.update_ride_quality_block(packet);
  services.update_vacuum_block(packet);
  services.update_row_unit_readings(packet);
  services.liquid_row_unit_data(0, packet);
  services.liquid_row_unit_data(1, packet);
  // Seeding needs both the planting state and a clear not-seeding bit in the variable-rate status.
  const bool seeding = system_info().planting == 1 && (services.vr_status_byte() & kVrStatusNotSeeding) == 0;
  services.down_force_process_row_unit_data(packet, seeding);
  // The event is built only when somebody wants it, and it carries the packet's own time rather
  // than now_us.
  if (services.processed_data_wanted()) {
    const auto time_usec = static_cast<uint64_t>(packet.header.time);
    auto event = std::make_shared<veltrin::event::ProcessedRowUnitDataEvent>(packet.header.time);
    build_processed_row_unit_data(services.processed_row_unit_input(time_usec), event->message());
    services.publish_row_unit_event(std::move(event));
  }
  // The legacy record is optional. When present, it receives the normalised codes.
  if (context.state.legacy_record)
    fill_legacy_row_unit_fields(context.state.legacy_record->record(), packet, services.planter_num_rows());
}
