// The receive tables of the row data: which set, event, packet or feature
// mark each data message of a known module reaches.
#include <algorithm>
#include <memory>

#include "FieldMapData.pb.h"
#include "comm/drivers/row_module_messages.h"
#include "comm/drivers/srm_row_data.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "comm/row_bus_events.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

// Message numbers of the modules' data messages.
enum SrmRowDataKey : uint32_t {
  // Numbers below 0xF000 are looked up in route_pdu1, the others in route_pdu2. A new number has
  // to go into the switch for its range, or its case is not reached.
  kSrmKeyWPrismData = 50,
  kSrmKeyFirmerNormalized = 65,
  kSrmKeyFirmerVolts = 67,
  kSrmKeyFirmerRaw = 68,
  kSrmKeyFirmerData = 214,
  kSrmKeyRetrovelStatus = 69,
  kSrmKeyRetrovelDiagnostic = 70,
  kSrmKeyVelloxStatus = 146,
  kSrmKeyVelloxDiagnostics = 176,
  kSrmKeyKDoseStatus = 152,
  kSrmKeyKDoseHdStatus = 159,
  kSrmKeyKDoseDiagnostics = 154,
  kSrmKeyKDoseHdDiagnostics = 118,
  kSrmKeyKDoseDiagnostics2 = 119,
  kSrmKeyKDoseEvents = 156,
  kSrmKeyInsecticideStatus = 158,
  kSrmKeySri = 163,
  kSrmKeyLiveSeed = 164,
  kSrmKeyKRotorStatus = 167,
  kSrmKeyKRotorDiagnostics = 172,
  kSrmKeyKRotorPerformance = 202,
  kSrmKeyKRotorEvents = 199,
  kSrmKeyVelloxEvents = 200,
  kSrmKeyEventStatus = 194,
  kSrmKeySdrmStatus = 211,
  kSrmKeyFlowReducer = 216,
  kSrmKeyBlowerControl = 219,
  kSrmKeySerialNumber = 217,
  kSrmKeyKvMonitor = 0xF2A0,
  kSrmKeyKvMonitor2 = 0xF2A1,
  kSrmKeyKvEventStatus = 0xF2A3,
  kSrmKeyStatus = 0xF2A4,
  kSrmKeyAuxStatus = 0xF2A6,
  kSrmKeyAuxData = 0xF2A8,
  kSrmKeySeedData = 0xF2B9,
};

constexpr int kSrmRowDataEventBytes = 8;
// Also the value by which post_event_status picks the packet type, so it has to differ from
// kSrmRowDataEventBytes.
constexpr int kSrmRowDataKRotorEventBytes = 4;
constexpr int kSrmRowDataAuxBytes = 8;
constexpr int kSrmRowDataAuxSensors = 3;
// The first two of the three auxiliary readings can be flow sensors.
constexpr int kSrmRowDataFlowSensors = 2;
// Fills the packet's row byte when the module maps to no planter row.
constexpr uint8_t kSrmRowDataNoRow = 255;

// The top two bits of byte 0 give an index from 0 to 3: 0x80 gives 2. Empty data gives 0, the same
// as a real index 0, so callers check the length themselves before they mark a feature.
int srm_row_data_array_index(std::span<const uint8_t> data) { return data.empty() ? 0 : data[0] >> 6; }

}  // namespace

std::optional<int> SrmRowData::row_of(int slot) const {
  const std::optional<int> row = ThreadComm::module_to_row(row_map_, slot);
  // A row outside the data sets counts as no row, so whoever gets a value may index the sets with
  // it.
  if (!row || *row < 0 || *row >= kDataSetRows) return std::nullopt;
  return row;
}

SrmRoute SrmRowData::route(int64_t now_usec, int slot, uint32_t key, std::span<const uint8_t> data) {
  // A slot beyond the data sets touches no set and no feature mark; its message goes on to the
  // device object.
  if (slot < 0 || slot >= kDataSetModules) return SrmRoute::kToDevice;
  const std::optional<int> row = row_of(slot);
  return key < 0xF000 ? route_pdu1(now_usec, slot, row, key, data)
                                        : route_pdu2(now_usec, slot, row, key, data);
}

// Sets kept by planter row are skipped when the module has no row, while those kept by slot,
// edrive_ and liquid_, take the message regardless. Feature marks go by slot too, so a module
// without a row still shows its equipment. kHandled ends the message even if no set took it: the
// device object does not see it.
SrmRoute SrmRowData::route_pdu1(int64_t now_usec, int slot, std::optional<int> row, uint32_t key,
                                std::span<const uint8_t> data) {
  switch (key) {
    case kSrmKeyWPrismData:
      if (row) wprism_.set().on_wprism_data(now_usec, *row, data);
      features_.two_tank_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyFirmerData:
    case kSrmKeyFirmerNormalized:
    case kSrmKeyFirmerRaw:
    case kSrmKeyFirmerVolts:
      // The four messages share one case because they prove the same equipment; the mark below is
      // made once for whichever arrived.
      if (row) {
        auto& set = firmer_.set();
        if (key == kSrmKeyFirmerData) set.on_data(now_usec, *row, data);
        if (key == kSrmKeyFirmerNormalized) set.on_reflectance_normalized(now_usec, *row, data);
        if (key == kSrmKeyFirmerRaw) set.on_reflectance_raw(now_usec, *row, data);
        if (key == kSrmKeyFirmerVolts) set.on_volts(now_usec, *row, data);
      }
      features_.firmer_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyRetrovelDiagnostic:
    case kSrmKeyRetrovelStatus:
      if (row && key == kSrmKeyRetrovelDiagnostic) retrovel_.set().on_diagnostic(now_usec, *row, data);
      if (row && key == kSrmKeyRetrovelStatus) retrovel_.set().on_status(now_usec, *row, data);
      features_.row_sensor_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyVelloxStatus:
    case kSrmKeyVelloxDiagnostics:
      if (row && key == kSrmKeyVelloxStatus) vellox_.set().on_status(now_usec, *row, data);
      if (row && key == kSrmKeyVelloxDiagnostics) vellox_.set().on_diagnostics(now_usec, *row, data);
      features_.seed_sensor_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyKDoseStatus:
    case kSrmKeyKDoseHdStatus:
      // The last argument tells the two layouts apart: true for kSrmKeyKDoseStatus, false for the
      // HD message.
      on_kdose_port(now_usec, slot, data, key == kSrmKeyKDoseStatus);
      return SrmRoute::kHandled;
    case kSrmKeyKDoseDiagnostics:
      liquid_.set().on_kdose_diagnostics(now_usec, slot, data);
      features_.row_module_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyKDoseHdDiagnostics:
      liquid_.set().on_kdose_hd_diagnostics(now_usec, slot, data);
      features_.row_module_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyKDoseDiagnostics2:
      liquid_.set().on_kdose_diagnostics2(now_usec, slot, data);
      features_.row_module_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyKDoseEvents:
      post_kdose_events(now_usec, slot, row, data);
      return SrmRoute::kHandled;
    case kSrmKeyInsecticideStatus:
      if (row) insecticide_.set().on_status(now_usec, *row, data);
      return SrmRoute::kHandled;
    case kSrmKeySri:
      // While the harness supplies the row status the module's value is dropped, yet the message
      // still counts as handled.
      if (row && !harness_rows()) seed_.set().on_sri(now_usec, *row, data);
      return SrmRoute::kHandled;
    case kSrmKeyLiveSeed:
      if (row) live_seed_.on_live_seed(now_usec, *row, data);
      return SrmRoute::kHandled;
    case kSrmKeyKRotorStatus:
      on_krotor_status(now_usec, slot, row, data);
      return SrmRoute::kHandled;
    case kSrmKeyKRotorDiagnostics:
      edrive_.set().on_diagnostics(now_usec, slot, data);
      features_.row_module_seen(slot, now_usec);
      // Limits this mark to slot 0 with a valid row map and array index 0: a first byte of 0x05
      // marks drive 0, while 0x45 (69) has index 1 and marks nothing. The status message marks
      // drives of any slot through on_krotor_status.
      if (slot == 0 && row_map_.valid() && !data.empty() && data[0] <= 63) features_.drive_seen(slot, 0, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyKRotorPerformance:
      edrive_.set().on_performance(now_usec, slot, data);
      return SrmRoute::kHandled;
    case kSrmKeyKRotorEvents:
      post_event_status(now_usec, ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_EVENT_STATUS, slot, row, data,
                        kSrmRowDataKRotorEventBytes);
      return SrmRoute::kHandled;
    case kSrmKeyVelloxEvents:
      post_event_status(now_usec, ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS, slot, row, data,
                        kSrmRowDataEventBytes);
      return SrmRoute::kHandled;
    case kSrmKeyEventStatus:
      post_event_status(now_usec, ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS, slot, row, data, kSrmRowDataEventBytes);
      return SrmRoute::kHandled;
    case kSrmKeySdrmStatus:
      features_.sdrm_seen(slot, now_usec);
      features_.row_module_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyFlowReducer:
      on_flow_reducer(now_usec, slot, data);
      return SrmRoute::kHandled;
    case kSrmKeyBlowerControl:
      on_blower_control(now_usec, slot, data);
      return SrmRoute::kHandled;
    case kSrmKeySerialNumber:
      log_serial_number(now_usec, slot, data);
      features_.row_module_seen(slot, now_usec);
      // Logged here and still passed on, since the device object is to get the serial number as
      // well.
      return SrmRoute::kToDevice;
    default:
      // Numbers not listed go back to the driver, which offers them to process_other and the
      // device object; requests (234) take this path.
      return SrmRoute::kToDevice;
  }
}

SrmRoute SrmRowData::route_pdu2(int64_t now_usec, int slot, std::optional<int> row, uint32_t key,
                                std::span<const uint8_t> data) {
  switch (key) {
    case kSrmKeyKvMonitor:
      if (row) row_unit_.set().on_kv_monitor(now_usec, *row, data);
      return SrmRoute::kHandled;
    case kSrmKeyKvMonitor2:
      if (row) {
        // Two sets read the same message, so both calls belong under the one row check.
        row_unit_.set().on_kv_monitor2(now_usec, *row, data);
        down_force_.set().on_kv_monitor2(now_usec, *row, data);
      }
      return SrmRoute::kHandled;
    case kSrmKeyKvEventStatus:
      if (row) down_force_status_.set().on_kv_event_status(now_usec, *row, data);
      // The low four bits of byte 1 decide: 0x23 gives 3 and marks down force, 0x21 gives 1 and
      // does not. Slot 0 makes no mark while the row map is valid. The event set above takes the
      // message in either case.
      if (data.size() >= 2 && (data[1] & 0x0F) != 1 && (!row_map_.valid() || slot != 0)) {
        features_.down_force_seen(slot, now_usec);
      }
      return SrmRoute::kHandled;
    case kSrmKeyStatus:
      // These two sets go by slot and are served before the row check, so modules without a
      // planter row report their status too.
      srm_status_.set().on_srm_status(now_usec, slot, data);
      liquid_.set().on_srm_status(now_usec, slot, data);
      if (row) {
        const ModuleRecord message(data);
        // Bytes 4 and 5 need a message of at least 6 bytes; a shorter one leaves the row's
        // previous word in place. The mask drops the top four bits: 0xA123 is kept as 0x123.
        if (message.held(6)) row_status_words_[static_cast<std::size_t>(*row)] = message.word16(4) & 0x0FFF;
        row_unit_.set().on_status(now_usec, *row, data);
      }
      features_.row_module_seen(slot, now_usec);
      return SrmRoute::kHandled;
    case kSrmKeyAuxStatus:
      if (row) on_aux_values(now_usec, slot, *row, data);
      // The readings are used here and the message still goes on to the device object, whether or
      // not the module has a row.
      return SrmRoute::kToDevice;
    case kSrmKeyAuxData:
      // The sink gets neither slot nor row, so what it holds is merged over all modules that send
      // this message.
      if (aux_sink_ != nullptr) aux_sink_->take(now_usec, data);
      return SrmRoute::kHandled;
    case kSrmKeySeedData:
      if (row && !harness_rows()) {
        seed_.set().on_seed_data(now_usec, *row, data);
        // Both seed sets take the same bytes, and both stay untouched while the harness supplies
        // the rows. The sensor mark below is made even then.
        new_seed_.set().on_seed_data(now_usec, *row, data);
      }
      features_.sensor_row_seen(slot, now_usec);
      return SrmRoute::kHandled;
    default:
      return SrmRoute::kToDevice;
  }
}

void SrmRowData::on_kdose_port(int64_t now_usec, int slot, std::span<const uint8_t> data, bool status) {
  if (status) {
    liquid_.set().on_kdose_status(now_usec, slot, data);
  } else {
    liquid_.set().on_kdose_hd_status(now_usec, slot, data);
  }
  // The port is the array index from byte 0; values 2 and 3 can occur but are not marked as liquid
  // ports below.
  const int port = srm_row_data_array_index(data);
  constexpr uint8_t kSrmRowDataPortAbsent = 0x1C;  // d6 bits 2-4 all set
  // The port counts as absent only when all three bits are set: a byte 6 of 0x1C makes no mark,
  // 0x18 does. The length check has to come first, as it guards the read of byte 6. The liquid set
  // has already taken the message by then, whatever its port.
  if (data.size() >= 7 && port < 2 && (data[6] & kSrmRowDataPortAbsent) != kSrmRowDataPortAbsent) {
    features_.liquid_seen(LiquidModuleKind::ROW_CONTROL, slot, port, now_usec);
  }
  features_.row_module_seen(slot, now_usec);
}

void SrmRowData::on_krotor_status(int64_t now_usec, int slot, std::optional<int> row, std::span<const uint8_t> data) {
  // The seed set goes by row and gives way to the harness; the drive set below goes by slot and
  // takes each status message.
  if (row && !harness_rows()) new_seed_.set().on_krotor_status(now_usec, *row, data);
  edrive_.set().on_status(now_usec, slot, data);
  if (data.size() >= 2) {
    const int state = data[1] & 0x0F;
    // States 14 and 15 do not count as a drive. With bytes 0x40 0x03 the state is 3 and the index
    // 1, so drive 1 of this slot is marked.
    if (state != 14 && state != 15) features_.drive_seen(slot, srm_row_data_array_index(data), now_usec);
  }
  features_.row_module_seen(slot, now_usec);
}

void SrmRowData::on_aux_values(int64_t now_usec, int slot, int row, std::span<const uint8_t> data) {
  const ModuleRecord message(data);
  // The last reading sits in bytes 6 and 7, so a shorter message is dropped whole rather than read
  // in part.
  if (!message.held(kSrmRowDataAuxBytes)) return;
  const int sequence = message.byte(0) & 0x3F;
  const uint32_t word = message.word32(0);
  // The first two readings bring their type in bytes 4 and 5; the third has no type byte and gets
  // the fixed type 16.
  const std::array<uint16_t, kSrmRowDataAuxSensors> types{message.byte(4), message.byte(5), 16};
  // Three 12-bit values: two from the first word, at bits 8 to 19 and 20 to 31, and one from the
  // low bits of bytes 6 and 7. A word of 0x12345607 gives 0x456 and then 0x123.
  const std::array<uint16_t, kSrmRowDataAuxSensors> values{
      static_cast<uint16_t>(bit_field(word, 8, 12)), static_cast<uint16_t>(bit_field(word, 20, 12)),
      static_cast<uint16_t>(message.word16(6) & 0x0FFF)};
  for (int index = 0; index < kSrmRowDataAuxSensors; ++index) {
    const uint16_t type = types[static_cast<std::size_t>(index)];
    const uint16_t value = values[static_cast<std::size_t>(index)];
    const SRM_AuxStatusSensor reading = aux_sensor_record(type, value);
    // Types 6 and 9 are the ones treated as flow sensors. Such a reading marks the sensor and goes
    // to the liquid set by slot, and it still reaches the row unit set below by row.
    if (index < kSrmRowDataFlowSensors && (type == 6 || type == 9)) {
      features_.liquid_seen(LiquidModuleKind::FLOW_SENSOR, slot, index, now_usec);
      liquid_.set().on_aux_sensor(sequence, now_usec, slot, index, reading.bytes);
    }
    if (type != 0 && opt::d_aux_values != 0) {
      debug_printf(DLOG_TS
                   "d_aux_values Srm::_process_read_data_running row_index=%u index=%d type=%u value=%u\n",
                   clock_.wall_us(), static_cast<unsigned>(row), index, static_cast<unsigned>(type),
                   static_cast<unsigned>(value));
    }
    // Runs for type 0 as well, so the row unit set gets all three readings of each message.
    row_unit_.set().on_aux_status(now_usec, row, sequence, index, reading);
  }
}

void SrmRowData::on_flow_reducer(int64_t now_usec, int slot, std::span<const uint8_t> data) {
  auto event = std::make_shared<veltrin::event::FlowReducerDataEvent>();
  auto& reducer = event->message();
  // A message the builder turns down leaves no mark, no event and no packet.
  if (!build_flow_reducer(slot, row_map_.valid(), static_cast<uint64_t>(now_usec), data, reducer)) return;
  features_.kssfr_unit_seen(now_usec);
  // Marks slot 0 whichever slot was passed in.
  features_.row_module_seen(0, now_usec);
  veltrin::event::EventBus::instance().publish(event);
  ThreadComm::DcSrmFlowReducerPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_DU_FLOW_REDUCER_STATUS, 0, now_usec};
  // The packet is filled from the built message, not from the raw bytes, so event and packet carry
  // the same reading. reducer refers into event, which this function still holds after publishing.
  packet.voltage_supply_x100 = static_cast<uint16_t>(reducer.voltage_supply_x100());
  packet.position = static_cast<uint16_t>(reducer.position());
  packet.pressure_a = static_cast<uint16_t>(reducer.pressure_a());
  packet.pressure_b = static_cast<uint16_t>(reducer.pressure_b());
  poster_.post(packet_bytes(packet));
}

void SrmRowData::on_blower_control(int64_t now_usec, int slot, std::span<const uint8_t> data) {
  auto event = std::make_shared<veltrin::event::BlowerControlDataEvent>();
  auto& blower = event->message();
  // As with the flow reducer, a false return ends everything before the first mark.
  if (!build_blower_control(slot, row_map_.valid(), static_cast<uint64_t>(now_usec), data, blower)) return;
  features_.kssbc_unit_seen(now_usec);
  features_.row_module_seen(0, now_usec);
  veltrin::event::EventBus::instance().publish(event);
  ThreadComm::DcSrmBlowerControlPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_DU_BLOWER_CONTROL_STATUS, 0, now_usec};
  packet.voltage_supply_x100 = static_cast<uint16_t>(blower.voltage_supply_x100());
  packet.pressure = static_cast<uint16_t>(blower.pressure());
  // Taken from the raw data, unlike the other fields: the low three bits of byte 4, so 0x0D gives
  // 5. The read depends on build_blower_control returning true only for data of at least 5 bytes.
  packet.flags = static_cast<uint8_t>(data[4] & 0x07);
  poster_.post(packet_bytes(packet));
}

void SrmRowData::post_event_status(int64_t now_usec, int32_t type, int slot, std::optional<int> row,
                                   std::span<const uint8_t> data, int bytes) {
  // bytes is both the least length accepted and the number copied; anything beyond it is left out
  // of the packet.
  if (data.size() < static_cast<std::size_t>(bytes)) return;
  const auto module = static_cast<uint8_t>(slot);
  const uint8_t planter_row = row ? static_cast<uint8_t>(*row) : kSrmRowDataNoRow;
  // The size picks the packet type, not the type argument, so another event of 4 bytes would also
  // leave in the KRotor packet.
  if (bytes == kSrmRowDataKRotorEventBytes) {
    ThreadComm::DcSrmKRotorEventStatusPacket packet{{type, 0, now_usec}, module, planter_row, {}};
    std::copy_n(data.begin(), bytes, packet.data);
    poster_.post(packet_bytes(packet));
    return;
  }
  ThreadComm::DcSrmEventStatusPacket packet{{type, 0, now_usec}, module, planter_row, {}};
  std::copy_n(data.begin(), bytes, packet.data);
  poster_.post(packet_bytes(packet));
}

void SrmRowData::post_kdose_events(int64_t now_usec, int slot, std::optional<int> row, std::span<const uint8_t> data) {
  // The copy below takes a fixed eight bytes, so shorter data must end here.
  if (data.size() < static_cast<std::size_t>(kSrmRowDataEventBytes)) return;
  ThreadComm::DcSrmEventStatusPacket packet{{ThreadComm::DC_PACKET_TYPE_KDOSE_EVENT_STATUS, 0, now_usec},
                                            static_cast<uint8_t>(slot),
                                            row ? static_cast<uint8_t>(*row) : kSrmRowDataNoRow,
                                            {}};
  std::copy_n(data.begin(), kSrmRowDataEventBytes, packet.data);
  // Keeps the low two bits of the first byte, 0x87 becoming 3. post_event_status copies its bytes
  // unchanged, so these events need their own function. The mask works on the packet's copy, as
  // data is read-only.
  packet.data[0] &= 3;
  poster_.post(packet_bytes(packet));
}

}  // namespace Comm
