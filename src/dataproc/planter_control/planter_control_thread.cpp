/*
 * Runs the planter control thread: it waits for an inbox packet, handles it, does the periodic
 * bookkeeping and starts again until a stop is requested. The thread object owns the modules,
 * while rate control, swath mode and reporting are reached through ports set up by the thread
 * body. The stop flag is shared between the requester and the loop, and the loop ends by shutting
 * the modules down.
 */
#include "dataproc/planter_control/planter_control_thread.h"

#include <memory>
#include <optional>

#include "dataproc/lift/lift_outputs.h"
#include "dataproc/planter_control/control_port_objects.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "profiling/load_profiler.h"
#include "profiling/profiler.h"
#include "thread_comm/thread_inboxes.h"

PlanterControlThread::PlanterControlThread(const PlanterControlPorts& ports_in, ClockSource& clock_in)
    : clock(clock_in),
      ports(ports_in),
      autoload(posting_autoload_outputs(), clock_in),
      check_strip(field_check_strip_status_sink(), clock_in),
      radar_cal(gui_radar_cal_outputs(), clock_in),
      gps_filter(clock_in),
      lift(posting_lift_outputs(), clock_in),
      gps_logging(opt::log_gps_data != 0) {
  // Puts all five variable-rate modes into safety before the first packet can be handled.
  for (VRControlMode* vr : all_vr()) vr->set_safety();
}

PlanterControlThread::~PlanterControlThread() = default;

void PlanterControlThread::run(StopFlag& stop) {
  std::optional<LoadProfiler> load;
  if (opt::d_threads != 0) load.emplace("Planter Control thread", 1.0f);
  int64_t mark = Profiler::start("planter_control_thread");
  while (!stop.requested()) {
    // Timing stops before the wait and starts again after it, so time spent idle on the inbox
    // isn't counted as processing.
    Profiler::stop("planter_control_thread", "Processing time End", mark);
    if (load) load->end();
    void* packet = ThreadComm::planter_control_in_wait_pop();
    if (load) load->begin();
    mark = Profiler::start("planter_control_thread");
    // A pop without a packet skips the bookkeeping as well and goes straight back to the stop
    // check.
    if (packet == nullptr) continue;
    handle_packet(packet);
    periodic();
  }
  shut_down();
}

void PlanterControlThread::shut_down() {
  ports.vr_report->release();
  swath.free();
  ports.swath_mode->close();
  debug_printf(DLOG_TS "Closing planter control thread\n", get_current_time_us());
  gps_log.close();
  autoload.free();
}

StopFlag& planter_control_stop_flag() {
  // Created on the first call, from whichever thread that comes, and the same object for every
  // later caller.
  static StopFlag flag;
  return flag;
}

void planter_control_request_stop() { planter_control_stop_flag().request(); }

gpointer planter_control_thread(gpointer) {
  auto thread = std::make_unique<PlanterControlThread>();
  // Declared after the thread, so it is destroyed first, while the thread it refers to still
  // exists. It also outlives run(), whose shutdown still calls the ports.
  const auto ports = std::make_unique<ControlPortObjects>(*thread);
  thread->run(planter_control_stop_flag());
  return nullptr;
}
