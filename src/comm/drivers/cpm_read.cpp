// The control-module driver's receive dispatch: the identify that moves the
// states, the programmer's messages while updating, then a table of the
// module's messages by key, each with the bytes its handler reads.
#include <algorithm>
#include <memory>

#include "FieldMapData.pb.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/control_module_messages.h"
#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_source.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "comm/row_bus_events.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/dc_cpm_packets.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_cpm_packet.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr uint32_t kCpmIdentifyKey = 0xE0;
constexpr int64_t kCpmSpeedGapUs = 199'999;
constexpr int64_t kCpmCnhStatusGapUs = 99'999;
// The sources whose lift commands mark a row module's Kalvorn lift.
constexpr int kCpmFirstLiftSource = 32;
constexpr int kCpmLastLiftSource = 86;
constexpr uint8_t kCpmLiftWithoutModule = 1;

}  // namespace

const Cpm::MessageRule Cpm::kMessageRules[] = {
    {0xF200, 7, &Cpm::on_true_speed},
    {0xF201, 10, &Cpm::on_accels},
    {0xF202, 0, nullptr},
    {0xF2A2, 8, &Cpm::on_lift_commands},
    {0xF2AF, 0, &Cpm::on_status},
    {0xFF96, 8, &Cpm::on_cnh_status},
    {0x85, kWheelWeightBytes, &Cpm::on_wheel_weights},
    {0x86, kAppliedForceBytes, &Cpm::on_applied_force},
    {0x8E, 5, &Cpm::on_vac_ccs_status},
    {0xAE, 1, &Cpm::on_pcs_status},
    {kCpmIdentifyKey, 0, &Cpm::on_identify},
    {kJ1939RequestFormat, 3, &Cpm::on_request},
};

const Cpm::MessageRule* Cpm::rule_for(uint32_t key) {
  const auto found = std::ranges::find(kMessageRules, key, &MessageRule::key);
  return found == std::end(kMessageRules) ? nullptr : &*found;
}

bool Cpm::forward_due(std::optional<int64_t>& last_us, int64_t now_us, int64_t min_gap_us) {
  if (last_us.has_value() && now_us - *last_us <= min_gap_us) return false;
  last_us = now_us;
  return true;
}

void Cpm::process_read_data(std::span<const uint8_t> packet) {
  if (opt::disable_cpm != 0 || packet.size() < kIncabHeaderLength) return;
  dispatch(clock_.monotonic_us(), packet);
}

void Cpm::dispatch(int64_t now_us, std::span<const uint8_t> packet) {
  const uint32_t id = incab_id(packet);
  const uint32_t key = can_key(id);
  if (resetting() && key == kCpmIdentifyKey) {
    set_state(state_ == CPM_STATE_RESET ? CPM_STATE_FIRMWARE_UPDATE : CPM_STATE_LOST_FIRMWARE_UPDATE, now_us);
  }
  // The programmer must see the identify too: it tells the module's type and version.
  if (updating()) {
    programmer_.process_packet(packet, now_us);
    return;
  }
  if (!enabled_ && state_ == CPM_STATE_RUNNING) return;
  const Received message{now_us, incab_src_addr(id), packet, incab_data(packet)};
  const MessageRule* rule = rule_for(key);
  if (rule == nullptr || message.data.size() < rule->min_length) {
    if (opt::d_unhandled_packets != 0) {
      debug_printf(DLOG_TS "CPM: unhandled packet, pgn = 0x%x\n", clock_.wall_us(), key);
    }
    return;
  }
  if (rule->handler != nullptr) (this->*rule->handler)(message);
}

void Cpm::on_identify(const Received& message) {
  debug_printf(DLOG_TS "CPM: Unexpected reset\n", clock_.wall_us());
  ++lost_count_;
  set_state(CPM_STATE_LOST_FIRMWARE_UPDATE, message.time_us);
  dispatch(message.time_us, message.packet);
}

void Cpm::on_request(const Received& message) { config_.handle_request(message.data); }

void Cpm::on_true_speed(const Received& message) {
  if (!forward_due(last_true_speed_us_, message.time_us, kCpmSpeedGapUs)) return;
  const ModuleRecord bytes(message.data);
  ThreadComm::DcCpmTrueSpeedPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_TRUE_SPEED_DATA, 0, message.time_us};
  for (std::size_t i = 0; i < std::size(report.words); ++i) report.words[i] = bytes.word16(2 * i);
  report.status = static_cast<uint8_t>(bytes.byte(6) & 0x3F);
  poster_.post(packet_bytes(report));
}

void Cpm::on_accels(const Received& message) {
  if (!forward_due(last_accels_us_, message.time_us, kCpmSpeedGapUs)) return;
  const ModuleRecord bytes(message.data);
  ThreadComm::DcCpmAccelsPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_ACCELS_DATA, 0, message.time_us};
  for (std::size_t i = 0; i < std::size(report.words); ++i) report.words[i] = bytes.word16(2 * i);
  poster_.post(packet_bytes(report));
}

void Cpm::on_lift_commands(const Received& message) {
  const ModuleRecord bytes(message.data);
  const uint32_t word = bytes.word32(0);
  const uint8_t status = static_cast<uint8_t>(bytes.byte(7) & 0x0F);
  ThreadComm::DcCpmAdfStatusPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_ADF_STATUS_DATA, 0, message.time_us};
  report.commanded_lift_force = static_cast<float>(bit_field(word, 6, 13));
  report.applied_down_force = static_cast<float>(word >> 19);
  report.supply_pressure = static_cast<float>(bytes.word16(4));
  report.status_value = static_cast<float>(bytes.byte(6) * 60) / 1000.0f;
  report.status = status;
  poster_.post(packet_bytes(report));

  auto event = std::make_shared<veltrin::event::LiftForceDataEvent>();
  build_lift_force(static_cast<uint64_t>(message.time_us), message.data, event->message());
  veltrin::event::EventBus::instance().publish(event);

  if (message.source >= kCpmFirstLiftSource && message.source <= kCpmLastLiftSource &&
      status != kCpmLiftWithoutModule) {
    features_.lift_force_seen(message.source - kCpmFirstLiftSource, message.time_us);
  }
}

void Cpm::on_status(const Received& message) {
  ThreadComm::DcCpmStatusPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_STATUS_DATA, 0, message.time_us};
  poster_.post(packet_bytes(report));
}

void Cpm::on_cnh_status(const Received& message) {
  if (!forward_due(last_cnh_status_us_, message.time_us, kCpmCnhStatusGapUs)) return;
  const ModuleRecord bytes(message.data);
  ThreadComm::PlanterControlCpmPacket posted{};
  posted.type = PLANTER_CONTROL_IN_CPM_DATA;
  posted.time_us = message.time_us;
  posted.ground_speed_mm_per_s = bytes.word16(0);
  posted.lift = bytes.byte(5);
  post_to_planter_control(packet_bytes(posted));
  if (opt::d_detailed_log != 0) {
    const uint8_t modes = bytes.byte(4);
    const uint16_t tail = bytes.word16(6);
    debug_printf(DLOG_TS "UCM_SRM_CNHStatus: %d  %d %d  %d %d %d  %d %d %d\n", clock_.wall_us(), bytes.word16(0),
                 bytes.byte(2), bytes.byte(3), modes & 0x03, (modes >> 2) & 0x03, (modes >> 4) & 0x03, bytes.byte(5),
                 tail & 0x03, (tail >> 2) & 0x03);
  }
}

void Cpm::on_wheel_weights(const Received& message) {
  const ModuleRecord bytes(message.data);
  ThreadComm::DcCpmWheelWeightPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_WHEEL_WEIGHT_STATUS_DATA, 0, message.time_us};
  for (std::size_t i = 0; i < std::size(report.weights); ++i) {
    report.weights[i] = static_cast<int16_t>(bytes.byte(i) * 50 - 1000);
  }
  poster_.post(packet_bytes(report));

  auto event = std::make_shared<veltrin::event::WheelForceDataEvent>(message.time_us);
  build_wheel_force(message.data, event->message());
  veltrin::event::EventBus::instance().publish(event);
}

void Cpm::on_applied_force(const Received& message) {
  const ModuleRecord bytes(message.data);
  ThreadComm::DcCpmAppliedForcePacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_APPLIED_FORCE_STATUS_DATA, 0, message.time_us};
  report.left_wing_force = static_cast<float>(bytes.byte(0) * 100 - 12000);
  report.right_wing_force = static_cast<float>(bytes.byte(1) * 100 - 12000);
  report.hitch_force = static_cast<float>(bytes.byte(2) * 50 - 6000);
  poster_.post(packet_bytes(report));

  auto event = std::make_shared<veltrin::event::WeightMgmtAppliedForceDataEvent>(message.time_us);
  build_applied_force(message.data, event->message());
  veltrin::event::EventBus::instance().publish(event);
}

void Cpm::on_vac_ccs_status(const Received& message) {
  const ModuleRecord bytes(message.data);
  ThreadComm::DcCpmVacCcsStatusPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_VAC_CCS_STATUS_DATA, 0, message.time_us};
  for (unsigned bit = 0; bit < std::size(report.flags); ++bit) {
    report.flags[bit] = static_cast<uint8_t>(bit_field(bytes.byte(0), bit, 1));
  }
  report.values[0] = static_cast<float>(bytes.word16(1)) / 10.0f;
  report.values[1] = static_cast<float>(bytes.word16(3)) / 10.0f;
  poster_.post(packet_bytes(report));
}

void Cpm::on_pcs_status(const Received& message) {
  const uint8_t status = ModuleRecord(message.data).byte(0);
  if ((status & 0x01) != 0) features_.planter_control_seen(message.time_us);
  features_.control_module_seen(message.time_us);
  last_heard_us_ = message.time_us;
  ThreadComm::DcCpmPcsStatusPacket report{};
  report.header = {ThreadComm::DC_PACKET_TYPE_CPM_PCS_STATUS_DATA, 0, message.time_us};
  report.fields[0] = static_cast<uint8_t>(bit_field(status, 0, 1));
  report.fields[1] = static_cast<uint8_t>(bit_field(status, 1, 4));
  report.fields[2] = static_cast<uint8_t>(bit_field(status, 5, 1));
  report.fields[3] = static_cast<uint8_t>(bit_field(status, 6, 1));
  report.fields[4] = static_cast<uint8_t>(bit_field(status, 7, 1));
  poster_.post(packet_bytes(report));
}

}  // namespace Comm
