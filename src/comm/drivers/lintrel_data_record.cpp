#include "comm/drivers/lintrel_data_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/lintrel_data_logs.h"
#include "comm/drivers/lintrel_messages.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/dc_post.h"
#include "comm/periph/lnm_messages.h"
#include "comm/row_bus_events.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "util/hex_bytes.h"

namespace Comm {

namespace {

using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Planter;

constexpr std::array<const char*, 4> kLnmNames = {"LNM #1", "LNM #2", "LNM #3", "LNM #4"};

bool lnm_vr_log_on() { return opt::d_lnm_vr != 0 || opt::d_detailed_log != 0; }
bool clutch_dump_on() { return opt::d_clutch_cal != 0 && opt::d_dump != 0; }

std::string lnm_name(int index) {
  return translate(kLnmNames[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kLnmNames.size()) - 1))]);
}

bool accel_system_fitted(const veltrin::config::PlanterConfig& config) {
  const auto drive = config.planter().drive_system();
  return drive == PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR || drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
         drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM ||
         config.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

bool data_events_forced() { return opt::force_protobuf_field_map != 0 || opt::send_companion_data != 0; }

bool expected_or_present(const FeatureEntry& entry) { return entry.expected || entry.present; }

}  // namespace

LintrelDataRecord::LintrelDataRecord(int index, LintrelDataLinks links)
    : index_(index), links_(std::move(links)), name_(lnm_name(index)) {
  if (!links_.post_planter_control) links_.post_planter_control = post_to_planter_control;
}

void LintrelDataRecord::handle(uint32_t key, std::span<const uint8_t> data) {
  switch (key) {
    case INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA:
      control(data);
      break;
    case INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA:
      hz50(data);
      break;
    case INCAB_PGN_CAN_LNM_SEND_SWATH_DATA:
      swath(data);
      break;
    default:
      break;
  }
}

bool LintrelDataRecord::publish_wanted() const {
  if (data_events_forced()) return true;
  if (links_.features == nullptr) return false;
  const PlanterFeatures& f = links_.features->features();
  return expected_or_present(f.kv) || expected_or_present(f.ed) || expected_or_present(f.in) ||
         expected_or_present(f.sb) || expected_or_present(f.kdose) || expected_or_present(f.wprism) ||
         expected_or_present(f.firmer) || expected_or_present(f.retrovel);
}

void LintrelDataRecord::control(std::span<const uint8_t> data) {
  const int64_t now = links_.clock.wall_us();
  if (data.size() < kLnmControlMessageBytes) {
    debug_printf(DLOG_TS
                 "Warning, did not receive enough data in response to "
                 "INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA\n",
                 now);
    return;
  }
  std::copy_n(data.begin(), control_.size(), control_.begin());
  control_fresh_ = true;
  if (publish_wanted()) {
    auto event = std::make_shared<veltrin::event::LintrelModuleDataEvent>();
    const auto time = static_cast<uint64_t>(links_.clock.monotonic_us());
    if (build_lintrel_data2(index_, time, control_, event->message()))
      veltrin::event::EventBus::instance().publish(event);
  }
  if (opt::d_lnm_control != 0) log_lintrel_control(now, name_, control_);
  if (lnm_vr_log_on()) log_lintrel_control_vr(now, name_, control_);
}

void LintrelDataRecord::hz50(std::span<const uint8_t> data) {
  const int64_t now = links_.clock.wall_us();
  if (data.size() < kLnm50HzMessageBytes) {
    debug_printf(DLOG_TS
                 "Warning, did not receive enough data in response to "
                 "INCAB_PGN_CAN_LNM_SEND_50HZ_DATA\n",
                 now);
    return;
  }
  std::copy_n(data.begin(), hz50_.size(), hz50_.begin());
  hz50_fresh_ = true;
  if (publish_wanted()) {
    auto event = std::make_shared<veltrin::event::LintrelModuleDataEvent>();
    const auto time = static_cast<uint64_t>(links_.clock.monotonic_us());
    if (build_lintrel_data1(index_, time, hz50_, event->message())) veltrin::event::EventBus::instance().publish(event);
  }
  if (lnm_vr_log_on()) log_lintrel_hz50_vr(now, name_, hz50_);
}

void LintrelDataRecord::swath(std::span<const uint8_t> data) {
  if (data.size() < kLnmSwathMessageBytes) {
    debug_printf(DLOG_TS
                 "Warning, did not receive enough data in response to "
                 "INCAB_PGN_CAN_LNM_SEND_SWATH_DATA\n",
                 links_.clock.wall_us());
    return;
  }
  const auto rows = data.first<ThreadComm::kLnmSwathBytes>();
  const int64_t now = links_.clock.monotonic_us();
  ThreadComm::DcSvDataPacket dc{};
  ThreadComm::PlanterControlLnmSwathPacket planter{};
  build_lintrel_packets(index_, control_fresh_, hz50_fresh_, control_, rows, hz50_, now, now, dc, planter);
  if (opt::d_lnm_swath != 0 || opt::d_detailed_log != 0) log_lintrel_swath(links_.clock.wall_us(), name_, rows);
  control_fresh_ = false;
  hz50_fresh_ = false;
  links_.poster.post(packet_bytes(dc));
  links_.post_planter_control(packet_bytes(planter));
}

void LintrelDataRecord::transitions(std::span<const uint8_t> data) {
  ThreadComm::DcLnmTransitionsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_LNM_TRANSITIONS, 0, links_.clock.monotonic_us()};
  packet.module_index = index_;
  std::copy_n(data.begin(), std::min(data.size(), sizeof packet.data), packet.data);
  links_.poster.post(packet_bytes(packet));
  if (clutch_dump_on()) {
    debug_printf(DLOG_TS "%s: clutch cal data: { %s }\n", links_.clock.wall_us(), name_.c_str(),
                 hex_dump_block(data).c_str());
  }
}

void LintrelDataRecord::event_codes(std::span<const uint8_t> data) {
  if (data.size() < kLnmEventCodeBytes) {
    debug_printf(DLOG_TS
                 "WARNING, did not receive enough data for "
                 "INCAB_PGN_CAN_LNM_SEND_EVENT_CODE_DATA\n",
                 links_.clock.wall_us());
    return;
  }
  ThreadComm::DcLnmEventDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_LNM_EVENT_DATA, 0, links_.clock.monotonic_us()};
  packet.module_index = index_;
  std::copy_n(data.begin(), sizeof packet.codes, packet.codes);
  std::copy_n(data.begin() + sizeof packet.codes, sizeof packet.extra, packet.extra);
  links_.poster.post(packet_bytes(packet));
}

void LintrelDataRecord::startup_pwm(std::span<const uint8_t> data) {
  if (data.size() < kLnmStartupPwmBytes) {
    debug_printf(DLOG_TS
                 "%s: did not receive enough data for "
                 "INCAB_PGN_CAN_LNM_SEND_DETERMINED_STARTUP_PWM (%d < %d)\n",
                 links_.clock.wall_us(), name_.c_str(), static_cast<int>(data.size()),
                 static_cast<int>(kLnmStartupPwmBytes));
    return;
  }
  ThreadComm::DcLnmStartupPwmPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_LNM_STARTUP_PWM_CAL_RESULTS, 0, links_.clock.monotonic_us()};
  packet.module_index = static_cast<uint8_t>(index_);
  std::copy_n(data.begin(), sizeof packet.data, packet.data);
  links_.poster.post(packet_bytes(packet));
  if (clutch_dump_on()) {
    debug_printf(DLOG_TS "%s: startup pwm status: %d %d %d\n", links_.clock.wall_us(), name_.c_str(), data[0], data[1],
                 data[2]);
  }
}

void LintrelDataRecord::accel_gyro(std::span<const uint8_t> data, const veltrin::config::PlanterConfig& config) {
  if (index_ != 0 || !(accel_system_fitted(config) || data_events_forced())) return;
  auto event = std::make_shared<veltrin::event::AccelAndGyroDataEvent>();
  const auto time = static_cast<uint64_t>(links_.clock.monotonic_us());
  if (build_lintrel_accel_gyro(index_, time, data, event->message()))
    veltrin::event::EventBus::instance().publish(event);
}

void build_lintrel_packets(int index, bool control_fresh, bool hz50_fresh, std::span<const uint8_t, 48> control,
                           std::span<const uint8_t, 24> swath, std::span<const uint8_t, 48> hz50, int64_t dc_time_us,
                           int64_t planter_time_us, ThreadComm::DcSvDataPacket& dc,
                           ThreadComm::PlanterControlLnmSwathPacket& planter) {
  using namespace ThreadComm;
  dc = {};
  dc.header = {DC_PACKET_TYPE_SV_DATA, 0, dc_time_us};
  dc.module_index = index;
  dc.flags = static_cast<uint8_t>(kSvDataAlways | (control_fresh ? kSvDataControlFresh : 0) |
                                  (hz50_fresh ? kSvData50HzFresh : 0));
  std::copy(control.begin(), control.end(), dc.control);
  std::copy(swath.begin(), swath.end(), dc.swath);
  std::copy(hz50.begin(), hz50.end(), dc.hz50);

  planter = {};
  planter.type = PLANTER_CONTROL_IN_LNM_SWATH_STATE;
  planter.seconds = static_cast<int32_t>(planter_time_us / 1'000'000);
  planter.microseconds = static_cast<int32_t>(planter_time_us % 1'000'000);
  planter.module_index = static_cast<uint8_t>(index);
  planter.flags = static_cast<uint8_t>(kLnmSwathAlways | (control_fresh ? kLnmSwathControlFresh : 0) |
                                       (hz50_fresh ? kLnmSwath50HzFresh : 0));
  std::copy(control.begin(), control.end(), planter.control);
  std::copy(swath.begin(), swath.end(), planter.swath);
  std::copy(hz50.begin(), hz50.end(), planter.hz50);
}

}  // namespace Comm
