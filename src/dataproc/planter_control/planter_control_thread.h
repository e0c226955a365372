// The planter control thread: for every GPS fix it places the rows and
// commands the modules; between fixes it takes in the news control depends
// on, packet by packet, and keeps its periodic bookkeeping.
#pragma once

#include <glib.h>

#include <array>
#include <cstdint>
#include <string>

#include "config/change_set/config_ref.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/control_model/planter_control_model.h"
#include "dataproc/control_ports/control_ports.h"
#include "dataproc/gps_data_log/gps_data_log.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/planter_control/control_inputs.h"
#include "dataproc/planter_control/fix_sequence_state.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/radar_cal/radar_cal.h"
#include "dataproc/swath/swath_distance_state.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "thread_comm/stop_flag.h"

class ClockSource;
namespace Comm {
struct GpsFix;
}

// The three parts of control that the thread reaches through ports; the
// idle forms unless others are installed (ControlPortObjects).
struct PlanterControlPorts {
  RateControlPort* rate = &idle_rate_control();
  SwathModePort* swath_mode = &idle_swath_mode();
  VrReportPort* vr_report = &idle_vr_report();
};

class PlanterControlThread {
 public:
  explicit PlanterControlThread(const PlanterControlPorts& ports = {}, ClockSource& clock = system_clock_source());
  ~PlanterControlThread();
  PlanterControlThread(const PlanterControlThread&) = delete;
  PlanterControlThread& operator=(const PlanterControlThread&) = delete;

  // Pops and handles packets until the stop flag is set; each handled
  // packet is followed by the periodic bookkeeping. Then shuts down.
  void run(StopFlag& stop);
  // Releases the held report, closes the logs and lets the modules go.
  void shut_down();
  // Handles one inbox packet by its type and releases it.
  void handle_packet(void* packet);
  // The bookkeeping after a handled packet, in its fixed order.
  void periodic();
  // The control sequence of one GPS fix (only once configured).
  void handle_gps_fix(const Comm::GpsFix& fix);

  bool configured() const { return configured_; }
  void mark_configured() { configured_ = true; }
  // The five variable-rate mode states, seeding first.
  std::array<VRControlMode*, 5> all_vr() {
    return {&seeding_vr, &liquid_vr, &kdose_vr[0], &kdose_vr[1], &insecticide_vr};
  }
  VrModeStates vr_states() { return {seeding_vr, liquid_vr, {&kdose_vr[0], &kdose_vr[1]}, insecticide_vr}; }

  ClockSource& clock;
  PlanterControlPorts ports;
  veltrin::config::ConfigRef config = veltrin::config::ConfigRef::make_default();
  PlanterControlModel model;
  PlanterLocationRecord record;
  SwathDistanceState swath;
  Autoload autoload;
  CheckStrip check_strip;
  RadarCal radar_cal;
  GpsFilter gps_filter;
  PlanterLiftState lift;
  VRControlMode seeding_vr{"seeding"};
  VRControlMode liquid_vr{"liquid"};
  std::array<VRControlMode, 2> kdose_vr{VRControlMode{"kDose 0"}, VRControlMode{"kDose 1"}};
  VRControlMode insecticide_vr{"insecticide"};
  GpsDataLog gps_log;
  bool gps_logging = false;
  std::string field_uuid;
  ControlInputState inputs;
  FixSequenceState fix_state;
  int32_t system_mode = 0;
  int32_t model_setting = 0;
  int32_t demo = 0;
  bool srm_system = false;
  double population_set_point = 0.0;
  std::array<int8_t, 54> row_table{};

 private:
  bool configured_ = false;
};

StopFlag& planter_control_stop_flag();
void planter_control_request_stop();
// The thread body: the thread with its rate control, swath mode and report.
gpointer planter_control_thread(gpointer);
// Whether the inbox packet table has a handler for type.
bool planter_control_handles_type(int32_t type);
