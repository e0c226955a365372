// The simulated connector's answers, configuration and recorded messages.
#include "comm/sim/tessik_conn_sim_periph.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/bit_unpack.h"
#include "comm/periph/tk_messages.h"
#include "comm/record_writer.h"
#include "comm/sim/lnm_sim_liquid.h"
#include "comm/sim/sim_seed_gate.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

using veltrin::protobuf::RowSeedData_RowSeedDataDetails;

// While the state is kRunning, next_packet sends the configuration again once this much time has
// passed since the last one.
constexpr uint64_t kConnSimConfigPeriodUs = 200'000;
constexpr std::size_t kConnSimConfigLength = 17;
constexpr std::size_t kConnSimNewSeedLength = 19;
constexpr std::size_t kConnSimCalcLength = 64;
constexpr std::size_t kConnSimCalc2Length = 51;
constexpr std::size_t kConnSimRowUnitLength = 32;
// Sixteen channels at 8 bytes fill the 128 bytes that queue_seed_data splits into two messages, so
// channels 0-7 land in the first and 8-15 in the second.
constexpr std::size_t kConnSimChannelSlot = 8;
constexpr int kConnSimPlanterRows = 54;
constexpr int kConnSimAllConnectors = 15;
// What the connector reports as its hardware in byte 16 of its configuration and new-seed messages.
constexpr uint8_t kConnSimHardware = 4;
// Channel kinds: no row, a row, a row of the second kind, a row's Glimora sensor.
constexpr uint8_t kConnSimKindNone = 0;
constexpr uint8_t kConnSimKindRow = 1;
constexpr uint8_t kConnSimKindSecond = 3;
constexpr uint8_t kConnSimKindGlimora = 6;
// Samples of down force a row-unit message carries.
constexpr int kConnSimForceSamples = 5;
constexpr std::size_t kConnSimForceSampleStride = 6;
// A row-unit message's sensor: its type in bits 0-5 of byte 4, its reading in byte 22.
constexpr std::size_t kConnSimSensorTypeAt = 4;
constexpr uint8_t kConnSimSensorTypeBits = 0x3F;
constexpr std::size_t kConnSimSensorReadingAt = 22;
constexpr uint8_t kConnSimFlowSensor = 13;
constexpr uint8_t kConnSimPressureSensor = 12;

// Commands the simulated connector takes without doing anything.
constexpr uint16_t kConnSimIgnored[] = {
    INCAB_PGN_485_TK_SET_RUM_VERSION,
    INCAB_PGN_485_TK_SET_AVG_WINDOW_SIZE,
    INCAB_PGN_485_TK_SET_MP_THRESHOLDS,
    INCAB_PGN_485_TK_SET_KV_LOW_THRESHOLD,
};

// The seed-transition report: kinds, channels and a 16 ms stamp per channel.
constexpr std::size_t kConnSimTransitionsLength = 20;
constexpr uint64_t kConnSimTransitionTickUs = 16'000;
// A new-seed message's count of one channel has 5 bits.
constexpr uint32_t kConnSimMostNewSeeds = 31;
// The most new-seed messages one location's seeds take (7,936 seeds a row).
constexpr uint32_t kConnSimMostNewSeedMessages = 256;
// A location's time when its GPS rate is not recorded: 5 Hz.
constexpr uint64_t kConnSimLocationPeriodUs = 200'000;

// The mask keeps an oversized value from spilling into the rate packed above it. It wraps rather
// than clamps: 1024 becomes 0.
uint64_t conn_sim_10bits(uint32_t value) { return value & 0x3FFu; }

// The 8-byte calculation slot of one row.
void conn_sim_channel_slot(std::span<uint8_t> slot, const RowSeedData_RowSeedDataDetails& row) {
  // Four 10-bit rates share bits 0-39: skips from bit 0, doubles from 10, moderate from 20, severe
  // from 30. Skips of 25 and doubles of 10 give 25 + 10 * 1024 = 10265, or 0x2819.
  const uint64_t rates = conn_sim_10bits(row.skips_pct_x10()) | conn_sim_10bits(row.doubles_pct_x10()) << 10 |
                         conn_sim_10bits(row.misplaced_moderate_pct_x10()) << 20 |
                         conn_sim_10bits(row.misplaced_severe_pct_x10()) << 30;
  // The low byte goes first, so 0x2819 is written as 0x19, 0x28 and three zero bytes.
  for (std::size_t byte = 0; byte < 5; ++byte) slot[byte] = static_cast<uint8_t>(rates >> (8 * byte));
  // Tenths become halves, rounded to the nearest: 22 gives 24 / 5 = 4 and 23 gives 25 / 5 = 5. The
  // sum is widened to 64 bits so that adding 2 cannot overflow.
  slot[5] = static_cast<uint8_t>((int64_t{row.spacing_sri_x10()} + 2) / 5);
  slot[6] = static_cast<uint8_t>(row.dust_pct());
  slot[7] = static_cast<uint8_t>(row.seed_pulses());
}

// Packs four counts of 4 bits each, skips lowest. A count above 15 keeps just its low 4 bits, so
// 17 skips are sent as 1 and leave the doubles beside them untouched.
uint16_t conn_sim_counts(const RowSeedData_RowSeedDataDetails& row) {
  return static_cast<uint16_t>((row.skips() & 0xFu) | (row.doubles() & 0xFu) << 4 |
                               (row.misplaced_moderate() & 0xFu) << 8 | (row.misplaced_severe() & 0xFu) << 12);
}

// The auxiliary voltage byte: (mV * 256 - 128) / 5 / 1000, 0 for the
// voltages below half a step that would take the difference below zero.
uint8_t conn_sim_auxiliary_byte(uint32_t millivolts) {
  // The product needs 64 bits, as a large 32-bit millivolt value times 256 would overflow. 5,000
  // mV gives 1,280,000, and (1,280,000 - 128) / 5 / 1000 comes to 255.
  const uint64_t scaled = uint64_t{millivolts} * 256;
  return scaled < 128 ? 0 : static_cast<uint8_t>((scaled - 128) / 5 / 1000);
}

// A location's seeds go out in as many new-seed messages as its largest
// recorded count needs, the same number from every connector so that the
// display's rounds of all connectors stay whole.
int conn_sim_new_seed_messages(const veltrin::protobuf::SystemLocationData& location) {
  uint32_t most = 0;
  for (const uint32_t seeds : location.row_new_seeds()) most = std::max(most, seeds);
  // Division rounding up: 31 seeds need 61 / 31 = 1 message, 32 need 62 / 31 = 2.
  const uint32_t needed = (most + kConnSimMostNewSeeds - 1) / kConnSimMostNewSeeds;
  // A location without seeds still gets one message, which carries its spacing, current and
  // voltage. The lower bound also matters to queue_new_seeds and conn_sim_share, which both divide
  // by this number.
  return static_cast<int>(std::clamp<uint32_t>(needed, 1, kConnSimMostNewSeedMessages));
}

// The time to the next location, over which a location's messages spread.
uint64_t conn_sim_location_period_us(const veltrin::protobuf::SystemLocationData& location) {
  const uint32_t hertz = location.gps().data_frequency();
  // Whole microseconds, so 10 Hz gives 100,000. The test for 0 also guards the division.
  return hertz > 0 ? 1'000'000 / hertz : kConnSimLocationPeriodUs;
}

// Message k's part of seeds spread evenly over messages (at most 31 each
// while seeds fit the messages).
uint8_t conn_sim_share(uint32_t seeds, int k, int messages) {
  // Seeds beyond what the messages can hold are dropped here, because a share above 31 would not
  // fit its 5-bit field.
  const uint64_t total = std::min<uint64_t>(seeds, uint64_t{kConnSimMostNewSeeds} * static_cast<uint64_t>(messages));
  const auto m = static_cast<uint64_t>(messages);
  const auto i = static_cast<uint64_t>(k);
  // Each share is the difference of two running totals rounded down, so the shares add up to the
  // total with no seed lost to rounding. 50 seeds over 3 messages give 16, 33 - 16 = 17 and 50 -
  // 33 = 17.
  return static_cast<uint8_t>(total * (i + 1) / m - total * i / m);
}

}  // namespace

// Builds a packet from zeros: the data length in byte 1, the command in the id, the data behind
// the header. The copy does not check the size, so callers must pass no more than a packet holds
// after its header.
SimPacket conn_sim_packet(uint16_t command, std::span<const uint8_t> data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_incab_id(packet, command);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

// Channels begin without a row, so until set_channel gives them one they contribute no seeds or
// transitions. The version is loaded here because the answer to a reset sends its bytes.
TessikConnSimPeriph::TessikConnSimPeriph(uint8_t address, SimImageVersion& version)
    : SimPeriph(kIdGroupRs485, 0, address), version_(version) {
  channel_rows_.fill(kTkSimNoRow);
  version_.load();
}

void TessikConnSimPeriph::set_channel(int channel, uint8_t row, bool second_kind, bool glimora) {
  if (channel < 0 || channel >= kTkSimChannels) return;
  const auto at = static_cast<std::size_t>(channel);
  channel_rows_[at] = row;
  // The order of the tests decides: without a row the kind is none whatever the flags say, and the
  // second kind wins over the sensor when both flags are set.
  if (row == kTkSimNoRow) {
    channel_kinds_[at] = kConnSimKindNone;
  } else if (second_kind) {
    channel_kinds_[at] = kConnSimKindSecond;
  } else {
    channel_kinds_[at] = glimora ? kConnSimKindGlimora : kConnSimKindRow;
  }
}

// Turns the display's commands into state that next_packet acts on later; the reset is the one
// command answered here directly. Bits 0-15 of the id hold the command and bits 20-23 the target.
void TessikConnSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  const auto command = static_cast<uint16_t>(id & 0xFFFF);
  const int target = static_cast<int>((id >> 20) & 0xF);
  // Just the low 4 bits of the address are compared, and target 15 reaches every connector.
  const bool addressed = target == kConnSimAllConnectors || target == (address() & 0xF);
  if (command == INCAB_PGN_485_PERIPH_CMD_RESET) {
    if (!addressed) return;
    queue_now(conn_sim_packet(INCAB_PGN_485_PERIPH_CMD_RESET, version_.bytes()));
    // From here next_packet repeats the configuration, until the active rows are set and the state
    // leaves kRunning. Another reset starts it again.
    state_ = TkSimPeriphState::kRunning;
  } else if (command == INCAB_PGN_485_TK_SET_ACTIVE_ROWS) {
    if (addressed) state_ = TkSimPeriphState::kRowsSet;
  } else if (command == INCAB_PGN_485_TK_START_LIVE_SEED_DATA) {
    // The id goes along whole, since start_live_seed reads the channel from bits 16-19 and tests
    // the target itself, without the shortcut for target 15.
    start_live_seed(id, incab_data(packet));
  } else if (command == INCAB_PGN_485_TK_STOP_LIVE_SEED_DATA) {
    // With the channel at -1, queue_due_live_seeds still removes records as they fall due but
    // queues nothing for them, so a later start does not replay old seeds.
    if (addressed) live_channel_ = -1;
  } else if (command == INCAB_PGN_485_TK_START_REPORT_SEED_TRANSITIONS) {
    if (addressed) reporting_transitions_ = true;
  } else if (command == INCAB_PGN_485_TK_STOP_REPORT_SEED_TRANSITIONS) {
    if (addressed) reporting_transitions_ = false;
  } else if (std::find(std::begin(kConnSimIgnored), std::end(kConnSimIgnored), command) == std::end(kConnSimIgnored)) {
    debug_printf(DLOG_TS "TessikConnSimPeriph received packet %d\n", get_current_time_us(), static_cast<int>(command));
  }
}

// Fills out with at most one packet per call. A configuration that is due goes first and ends the
// call, leaving seeding and live seeds to the next one. New seeds and liquid readings are altered
// only as a packet leaves, so they reflect the gate and flow meter at sending rather than at
// queueing.
bool TessikConnSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  if (out.size() < kIncabMaxPacketLength) return false;
  if (state_ == TkSimPeriphState::kRunning && now_us - last_config_us_ >= kConnSimConfigPeriodUs) {
    std::array<uint8_t, kConnSimConfigLength> data{};
    std::copy(channel_kinds_.begin(), channel_kinds_.end(), data.begin());
    data[kTkSimChannels] = kConnSimHardware;
    const SimPacket packet = conn_sim_packet(INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, data);
    std::copy(packet.begin(), packet.end(), out.begin());
    stamp(out);
    last_config_us_ = now_us;
    return true;
  }
  // Both steps may queue packets, so they come before the queue is asked for its next one.
  follow_seeding(now_us);
  queue_due_live_seeds(now_us);
  if (!SimPeriph::next_packet(now_us, out)) return false;
  gate_new_seeds(out);
  report_liquid(out);
  return true;
}

// Replaces the recorded reading in a departing row-unit message with the flow meter's, chosen by
// the sensor type that queue_row_unit_data put in byte 4. Other sensor types, shorter messages and
// a meter without a reading leave the packet as it was.
void TessikConnSimPeriph::report_liquid(std::span<uint8_t> packet) const {
  if (flow_meter_ == nullptr) return;
  if ((incab_id(packet) & 0xFFFF) != INCAB_PGN_485_TK_SEND_RUM_DATA) return;
  const std::size_t held = incab_data(packet).size();
  if (held < kConnSimRowUnitLength) return;
  const std::span<uint8_t> data = packet.subspan(kIncabHeaderLength, held);
  const int type = data[kConnSimSensorTypeAt] & kConnSimSensorTypeBits;
  const std::optional<uint8_t> reading = type == kConnSimFlowSensor       ? flow_meter_->flow_reading()
                                         : type == kConnSimPressureSensor ? flow_meter_->pressure_reading()
                                                                          : std::nullopt;
  if (reading) data[kConnSimSensorReadingAt] = *reading;
}

// Spreads one location's seeds over its messages and keeps the nominal spacing for the live seeds.
// Current and voltage come from the last recorded status that queue_seed_data took in.
void TessikConnSimPeriph::queue_new_seeds(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location) {
  const int messages = conn_sim_new_seed_messages(location);
  const uint64_t period_us = conn_sim_location_period_us(location);
  // Quality goes in bits 14-15 and the spacing in bits 0-13: quality 1 and spacing 250 give 16384
  // + 250 = 16634.
  const auto spacing =
      static_cast<uint16_t>(location.planter_spacing_quality() << 14 | (location.planter_nominal_spacing() & 0x3FFFu));
  for (int message = 0; message < messages; ++message) {
    std::array<uint8_t, kTkSimChannels> seeds{};
    for (std::size_t channel = 0; channel < seeds.size(); ++channel) {
      const int row = channel_rows_[channel];
      // A channel without a row, or whose row lies past the end of the recorded list, stays at 0
      // seeds.
      if (row != kTkSimNoRow && row < location.row_new_seeds_size()) {
        seeds[channel] = conn_sim_share(location.row_new_seeds(row), message, messages);
      }
    }
    std::array<uint8_t, kConnSimNewSeedLength> data{};
    pack_5bit_values(seeds, std::span(data).first<10>());
    RecordWriter(data)
        .u16(10, spacing)
        .u16(12, spacing)
        .u16(14, spacing)
        .u8(16, kConnSimHardware)
        .u8(17, current_)
        .u8(18, voltage_);
    // Multiplying before dividing keeps the offsets even: two messages at 5 Hz leave at 0 and
    // 100,000 microseconds after the location.
    const uint64_t offset_us = period_us * static_cast<uint64_t>(message) / static_cast<uint64_t>(messages);
    queue_at(time_us + offset_us, conn_sim_packet(INCAB_PGN_485_TK_GET_NEW_SEED, data));
  }
  // queue_live_entries uses this for live seeds that fall due from now on. A 0 makes it share out
  // the record's time among its seeds instead.
  nominal_spacing_ms_ = location.planter_nominal_spacing();
}

// Queues one record as a burst: two messages of calculation slots, one of counts and times, the
// row units waiting since the last record, then the done message. The same record is also kept for
// live seeds and transitions, which next_packet plays when its time comes.
void TessikConnSimPeriph::queue_seed_data(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds) {
  uint32_t earliest = std::numeric_limits<uint32_t>::max();
  uint32_t latest = 0;
  for (const auto& row : seeds.row()) {
    if (row.planter_row() < 0 || row.planter_row() >= kConnSimPlanterRows) continue;
    earliest = std::min(earliest, row.new_seed_time_msec());
    latest = std::max(latest, row.new_seed_time_msec());
  }
  // With no usable row, earliest is still the maximum and latest still 0. Both become 0, or the
  // subtraction below would wrap.
  if (earliest > latest) earliest = latest = 0;
  // Seed times are sent as one-byte offsets from the earliest, in steps that grow by 1 ms for each
  // 256 ms of spread. Times from 1000 to 1600 give 600 / 256 + 1 = 3, and the latest row's offset
  // is (1 + 600) / 3 = 200, which stands for 1000 + 200 * 3 = 1600.
  const uint64_t step = (uint64_t{latest} - earliest) / 256 + 1;

  std::array<uint8_t, 2 * kConnSimCalcLength> calc{};
  std::array<uint8_t, kConnSimCalc2Length> calc2{};
  for (const auto& row : seeds.row()) {
    // This must match the test in the loop above: a row left out of earliest could have a smaller
    // time, and its unsigned offset would wrap.
    if (row.planter_row() < 0 || row.planter_row() >= kConnSimPlanterRows) continue;
    for (std::size_t channel = 0; channel < kTkSimChannels; ++channel) {
      if (channel_rows_[channel] != row.planter_row()) continue;
      conn_sim_channel_slot(std::span(calc).subspan(channel * kConnSimChannelSlot, kConnSimChannelSlot), row);
      RecordWriter(calc2).u16(2 * channel, conn_sim_counts(row));
      calc2[32 + channel] = static_cast<uint8_t>((step / 2 + row.new_seed_time_msec() - earliest) / step);
    }
  }
  RecordWriter(calc2).u16(48, static_cast<uint16_t>(earliest)).u8(50, static_cast<uint8_t>(step));

  // Each message is due one microsecond after the one before, which fixes their order within the
  // burst.
  uint64_t due = time_us;
  queue_at(due++, conn_sim_packet(INCAB_PGN_485_TK_SEND_CALC_DATA_PT1, std::span(calc).first(kConnSimCalcLength)));
  queue_at(due++, conn_sim_packet(INCAB_PGN_485_TK_SEND_CALC_DATA_PT2, std::span(calc).last(kConnSimCalcLength)));
  queue_at(due++, conn_sim_packet(INCAB_PGN_485_TK_SEND_CALC_DATA_2, calc2));
  for (std::optional<SimPacket>& row_unit : pending_row_units_) {
    if (!row_unit) continue;
    queue_at(due++, *row_unit);
    // Emptying the slot keeps the row unit from going out again with the next record.
    row_unit.reset();
  }
  queue_at(due, conn_sim_packet(INCAB_PGN_485_TK_CALC_AND_RUM_DONE, {}));

  keep_live_counts(time_us, seeds);
  keep_recorded_seeding(time_us, seeds);

  const auto& status = seeds.tessik_conn_status();
  // A recorded 0 counts as no value and leaves the last one standing. The same holds for the
  // current.
  if (status.tk_voltage_x10() != 0) voltage_ = static_cast<uint8_t>(status.tk_voltage_x10());
  if (status.tk_current_x10() != 0) current_ = static_cast<uint8_t>(status.tk_current_x10());
}

// Builds a channel's row-unit message but only parks it; the next queue_seed_data sends it. A
// record's row units must therefore be passed in before its seed data, and a second one for the
// same channel replaces the first.
void TessikConnSimPeriph::queue_row_unit_data(int channel,
                                              const veltrin::protobuf::RowUnitData_RowUnitDataDetails& row) {
  if (channel < 0 || channel >= kTkSimChannels) return;
  std::array<uint8_t, kConnSimRowUnitLength> data{};
  RecordWriter writer(data);
  for (int sample = 0; sample < kConnSimForceSamples; ++sample) {
    // Samples start at bytes 1, 7, 13, 19 and 25 and take 3 bytes each: the percentage, then the
    // 16-bit minimum. The other fields fit in the gaps between them, and samples missing from the
    // record stay 0.
    const std::size_t at = 1 + kConnSimForceSampleStride * static_cast<std::size_t>(sample);
    if (sample < row.down_force_too_low_pct_size())
      writer.u8(at, static_cast<uint8_t>(row.down_force_too_low_pct(sample)));
    if (sample < row.down_force_minimum_bits_size()) {
      writer.u16(at + 1, static_cast<uint16_t>(row.down_force_minimum_bits(sample)));
    }
  }
  // Bit 7 is set in each message, bit 6 when the record has minimum values, and bits 0-5 hold the
  // sensor type that report_liquid tests.
  const auto flags = static_cast<uint8_t>(0x80 | (row.down_force_minimum_bits_size() > 0 ? 0x40 : 0) |
                                          (row.auxiliary_data_type() & 0x3Fu));
  writer.u8(0, static_cast<uint8_t>(channel))
      .u8(4, flags)
      .u8(5, static_cast<uint8_t>(row.unexpected_resets()))
      .u8(6, static_cast<uint8_t>(row.velocity_too_high_pct()))
      .u8(10, static_cast<uint8_t>(row.rum_voltage_x10()))
      .u16(11, static_cast<uint16_t>(row.down_force_average_bits()))
      .u8(16, static_cast<uint8_t>(row.rum_voltage_std_dev_x10()))
      .u16(17, static_cast<uint16_t>(row.down_force_std_dev_bits()))
      .u8(28, static_cast<uint8_t>(row.acceleration_x()))
      .u8(29, static_cast<uint8_t>(row.acceleration_y()))
      .u8(31, static_cast<uint8_t>(row.comm_percentage() & 0x7Fu));
  writer.u8(22, conn_sim_auxiliary_byte(row.auxiliary_data_mv()));
  pending_row_units_[static_cast<std::size_t>(channel)] = conn_sim_packet(INCAB_PGN_485_TK_SEND_RUM_DATA, data);
}

// Reduces a record to three masks with one bit per channel. The channels mask tells a row recorded
// without seeds from a row the record does not mention, whose state follow_seeding leaves alone. A
// record with none of this connector's rows is not kept.
void TessikConnSimPeriph::keep_recorded_seeding(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds) {
  RecordedSeeding recorded;
  for (const auto& row : seeds.row()) {
    for (std::size_t channel = 0; channel < kTkSimChannels; ++channel) {
      if (channel_rows_[channel] == kTkSimNoRow || channel_rows_[channel] != row.planter_row()) continue;
      recorded.channels = static_cast<uint16_t>(recorded.channels | 1u << channel);
      if (row.new_seeds() > 0) recorded.seeding = static_cast<uint16_t>(recorded.seeding | 1u << channel);
      if (row.row_fail_state() != 0) recorded.failed = static_cast<uint16_t>(recorded.failed | 1u << channel);
    }
  }
  if (recorded.channels != 0) recorded_seeding_.emplace(time_us, recorded);
}

// A failed channel does not seed, whatever else holds. Without a gate the recording decides; with
// one, seed must flow and either the drive meters the row or the recording shows seeds.
bool TessikConnSimPeriph::seeding(std::size_t channel) const {
  if (channel_failed_[channel]) return false;
  if (seed_gate_ == nullptr) return channel_recorded_[channel];
  const int row = channel_rows_[channel];
  return seed_gate_->flowing(row) && (seed_gate_->metering(row) || channel_recorded_[channel]);
}

// A channel whose row starts seeding after a time without (or after none)
// reports a start, one that stops a stop, each stamped in 16 ms ticks with
// the time of the record or of the gate's change that caused it (the gate's
// alone while the row's drive meters its seeds), however late the call.
void TessikConnSimPeriph::follow_seeding(uint64_t now_us) {
  while (!recorded_seeding_.empty() && recorded_seeding_.begin()->first <= now_us) {
    // The entry is copied, not referenced, because it is erased before its masks are read.
    const auto [time_us, recorded] = *recorded_seeding_.begin();
    recorded_seeding_.erase(recorded_seeding_.begin());
    for (std::size_t channel = 0; channel < kTkSimChannels; ++channel) {
      if ((recorded.channels >> channel & 1u) == 0) continue;
      channel_failed_[channel] = (recorded.failed >> channel & 1u) != 0;
      const bool seeds = (recorded.seeding >> channel & 1u) != 0;
      // Records that repeat the same state leave the time alone, so it stays that of the first
      // record with the change.
      if (seeds == channel_recorded_[channel]) continue;
      channel_recorded_[channel] = seeds;
      recorded_changed_us_[channel] = time_us;
    }
  }
  // The gate is brought up to now before its flow, metering and change times are read below.
  if (seed_gate_ != nullptr) seed_gate_->advance(now_us);
  uint16_t starts = 0;
  uint16_t changed = 0;
  std::array<uint8_t, kConnSimTransitionsLength> data{};
  for (std::size_t channel = 0; channel < kTkSimChannels; ++channel) {
    if (channel_rows_[channel] == kTkSimNoRow) continue;
    const bool seeds = seeding(channel);
    if (seeds == channel_seeding_[channel]) continue;
    // The new state is noted even while reporting is off, so switching it on reports only changes
    // found after that, not the ones missed.
    channel_seeding_[channel] = seeds;
    changed = static_cast<uint16_t>(changed | 1u << channel);
    if (seeds) starts = static_cast<uint16_t>(starts | 1u << channel);
    uint64_t when_us = recorded_changed_us_[channel];
    if (seed_gate_ != nullptr) {
      const int row = channel_rows_[channel];
      // While the drive meters the row, the recording has no say in its seeding.
      if (seed_gate_->metering(row)) when_us = 0;
      // When both recording and gate have a say, the later change is the one that completed the
      // transition. With metering the recorded time was set to 0, so the gate's wins.
      when_us = std::max(when_us, seed_gate_->flow_changed_us(row));
    }
    // A change of what meters the seeds (the lift) has no time of its own.
    if (when_us < followed_us_) when_us = now_us;
    // The stamp keeps the low 8 bits of the tick count and so repeats every 256 * 16 ms = 4.096 s:
    // 5,000,000 microseconds are tick 312, sent as 56.
    data[4 + channel] = static_cast<uint8_t>(when_us / kConnSimTransitionTickUs);
  }
  // This must be updated before the early return, or later changes would be compared with an
  // outdated call time.
  followed_us_ = now_us;
  if (changed == 0 || !reporting_transitions_) return;
  RecordWriter(data).u16(0, starts).u16(2, changed);
  queue_now(conn_sim_packet(INCAB_PGN_485_TK_SEND_REPORT_SEED_TRANSITIONS, data));
}

// Rewrites the counts of a departing new-seed message by the gate: 0 where no seed flows, the
// metered count where the drive meters the row, and the recorded share otherwise.
void TessikConnSimPeriph::gate_new_seeds(std::span<uint8_t> packet) {
  if (seed_gate_ == nullptr || (incab_id(packet) & 0xFFFF) != INCAB_PGN_485_TK_GET_NEW_SEED) return;
  if (incab_data(packet).size() < kConnSimNewSeedLength) return;
  const auto packed = packet.subspan<kIncabHeaderLength, 10>();
  std::array<uint8_t, kTkSimChannels> seeds{};
  unpack_5bit_values(packed, seeds);
  for (std::size_t channel = 0; channel < kTkSimChannels; ++channel) {
    const int row = channel_rows_[channel];
    if (row == kTkSimNoRow) continue;
    if (!seed_gate_->flowing(row)) {
      seeds[channel] = 0;
    } else if (seed_gate_->metering(row)) {
      // At most 31 are asked for, the limit of the 5-bit field. They are taken for a failed
      // channel too, though its count goes out as 0.
      const uint32_t metered = seed_gate_->take_metered_seeds(row, kConnSimMostNewSeeds);
      seeds[channel] = channel_failed_[channel] ? 0 : static_cast<uint8_t>(metered);
    }
  }
  pack_5bit_values(seeds, packed);
}

}  // namespace Comm
