#include "comm/link/data_comm_thread.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "comm/firmware/firmware_families.h"
#include "comm/link/comm_commands.h"
#include "comm/link/fatal_stop.h"
#include "comm/link/gps_port_set.h"
#include "comm/link/periph_stats_pass.h"
#include "comm/record_writer.h"
#include "companion/remote_display.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"
#include "profiling/load_profiler.h"

namespace Comm {
namespace {

constexpr int64_t kCommSecondUs = 1'000'000;
constexpr int64_t kStatsLogPeriodUs = 10'000'000;
constexpr int64_t kLongFrameReportPeriodUs = 1'800'000'000;
constexpr int kNoBusFrameMs = 100;
constexpr gulong kPassSleepUs = 10'000;

}  // namespace

bool DataCommLoop::start(const LinkBusFactory& buses) {
  if (opt::slot_count > kMaxSlotCount) {
    fatal_stop("--slot_count cannot be greater than " + std::to_string(kMaxSlotCount));
    return false;
  }
  if (opt::slot_count < 1) {
    fatal_stop("--slot_count cannot be less than 1");
    return false;
  }
  debug_printf(DLOG_TS "Starting RS485 communication\n", get_current_time_us());
  data_comm_init(comm_, buses);
  comm_reset(comm_, false);
  if (comm_.gps != nullptr) comm_.gps->report_main_source();
  const int64_t now = comm_.clock.monotonic_us();
  deadline_s_ = static_cast<double>(now) / 1e6;
  previous_pass_us_ = now;
  last_readiness_us_ = now;
  last_long_frame_report_us_ = now;
  last_stats_us_ = 0;
  frame_ms_ = kNoBusFrameMs;
  stats_.clear();
  return true;
}

void DataCommLoop::pass() {
  const int64_t now = comm_.clock.monotonic_us();
  if (opt::d_frame != 0) debug_printf(DLOG_TS "COMM Frame\n", get_current_time_us());
  data_comm_process_commands(comm_);
  const bool remote_client = remote_display_is_enabled();
  if (now - last_stats_us_ > kCommSecondUs && !remote_client) statistics_pass(now);
  if (now - last_readiness_us_ > kCommSecondUs) readiness_tick(now);
  long_frames_.check(now - previous_pass_us_, frame_ms_, now);
  previous_pass_us_ = now;
  frame(now, remote_client);
}

void DataCommLoop::finish() { data_comm_shutdown(comm_); }

void DataCommLoop::statistics_pass(int64_t now) {
  last_stats_us_ = now;
  stats_.clear();
  if (comm_.active != nullptr) comm_.active->collect_statistics(stats_);
  post_periph_stats(stats_, comm_.poster, now);
  if (opt::d_periph_stats != 0) {
    log_periph_stats(stats_);
  } else if (opt::d_detailed_log == 1 && now - last_stats_log_us_ > kStatsLogPeriodUs) {
    last_stats_log_us_ = now;
    log_periph_stats(stats_);
  }
  if (now - last_long_frame_report_us_ > kLongFrameReportPeriodUs) {
    last_long_frame_report_us_ = now;
    long_frames_.report(now);
  }
  const int wanted = wanted_frame_length_ms();
  if (wanted != frame_ms_ && (opt::d_rs485 != 0 || opt::d_detailed_log != 0)) {
    debug_printf(DLOG_TS "Changing comm frame timing from %ims to %ims\n", get_current_time_us(), frame_ms_, wanted);
  }
  frame_ms_ = wanted;
}

int DataCommLoop::wanted_frame_length_ms() const {
  if (comm_.frame_override_ms > 0) return comm_.frame_override_ms;
  if (comm_.active != nullptr && comm_.active->frame_length_ms() > 0) return comm_.active->frame_length_ms();
  return kNoBusFrameMs;
}

void DataCommLoop::readiness_tick(int64_t now) {
  last_readiness_us_ = now;
  int packets = 0;
  if (comm_.take_row_bus_received) packets += comm_.take_row_bus_received();
  if (comm_.take_gateway_delivered) packets += comm_.take_gateway_delivered();
  if (comm_.readiness != nullptr) comm_.readiness->tick(packets);
  std::array<uint8_t, ThreadComm::kDcPerfDataBodySize> body{};
  ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_PERF_DATA, now);
  if (comm_.srm != nullptr) {
    const SrmCommandCounters counters = comm_.srm->take_counters();
    std::memcpy(body.data() + ThreadComm::kPerfGpsReplacedOffset, &counters.gps_replaced, sizeof counters.gps_replaced);
    std::memcpy(body.data() + ThreadComm::kPerfMotorCommandsOffset, &counters.motor_commands,
                sizeof counters.motor_commands);
  }
  comm_.poster.post(body);
}

void DataCommLoop::frame(int64_t now, bool remote_client) {
  if (static_cast<double>(now) / 1e6 < deadline_s_) return;
  if (!comm_.detected && !remote_client) data_comm_detect_bus(comm_);
  if (!remote_client) {
    if (comm_.detected && comm_.active != nullptr) comm_.active->run_slot();
    // The simulated test stand's controller answers on the row bus beside the gateway's modules.
    Bus* row = comm_.row_bus.get();
    if (comm_.detected && comm_.modes.file_demo() && comm_.modes.test_stand && row != nullptr && comm_.active != row) {
      row->run_slot();
    }
    if (comm_.gps != nullptr) comm_.gps->poll_gps_units();
  }
  deadline_s_ += static_cast<double>(frame_ms_) / 1000.0;
}

}  // namespace Comm

StopFlag& data_comm_stop_flag() {
  static StopFlag flag;
  return flag;
}

void data_comm_request_stop() { data_comm_stop_flag().request(); }

bool data_comm_stop_requested() { return data_comm_stop_flag().requested(); }

gpointer data_comm_thread(gpointer) {
  Comm::install_firmware_families();
  Comm::DataComm comm(system_clock_source());
  Comm::InboxGpsOutput gps_output;
  Comm::GpsPortSet gps_ports(comm.modes, gps_output, comm.clock);
  comm.gps = &gps_ports;
  comm.features = std::make_unique<Comm::PlanterFeatureStatus>(comm.row_map, comm.poster);
  comm.comm_ready = std::make_unique<Comm::CommReady>(comm.poster, comm.clock, comm.modes);
  comm.readiness = comm.comm_ready.get();
  Comm::DataCommLoop loop(comm);
  if (!loop.start(Comm::build_link_buses)) return nullptr;
  std::optional<LoadProfiler> load;
  if (opt::d_threads != 0) load.emplace("Comm thread", 1.0f);
  while (!data_comm_stop_requested()) {
    if (load) load->begin();
    loop.pass();
    if (load) load->end();
    g_usleep(Comm::kPassSleepUs);
  }
  loop.finish();
  return nullptr;
}
