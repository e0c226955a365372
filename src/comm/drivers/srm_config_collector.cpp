/*
 * Finds out what equipment one row module has by asking it a series of questions, one per state.
 * fill_request() repeats the current state's question on one timer and gives up on it on another,
 * while take_answer() decodes replies into the shared table entry and the feature record. Both
 * move on through advance(), so a module that never replies still reaches the complete state.
 * take_result() then tells the owner whether any answers were gathered. The entry and the feature
 * record are held by reference and must outlive the collector.
 */
#include "comm/drivers/srm_config_collector.h"

#include <array>

#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/srm_device_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// For the first four, the key of the answer is the high byte of the group number asked for: 192 is
// 0xC0 and is requested as 0xC000. The aux status uses the same full number for both.
constexpr uint32_t kCollectorDownForceKey = 192;
constexpr uint32_t kCollectorDrivesKey = 160;
constexpr uint32_t kCollectorLiquidKey = 155;
constexpr uint32_t kCollectorSeedSensorKey = 161;
constexpr uint32_t kCollectorAuxStatusKey = 0xF2A6;

constexpr int kCollectorBusy = 1;
constexpr uint8_t kCollectorPdmReport = 1u << 6;
constexpr uint8_t kCollectorPdmFitted = 15;
constexpr uint8_t kCollectorSeedSensorAny = 15;  // reported as kind 4

// The group number each state asks for, 0 for the states that ask nothing:
// PDU format 192, 160, 155, 161 and the aux status.
constexpr std::array<uint32_t, 7> kCollectorQuestions = {0, 0xC000, 0xA000, 0x9B00, 0xA100, kCollectorAuxStatusKey, 0};

// The seed-sensor kind of a detection nibble.
uint16_t collector_seed_sensor_kind(uint8_t nibble) {
  // Kinds 1 to 3 pass through unchanged and 15 becomes 4. A nibble of 0 or of 4 to 14 counts as no
  // sensor.
  if (nibble >= 1 && nibble <= 3) return nibble;
  return nibble == kCollectorSeedSensorAny ? 4 : 0;
}

void collector_set_flag(SrmTableEntry& entry, uint16_t bit, bool on) {
  entry.flags = static_cast<uint16_t>(on ? entry.flags | bit : entry.flags & ~bit);
}

}  // namespace

const char* srm_collector_state_name(int state) {
  // Indexed by state number, like kCollectorQuestions, so a new state needs an entry at the same
  // position in both tables.
  static constexpr std::array<const char*, 7> kNames = {
      "STATE_INITIALIZING",       "STATE_KV_CONFIG",  "STATE_KROTOR_CONFIG", "STATE_KDOSE_CONFIG",
      "STATE_SEED_SENSOR_CONFIG", "STATE_PDM_STATUS", "STATE_COMPLETE"};
  if (state < 0 || state >= static_cast<int>(kNames.size())) return "<Bad>";
  return kNames[static_cast<std::size_t>(state)];
}

SrmConfigCollector::SrmConfigCollector(SrmTableEntry& entry, int slot, PlanterFeatureStatus& features, int64_t now_us)
    : entry_(entry),
      slot_(slot),
      features_(features),
      request_timer_(kRequestPeriodUs, now_us),
      state_timer_(kStatePeriodUs, now_us) {
  // Entering the first question through set_state() also sets both timers, counted from now_us.
  set_state(STATE_KV_CONFIG, now_us);
}

void SrmConfigCollector::restart(int64_t now_us) { set_state(STATE_KV_CONFIG, now_us); }

void SrmConfigCollector::set_state(State state, int64_t now_us) {
  // Setting the current state again leaves both timers running, so a restart() during the first
  // question does not extend it.
  if (state == state_) return;
  if (opt::d_srm || opt::d_detailed_log) {
    debug_printf(DLOG_TS "SRM: config collector state transition: %s -> %s\n", get_current_time_us(),
                 srm_collector_state_name(state_), srm_collector_state_name(state));
  }
  state_ = state;
  // The first request goes out one request period after the state is entered, not at once. Both
  // deadlines start afresh, so time spent on the previous question does not count against this
  // one.
  request_timer_.set(now_us + kRequestPeriodUs);
  state_timer_.set(now_us + kStatePeriodUs);
}

// Reached from a conclusive answer and from a timeout alike, so features_ is told that a question
// is settled in both cases. That report comes before the state changes. The PDM question has no
// such report.
void SrmConfigCollector::advance(int64_t now_us) {
  switch (state_) {
    case STATE_KV_CONFIG:
      features_.down_force_configuration_confirmed(slot_);
      set_state(STATE_KROTOR_CONFIG, now_us);
      break;
    case STATE_KROTOR_CONFIG:
      features_.drive_configuration_confirmed(slot_);
      set_state(STATE_KDOSE_CONFIG, now_us);
      break;
    case STATE_KDOSE_CONFIG:
      features_.liquid_configuration_confirmed(slot_);
      set_state(STATE_SEED_SENSOR_CONFIG, now_us);
      break;
    case STATE_SEED_SENSOR_CONFIG:
      features_.seed_sensor_configuration_confirmed(slot_);
      set_state(STATE_PDM_STATUS, now_us);
      break;
    case STATE_PDM_STATUS:
      set_state(STATE_COMPLETE, now_us);
      break;
    default:
      break;
  }
}

int SrmConfigCollector::fill_request(std::span<uint8_t> packet, int64_t now_us) {
  if (state_ == STATE_COMPLETE) return 0;
  // Moving on sets the request timer again, so a call that times out one question does not yet
  // send the next.
  if (state_timer_.expired(now_us)) advance(now_us);
  const uint32_t question = kCollectorQuestions[static_cast<std::size_t>(state_)];
  // Looks at the deadline without using up the period; expired() below does that once the request
  // has been written.
  if (question == 0 || now_us < request_timer_.deadline()) return 0;
  // The group number goes low byte first: 0xC000 becomes 00 C0 00 in hexadecimal.
  const std::array<uint8_t, 3> request{static_cast<uint8_t>(question), static_cast<uint8_t>(question >> 8), 0};
  const int length = write_can_message(packet, kJ1939RequestFormat, request);
  // A packet too small for the request leaves it due.
  if (length > 0) request_timer_.expired(now_us);
  return length;
}

bool SrmConfigCollector::answer_conclusive(int status, State question, int64_t now_us) {
  // A busy module gets a full new period, but only for the question now being asked. Any other
  // status that is not 0 leaves the timer running toward the timeout.
  if (status == kCollectorBusy && state_ == question) state_timer_.set(now_us + kStatePeriodUs);
  return status == 0;
}

// True means the packet was an answer meant for the collector, even if it settled nothing; false
// means another message or one too short to use.
bool SrmConfigCollector::take_answer(std::span<const uint8_t> packet, int64_t now_us) {
  if (!holds_incab_data(packet)) return false;
  const uint32_t key = can_key(incab_id(packet));
  const std::span<const uint8_t> data = incab_data(packet);
  State question = STATE_INITIALIZING;
  switch (key) {
    case kCollectorDownForceKey: question = STATE_KV_CONFIG; break;
    case kCollectorDrivesKey: question = STATE_KROTOR_CONFIG; break;
    case kCollectorLiquidKey: question = STATE_KDOSE_CONFIG; break;
    case kCollectorSeedSensorKey: question = STATE_SEED_SENSOR_CONFIG; break;
    case kCollectorAuxStatusKey: return take_pdm(data, now_us);
    default: return false;
  }
  // Every answer reports its status in the first byte; a field the length
  // does not hold is never read.
  if (data.empty()) return false;
  const uint8_t d0 = data[0];
  // The liquid answer has a status of only three bits, because its port bits begin at bit 3. With
  // d0 of 0x18 the status is 0 and both ports are fitted; a four-bit mask would read 8 and reject
  // it.
  const int status = key == kCollectorLiquidKey ? d0 & 0x7 : d0 & 0xF;
  if (!answer_conclusive(status, question, now_us)) return true;
  switch (key) {
    case kCollectorDownForceKey:
      if (data.size() < 2) return false;
      take_down_force(data[1], now_us);
      break;
    case kCollectorDrivesKey: take_drives(d0, now_us); break;
    case kCollectorLiquidKey: take_liquid_ports(d0, now_us); break;
    default: take_seed_sensor(d0, now_us); break;
  }
  // A late or early answer to a different question is still recorded, but it does not move the
  // current question on.
  if (state_ == question) advance(now_us);
  collected_ = true;
  return true;
}

void SrmConfigCollector::take_down_force(uint8_t kind, int64_t now_us) {
  // Both flags are written every time, so an answer of any other kind clears what an earlier one
  // had set.
  collector_set_flag(entry_, kSrmEntryDownForceKind1, kind == 1);
  collector_set_flag(entry_, kSrmEntryDownForceKind2, kind == 2);
  if (kind == 1) features_.down_force_seen(slot_, now_us);
  // Kind 2 is the lift force of the planter bar.
  if (kind == 2) features_.lift_force_seen(slot_, now_us);
}

void SrmConfigCollector::take_drives(uint8_t d0, int64_t now_us) {
  for (int drive = 0; drive < 2; ++drive) {
    // Bits 4 and 5 stand for drives 0 and 1: d0 of 0x20 means drive 1 alone.
    const bool fitted = (d0 >> (4 + drive) & 1) != 0;
    collector_set_flag(entry_, static_cast<uint16_t>(1u << (kSrmEntryDriveShift + drive)), fitted);
    if (fitted) features_.drive_seen(slot_, drive, now_us);
  }
}

void SrmConfigCollector::take_liquid_ports(uint8_t d0, int64_t now_us) {
  for (int port = 0; port < 2; ++port) {
    // The ports sit one bit lower than the drives do, at bits 3 and 4, so d0 of 0x10 means port 1
    // alone.
    const bool fitted = (d0 >> (3 + port) & 1) != 0;
    collector_set_flag(entry_, static_cast<uint16_t>(1u << (kSrmEntryLiquidPortShift + port)), fitted);
    if (fitted) features_.liquid_seen(LiquidModuleKind::ROW_CONTROL, slot_, port, now_us);
  }
}

void SrmConfigCollector::take_seed_sensor(uint8_t d0, int64_t now_us) {
  const uint16_t kind = collector_seed_sensor_kind(static_cast<uint8_t>(d0 >> 4));
  // Clears the old kind before putting in the new one; merely adding bits would mix kind 1 and
  // kind 2 into 3.
  entry_.flags = static_cast<uint16_t>((entry_.flags & ~kSrmEntrySeedSensorMask) | kind << kSrmEntrySeedSensorShift);
  if (kind != 0) features_.sensor_row_seen(slot_, now_us);
  // Kind 3 is a Vellox belt, which the record keeps as the row's seed sensor.
  if (kind == 3) features_.seed_sensor_seen(slot_, now_us);
}

bool SrmConfigCollector::take_pdm(std::span<const uint8_t> data, int64_t now_us) {
  if (data.empty()) return false;
  // Without the report bit, the reply shows that the module is there but has no result yet, so the
  // PDM question gets a full new period.
  if ((data[0] & kCollectorPdmReport) == 0) {
    if (state_ == STATE_PDM_STATUS) state_timer_.set(now_us + kStatePeriodUs);
    return true;
  }
  // The fifth byte is read below, so a shorter report is refused and the state stays as it is.
  if (data.size() < 5) return false;
  features_.pdm_seen(slot_, data[4] == kCollectorPdmFitted, now_us);
  if (state_ == STATE_PDM_STATUS) advance(now_us);
  return true;
}

// Gives true when the questions are finished and at least one conclusive answer to the first four
// came in; a PDM report does not count. Reading clears the mark, so a second call gives false
// until another such answer arrives.
bool SrmConfigCollector::take_result() {
  const bool result = is_complete() && collected_;
  collected_ = false;
  return result;
}

}  // namespace Comm
