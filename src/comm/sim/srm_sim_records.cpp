// The simulated SRM's messages from recorded seed, row-unit, status, drive,
// belt, liquid, lift-force and firmer records.
#include <algorithm>
#include <array>

#include "FieldMapData.pb.h"
#include "comm/datasets/row_unit_data_message.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {

namespace {

// Packs recorded entries into the bit layouts of the module's CAN messages and queues each at the
// record's time. Most methods first build a zeroed byte array, so a field the record lacks goes
// out as zero unless a flag bit marks it. The first status, row-unit, drive, belt or lift record
// sets a flag that stops the module's matching own reports, while seed records also feed the
// live-seed counts. Values such as the supply voltage, the velocity percentage and the solenoid
// state are kept in members, so one record can shape later messages.
constexpr uint32_t kSrmSimSeedDataKey = 0xF2B9;
constexpr uint32_t kSrmSimSriKey = 0xA3;
constexpr uint32_t kSrmSimKvMonitorKey = 0xF2A0;
constexpr uint32_t kSrmSimKvMonitor2Key = 0xF2A1;
constexpr uint32_t kSrmSimKvEventStatusKey = 0xF2A3;
constexpr uint32_t kSrmSimStatusKey = 0xF2A4;
constexpr uint32_t kSrmSimEventStatusKey = 0xC2;
constexpr std::size_t kSrmSimEventStatusBytes = 8;
// Event 905 (the Kalvorn solenoid missing): bit b of byte i is event 900 + 8 i + b.
constexpr std::size_t kSrmSimSolenoidMissingByte = 0;
constexpr uint8_t kSrmSimSolenoidMissingBit = 1u << 5;
constexpr uint32_t kSrmSimAuxKey = 0xF2A6;
constexpr uint32_t kSrmSimKRotorStatusKey = 0xA7;
constexpr uint32_t kSrmSimKRotorDiagnosticsKey = 0xAC;
constexpr uint32_t kSrmSimBeltStatusKey = 0x92;
constexpr uint32_t kSrmSimBeltDiagnosticsKey = 0xB0;
constexpr uint32_t kSrmSimKDoseDiagnosticsKey = 0x9A;
constexpr uint32_t kSrmSimKDoseHdDiagnosticsKey = 0x76;
constexpr uint32_t kSrmSimLiftCommandsKey = 0xF2A2;
constexpr uint32_t kSrmSimFirmerDataKey = 0xD6;
constexpr uint32_t kSrmSimSeqMask = 0x3F;
// The belt status's five bytes, or the whole frame padded with zeros.
constexpr uint8_t kSrmSimBeltStatusBytes = 5;
constexpr std::size_t kSrmSimFrameBytes = 8;

// The array's size becomes the length byte, so the template argument decides how long the message
// is on the bus.
template <std::size_t N>
SimPacket srm_sim_record_packet(uint32_t key, const std::array<uint8_t, N>& data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(N);
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

// Low byte first: 0x1234 is stored as 0x34, 0x12. Bits above the lower 16 are dropped, so callers
// mask any field that must not be cut here.
void srm_sim_put_u16(std::span<uint8_t> data, std::size_t at, uint32_t value) {
  data[at] = static_cast<uint8_t>(value);
  data[at + 1] = static_cast<uint8_t>(value >> 8);
}

void srm_sim_put_u32(std::span<uint8_t> data, std::size_t at, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The messages carry six bits of sequence, so it wraps at 64: 70 is sent as 6.
uint8_t srm_sim_seq(uint32_t seq) { return static_cast<uint8_t>(seq & kSrmSimSeqMask); }

// A recorded AUX reading as the module's 12-bit field: the recording keeps
// most types in millivolts of the module's counts of 5 V, the others as
// the counts themselves.
uint32_t srm_sim_aux_counts(uint32_t type, uint32_t recorded) {
  // Millivolts are scaled with rounding: 2500 mV gives 2048 counts. 5000 mV would give 4096, which
  // needs a 13th bit, so the result is capped at 4095. The product is formed in 64 bits because a
  // large 32-bit reading times 4096 would overflow.
  constexpr uint64_t kFullScaleMv = 5000;
  constexpr uint64_t kCounts = 4096;
  constexpr uint64_t kMostCounts = 0xFFF;
  if (aux_value_is_raw(type)) return recorded & kMostCounts;
  return static_cast<uint32_t>(
      std::min<uint64_t>((uint64_t{recorded} * kCounts + kFullScaleMv / 2) / kFullScaleMv, kMostCounts));
}
// The product takes bits 6 and 7 above the sequence: sequence 70 of product 2 gives 6 | 0x80 =
// 0x86.
uint8_t srm_sim_product_seq(uint32_t seq, uint8_t product) {
  return static_cast<uint8_t>(srm_sim_seq(seq) | (product & 3) << 6);
}
// The sequence field of the messages sent at ten-record marks: the record
// at mod 10 = 6 reports the one before it.
uint8_t srm_sim_adjusted_seq(uint32_t seq) { return srm_sim_seq(seq % 10 == 6 ? seq - 1 : seq); }

}  // namespace

// The scale is finest near zero: steps of 1 lb between -49 and 50, of 5 lb up to 146, of 10 lb up
// to 507 and below -49, and of 50 lb above. The offsets make the ranges join without a gap: 50
// gives 120, 51 gives 121, 146 gives 140, 147 gives 141, 507 gives 177 and 508 gives 178. The 400
// lb of a healthy row becomes 166. Codes fit the byte from -255 to 4382 lb.
uint8_t srm_sim_force_code(int32_t pounds) {
  int32_t code = 0;
  if (pounds <= -50) {
    code = (pounds + 255) / 10;
  } else if (pounds <= 50) {
    code = pounds + 70;
  } else if (pounds <= 146) {
    code = (pounds - 49) / 5 + 121;
  } else if (pounds <= 507) {
    code = (pounds - 142) / 10 + 141;
  } else {
    code = (pounds - 483) / 50 + 178;
  }
  return static_cast<uint8_t>(code);
}

void SrmSimPeriph::queue_seed_data(uint64_t time_us, uint32_t seq,
                                   const veltrin::protobuf::RowSeedData_RowSeedDataDetails& row) {
  // The message has no field for all new seeds, only for the well-placed rest: 30 new seeds with 1
  // severe, 2 doubles and 3 moderate leave 24. The difference is unsigned, so the new seeds must
  // cover the other three.
  const uint32_t singulated = row.new_seeds() - row.misplaced_severe() - row.doubles() - row.misplaced_moderate();
  // Sequence in bits 0 to 5, fail state in 6 and 7, then four counts of six bits each. The masks
  // keep a count above 63 from spilling into its neighbour.
  const uint32_t word0 = srm_sim_seq(seq) | (row.row_fail_state() & 3) << 6 | (singulated & 0x3F) << 8 |
                         (row.misplaced_moderate() & 0x3F) << 14 | (row.misplaced_severe() & 0x3F) << 20 |
                         (row.skips() & 0x3F) << 26;
  const bool first_motor = row.motor_active_size() > 0 && row.motor_active(0);
  const bool second_motor = row.motor_active_size() > 1 && row.motor_active(1);
  // The population goes out in units of 5 from bit 13 up: 34000 is sent as 6800.
  const uint32_t word1 = (row.doubles() & 0x3F) | uint32_t{first_motor} << 10 | uint32_t{second_motor} << 11 |
                         uint32_t{row.row_planting()} << 12 | (row.population() / 5) << 13;
  std::array<uint8_t, 8> data{};
  srm_sim_put_u32(data, 0, word0);
  srm_sim_put_u32(data, 4, word1);
  queue_at(time_us, srm_sim_record_packet(kSrmSimSeedDataKey, data));
  // This must stay ahead of the return below, which leaves for most sequences; every record counts
  // towards the live seed.
  keep_live_count(time_us, row);
  // The spacing message goes out only for sequences ending in 0 or 6, and the latter are numbered
  // one lower: 10, 16 and 20 are sent as 10, 15 and 20.
  if (seq % 10 != 0 && seq % 10 != 6) return;
  std::array<uint8_t, 7> sri{};
  sri[0] = srm_sim_adjusted_seq(seq);
  // A negative index leaves bytes 1 to 5 zero; the three fixed bytes go out only together with a
  // reading.
  if (row.spacing_sri_x10() >= 0) {
    sri[1] = 0xEF;
    sri[2] = 0xCD;
    sri[3] = 0xAB;
    srm_sim_put_u16(sri, 4, static_cast<uint32_t>(row.spacing_sri_x10()));
  }
  queue_at(time_us, srm_sim_record_packet(kSrmSimSriKey, sri));
}

void SrmSimPeriph::queue_row_unit_data(uint64_t time_us, uint32_t seq,
                                       const veltrin::protobuf::RowUnitData_RowUnitDataDetails& row) {
  // From here on queue_own_reports no longer adds its own load pin messages.
  row_units_recorded_ = true;
  std::array<uint8_t, 6> monitor{};
  monitor[0] = srm_sim_seq(seq);
  if (row.down_force_minimum_lbs_size() > 0) monitor[1] = srm_sim_force_code(row.down_force_minimum_lbs(0));
  if (row.net_applied_force_lbs_size() > 0) {
    // Tens of pounds with an offset of 100, so that a negative force fits an unsigned byte: 450 lb
    // gives 145, -200 lb gives 80.
    monitor[3] = static_cast<uint8_t>(row.net_applied_force_lbs(0) / 10 + 100);
  }
  // Sent in steps of 20: 300 becomes 15.
  monitor[4] = static_cast<uint8_t>(row.commanded_down_pressure() / 20);
  if (row.down_force_too_low_pct_size() > 0)
    monitor[5] = static_cast<uint8_t>(row.down_force_too_low_pct(0) / 20 & 0xF);
  // The flag bits tell a recorded zero from a value the record lacks. They are added after the low
  // four bits, because the percentage above is stored by plain assignment and would wipe them.
  if (row.net_applied_force_lbs_size() > 0 || row.has_commanded_down_pressure()) monitor[5] |= 0x10;
  if (row.down_force_minimum_lbs_size() > 0 || row.down_force_too_low_pct_size() > 0) monitor[5] |= 0x20;
  queue_at(time_us, srm_sim_record_packet(kSrmSimKvMonitorKey, monitor));

  // Sent only when the record has a pin average. Byte 1 stays zero, and the 12-bit average fills
  // bytes 3 and 4, low byte first.
  if (row.has_down_force_average_bits()) {
    std::array<uint8_t, 5> monitor2{};
    monitor2[0] = srm_sim_adjusted_seq(seq);
    monitor2[2] = static_cast<uint8_t>(row.down_force_std_dev_bits());
    srm_sim_put_u16(monitor2, 3, row.down_force_average_bits() & 0xFFF);
    queue_at(time_us, srm_sim_record_packet(kSrmSimKvMonitor2Key, monitor2));
  }

  std::array<uint8_t, 8> aux{};
  uint32_t word0 = srm_sim_seq(seq);
  // With a type list, up to two readings are sent as recorded, in bits 8 to 19 and 20 to 31. A
  // type without a value goes out with a zero reading.
  if (row.srm_auxiliary_data_type_size() > 0) {
    aux[4] = static_cast<uint8_t>(row.srm_auxiliary_data_type(0));
    if (row.srm_auxiliary_data_value_size() > 0) word0 |= (row.srm_auxiliary_data_value(0) & 0xFFF) << 8;
    if (row.srm_auxiliary_data_type_size() > 1) aux[5] = static_cast<uint8_t>(row.srm_auxiliary_data_type(1));
    if (row.srm_auxiliary_data_value_size() > 1) word0 |= (row.srm_auxiliary_data_value(1) & 0xFFF) << 20;
  } else {
    aux[4] = static_cast<uint8_t>(row.auxiliary_data_type());
    // The single reading may be in millivolts, so it is converted to counts first, which also
    // keeps it within its 12 bits.
    word0 |= srm_sim_aux_counts(row.auxiliary_data_type(), row.auxiliary_data_mv()) << 8;
  }
  srm_sim_put_u32(aux, 0, word0);
  queue_at(time_us, srm_sim_record_packet(kSrmSimAuxKey, aux));

  // Only a module in a Kalvorn mode sends this, and only at every tenth sequence.
  if (kalvorn_mode_ != 0 && seq % 10 == 0) {
    queue_at(time_us, srm_sim_record_packet(kSrmSimKvEventStatusKey, std::array<uint8_t, 2>{srm_sim_seq(seq), 0}));
  }
}

void SrmSimPeriph::queue_srm_status(uint64_t time_us, uint32_t seq,
                                    const veltrin::protobuf::SrmData_SrmDataDetails& srm) {
  // Once this is set, queue_own_reports skips its whole status branch. That is why the drive, belt
  // and gyro reports are queued further down, at the pace of the records.
  status_sent_ = true;
  queue_status(time_us, seq, srm.speed_source(), srm.ground_speed_x100());
  // An event field of another length is not sent, and the solenoid state from the last full one
  // stays in force.
  if (srm.event_status().size() == kSrmSimEventStatusBytes) {
    std::array<uint8_t, kSrmSimEventStatusBytes> events{};
    std::copy(srm.event_status().begin(), srm.event_status().end(), events.begin());
    // Byte 0, bit 5 is event 900 + 0 + 5 = 905. Each full event field sets the state anew, so a
    // later one without the bit lets the tests run again.
    kalvorn_test_.set_solenoid_missing((events[kSrmSimSolenoidMissingByte] & kSrmSimSolenoidMissingBit) != 0);
    queue_at(time_us, srm_sim_record_packet(kSrmSimEventStatusKey, events));
  }
  if (!drives_recorded_) queue_own_drive_reports(time_us, seq);
  if (belt_ && !belts_recorded_) queue_own_belt_reports(time_us, seq);
  queue_gyro_report(time_us);
}

void SrmSimPeriph::queue_status(uint64_t time_us, uint32_t seq, uint32_t speed_source, uint32_t ground_speed_x100) {
  std::array<uint8_t, 8> data{};
  data[0] = srm_sim_seq(seq);
  data[1] = supply_voltage_;
  data[2] = velocity_too_high_;
  // The source sits above a 12-bit speed: source 1 at 1000 (10 ft/s) gives 0x1000 | 0x3E8 =
  // 0x13E8.
  srm_sim_put_u16(data, 4, speed_source << 12 | (ground_speed_x100 & 0xFFF));
  // Kept with the same mask as the message, so the stored speed equals the one the display reads.
  status_fps_x100_ = static_cast<uint16_t>(ground_speed_x100 & 0xFFF);
  data[6] = planter_bus_error_;
  data[7] = row_bus_error_;
  queue_at(time_us, srm_sim_record_packet(kSrmSimStatusKey, data));
}

void SrmSimPeriph::queue_drive_data(uint64_t time_us, uint32_t seq, SrmSimDrive kind,
                                    const veltrin::protobuf::kRotorData_kRotorDataDetails& drive) {
  // An entry that records nothing stands for a row the record leaves out.
  if (drive.ByteSizeLong() == 0) return;
  // Set only after the check for an empty entry, so a row left out of the record keeps its own
  // simulated drive reports.
  drives_recorded_ = true;
  // A record that does not mention the motor leaves the last known fault standing.
  if (drive.has_motor_ok()) drives_faulted_[static_cast<std::size_t>(kind)] = !drive.motor_ok();
  queue_drive_messages(time_us, seq, kind, drive);
}

void SrmSimPeriph::queue_drive_messages(uint64_t time_us, uint32_t seq, SrmSimDrive kind,
                                        const veltrin::protobuf::kRotorData_kRotorDataDetails& drive) {
  const auto kind_bits = static_cast<uint32_t>(kind);
  // Until a status record has come, the row drive's entry supplies the source and ground speed for
  // a status. The other two kinds are left out, so one record set does not send it up to three
  // times.
  if (kind == SrmSimDrive::kRow && drive.has_krotor_state() && !status_sent_) {
    queue_status(time_us, seq, drive.speed_source(), drive.ground_speed_x100());
  }
  const uint32_t mark = seq % 10;
  // Sequences ending in 0, 4 or 5 send a status, and 4 is numbered as 5. For kind 1, sequence 14
  // therefore gives 15 | 0x40 = 0x4F in byte 0.
  if (drive.has_krotor_state() && (mark == 0 || mark == 4 || mark == 5)) {
    std::array<uint8_t, 6> status{};
    // The record at mod 10 = 4 reports the one after it.
    status[0] = static_cast<uint8_t>(srm_sim_seq(mark == 4 ? seq + 1 : seq) | kind_bits << 6);
    status[1] = static_cast<uint8_t>(drive.krotor_state() & 0xF);
    srm_sim_put_u16(status, 2, drive.motor_actual_rps_x100());
    srm_sim_put_u16(status, 4, drive.motor_commanded_rps_x100());
    queue_at(time_us, srm_sim_record_packet(kSrmSimKRotorStatusKey, status));
  }
  if (drive.has_voltage_supply_x40()) {
    std::array<uint8_t, 8> diagnostics{};
    // Sequence and kind fill the low byte, bits 8 to 11 stay zero, then stability and current take
    // ten bits each.
    srm_sim_put_u32(diagnostics, 0,
                    srm_sim_seq(seq) | kind_bits << 6 | (drive.motor_stability_x1000() & 0x3FF) << 12 |
                        (drive.motor_current_x100() & 0x3FF) << 22);
    diagnostics[4] = static_cast<uint8_t>(drive.voltage_supply_x40());
    // Rescaled from 1024ths to half percents: 512 gives 100, which is 50 %.
    diagnostics[5] = static_cast<uint8_t>(drive.duty_cycle_x1024() * 200 / 1024);
    queue_at(time_us, srm_sim_record_packet(kSrmSimKRotorDiagnosticsKey, diagnostics));
  }
  // Stored for later status messages; one queued earlier in this call has already copied the
  // previous value.
  if (drive.has_velocity_too_high_pct()) velocity_too_high_ = static_cast<uint8_t>(drive.velocity_too_high_pct());
}

void SrmSimPeriph::queue_belt_data(uint64_t time_us, uint32_t seq,
                                   const veltrin::protobuf::VelloxData_VelloxDataDetails& belt) {
  // Ends the belt's own reports, which queue_own_reports and queue_srm_status check this flag for.
  belts_recorded_ = true;
  queue_belt_messages(time_us, seq, belt, false);
}

void SrmSimPeriph::queue_belt_messages(uint64_t time_us, uint32_t seq,
                                       const veltrin::protobuf::VelloxData_VelloxDataDetails& belt, bool whole_frame) {
  if (belt.has_actual_flights_per_sec_x100()) {
    std::array<uint8_t, kSrmSimFrameBytes> status{};
    status[0] = srm_sim_seq(seq);
    srm_sim_put_u16(status, 1, belt.actual_flights_per_sec_x100());
    srm_sim_put_u16(status, 3, belt.commanded_flights_per_sec_x100());
    SimPacket packet = srm_sim_record_packet(kSrmSimBeltStatusKey, status);
    // Only the length byte changes. The array has all eight bytes, so the whole frame needs no
    // second layout, and its last three bytes are zero.
    if (!whole_frame) packet[1] = kSrmSimBeltStatusBytes;
    queue_at(time_us, packet);
  }
  if (belt.has_voltage_supply_x40()) {
    std::array<uint8_t, 8> diagnostics{};
    // The supply voltage has ten bits here, in the top of the first word; current, duty and flight
    // height share the second.
    srm_sim_put_u32(
        diagnostics, 0,
        srm_sim_seq(seq) | (belt.motor_stability_x1000() & 0x3FF) << 12 | (belt.voltage_supply_x40() & 0x3FF) << 22);
    srm_sim_put_u32(diagnostics, 4,
                    (belt.motor_current_x100() & 0x3FF) | (belt.duty_cycle_x1024() & 0x3FF) << 10 |
                        (belt.seed_side_flight_height_smooth() & 0xFFF) << 20);
    queue_at(time_us, srm_sim_record_packet(kSrmSimBeltDiagnosticsKey, diagnostics));
  }
}

void SrmSimPeriph::queue_liquid_module(uint64_t time_us, uint32_t seq, uint8_t product,
                                       const veltrin::protobuf::kDoseData_ProductData_ModuleData& module) {
  if (module.has_status()) {
    std::array<uint8_t, 8> status{};
    status[0] = srm_sim_product_seq(seq, product);
    status[1] = static_cast<uint8_t>(module.pressure());
    srm_sim_put_u16(status, 2, module.motor_rpm_x100());
    // The flow takes bits 0 to 17 and the status bits 18 to 20. The flow mask keeps a large flow
    // from changing the status.
    srm_sim_put_u32(status, 4,
                    (module.flow_rate_gpf_x1000000() & kLiquidFlowBits) | (static_cast<uint32_t>(module.status()) & 7)
                                                                              << 18);
    queue_at(time_us, srm_sim_record_packet(kPumpStatusKey, status));
    // The duty is worked out from the masked flow, the same figure the status carries, and reuses
    // its first byte so that both messages show one sequence and product.
    const double gpm = gallons_a_minute(module.flow_rate_gpf_x1000000() & kLiquidFlowBits);
    queue_at(time_us, srm_sim_record_packet(kPumpDutyKey, std::array<uint8_t, 2>{status[0], srm_sim_pump_duty(gpm)}));
  }
  if (module.has_voltage_supply_x10()) {
    std::array<uint8_t, 8> diagnostics{};
    diagnostics[0] = srm_sim_product_seq(seq, product);
    diagnostics[1] = static_cast<uint8_t>(module.voltage_supply_x10());
    diagnostics[3] = static_cast<uint8_t>(module.flow_stability() & 0x7F);
    // Two 12-bit counts start at bits 8 and 20, so only the low 12 bits of each running count are
    // sent.
    srm_sim_put_u32(diagnostics, 4,
                    (module.pressure_stability() & 0x7F) | (module.flow_turbine_count() & 0xFFF) << 8 |
                        (module.motor_encoder_count() & 0xFFF) << 20);
    queue_at(time_us, srm_sim_record_packet(kSrmSimKDoseDiagnosticsKey, diagnostics));
  }
}

void SrmSimPeriph::queue_liquid_section(uint64_t time_us, uint32_t seq, uint8_t product,
                                        const veltrin::protobuf::kDoseData_ProductData_HDModuleData& section) {
  if (section.has_status()) {
    std::array<uint8_t, 8> status{};
    // The cast to unsigned comes before the mask, so a negative ball position is sent as the low
    // 12 bits of its two's complement and leaves the other fields alone.
    srm_sim_put_u32(status, 0,
                    srm_sim_product_seq(seq, product) |
                        (static_cast<uint32_t>(section.ball_position_commanded()) & 0xFFF) << 8 |
                        (static_cast<uint32_t>(section.ball_position_actual()) & 0xFFF) << 20);
    uint32_t word1 =
        (section.flow_rate_gpf_x1000000() & kLiquidFlowBits) | (static_cast<uint32_t>(section.status()) & 7) << 18;
    // Bits 22 and 23 stay clear both for a recorded false and for a field the record lacks.
    if (section.has_limit_ball_pos_to_low()) word1 |= (section.limit_ball_pos_to_low() & 1) << 22;
    if (section.has_row_fail_active()) word1 |= uint32_t{section.row_fail_active()} << 23;
    srm_sim_put_u32(status, 4, word1);
    // The pressure must be written after the word, whose top byte is zero and would overwrite it.
    if (section.has_pressure()) status[7] = static_cast<uint8_t>(section.pressure());
    queue_at(time_us, srm_sim_record_packet(kSectionStatusKey, status));
  }
  if (section.has_voltage_supply_x10()) {
    std::array<uint8_t, 8> diagnostics{};
    diagnostics[0] = srm_sim_product_seq(seq, product);
    diagnostics[1] = static_cast<uint8_t>(section.voltage_supply_x10());
    diagnostics[2] = static_cast<uint8_t>(section.temperature());
    diagnostics[3] = static_cast<uint8_t>(section.flow_stability() & 0x7F);
    srm_sim_put_u32(diagnostics, 4,
                    (section.pressure_stability() & 0x7F) | (section.low_flow_count() & 0xFFF) << 8 |
                        (section.total_flow_count() & 0xFFF) << 20);
    queue_at(time_us, srm_sim_record_packet(kSrmSimKDoseHdDiagnosticsKey, diagnostics));
  }
}

void SrmSimPeriph::queue_lift_force(uint64_t time_us, const veltrin::protobuf::LiftForceData& lift) {
  // Leaving before the flag is set means a lift record given to a module in another mode does not
  // silence its own supply report.
  if (kalvorn_mode_ != 2) return;
  lift_recorded_ = true;
  std::array<uint8_t, 8> data{};
  // Two 13-bit forces fill bits 6 to 18 and 19 to 31. The low six bits, which hold the sequence in
  // other messages, stay zero.
  srm_sim_put_u32(data, 0, (lift.commanded_lift_force() & 0x1FFF) << 6 | (lift.applied_down_force() & 0x1FFF) << 19);
  srm_sim_put_u16(data, 4, lift.supply_pressure());
  queue_at(time_us, srm_sim_record_packet(kSrmSimLiftCommandsKey, data));
}

void SrmSimPeriph::queue_firmer_data(uint64_t time_us, uint32_t seq,
                                     const veltrin::protobuf::TessikFirmerData_RowFirmerDataDetails& firmer) {
  // Entries from any other source are dropped, as the module did not measure them.
  if (firmer.source_type() != veltrin::protobuf::TessikFirmerData::SOURCE_TYPE_MODULE) return;
  std::array<uint8_t, 8> data{};
  // Six bits of sequence and ten of organic matter fill the 16 exactly: sequence 3 with 35 gives 3
  // + 35 * 64 = 2243.
  srm_sim_put_u16(data, 0, srm_sim_seq(seq) | (firmer.organic_matter() & 0x3FF) << 6);
  // The order of this list is the order on the bus, bytes 2 to 7, so reordering it changes the
  // message. One byte is sent of each value.
  const std::array<uint32_t, 6> values = {
      firmer.moisture(),     firmer.uniform_moisture(),         firmer.signal_quality(),
      firmer.clean_furrow(), firmer.cation_exchange_capacity(), firmer.temperature()};
  for (std::size_t i = 0; i < values.size(); ++i) data[2 + i] = static_cast<uint8_t>(values[i]);
  queue_at(time_us, srm_sim_record_packet(kSrmSimFirmerDataKey, data));
}

}  // namespace Comm
