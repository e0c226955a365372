// The objects of other subsystems that the data processing thread owns and
// feeds: monitors, calibrations, trackers, the field summary, the GPS
// monitor, down-force control and the health checks, in the order the
// thread creates them.
#pragma once

#include "dataproc/down_force/down_force_control.h"
#include "dataproc/down_force/nimbrel_log.h"
#include "dataproc/field_summary/counters.h"
#include "dataproc/field_summary/field_summary.h"
#include "dataproc/field_summary/summary_outputs.h"
#include "dataproc/gps_monitor/gps_monitor.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/health_check_objects.h"
#include "dataproc/monitors/autoload_status/autoload_status.h"
#include "dataproc/monitors/cab_control/cab_control_monitor.h"
#include "dataproc/monitors/calibrations/calibrations.h"
#include "dataproc/monitors/field_records/field_map_index.h"
#include "dataproc/monitors/field_records/snapshots.h"
#include "dataproc/monitors/kdose/kdose_flow_baseline.h"
#include "dataproc/monitors/kdose/rate_controls.h"
#include "dataproc/monitors/krotor/krotor_insecticide.h"
#include "dataproc/monitors/liquid/liquid_rate_control.h"
#include "dataproc/monitors/planting_diagnostics/planting_diagnostics.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/row_modules/srm_tracking.h"
#include "dataproc/monitors/seed_sensing/dusty_conditions_monitor.h"
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"
#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"
#include "dataproc/monitors/seed_sensing/spacing_stability_monitor.h"
#include "dataproc/monitors/swath_status/swath_section_status.h"
#include "dataproc/monitors/vr_drives/manual_vr.h"
#include "dataproc/monitors/vr_drives/vr_drive_state.h"

struct NeighbourObjects {
  NeighbourObjects() = default;
  // The objects that keep time read the thread's clock, the Lintrel checks
  // these inputs.
  NeighbourObjects(ClockSource& clock, const LintrelCheckInputs& lintrel_inputs)
      : autoload_status(clock, default_autoload_popup_links()),
        spacing_stability(clock, default_erratic_spacing_events()),
        vr_gear_ratio_cal(clock, default_health_check_outputs(), default_gear_ratio_cal_links()),
        swath_clutch_cal(clock, default_health_check_outputs(), default_clutch_cal_links()),
        liquid_motor_cal(clock, default_health_check_outputs()),
        health_checks(clock, default_health_check_outputs(), lintrel_inputs),
        gps_monitor(clock, default_gps_monitor_outputs()),
        down_force_health_check(default_down_force_outputs(), clock) {}

  LiveSeedSubscriptions live_seed_subscriptions;
  LiquidNoFlowEvent liquid_no_flow;
  LiquidRateControl lintrel_liquid_control{LiquidRateControl::kPlantingActive, liquid_no_flow};
  LiquidRateControl sidedress_liquid_control{LiquidRateControl::kSidedressInactive, liquid_no_flow};
  AutoloadStatus autoload_status;
  DustyConditionsMonitor dusty_conditions;
  SpacingStabilityMonitor spacing_stability;
  DataProc::VRGearRatioCalProc vr_gear_ratio_cal;
  GlimoraPrepStatus glimora_prep_status;
  DataProc::SwathClutchCalProc swath_clutch_cal;
  SrmRowTracker srm_row_tracker;
  DataProc::SrmEvents srm_events;
  LiquidMotorCal liquid_motor_cal;
  HealthCheckObjects health_checks;

  PopulationMonitor population_monitor;
  CabControlMonitor cab_control_monitor;
  VrDriveState vr_drive_state;
  ManualVr manual_vr{vr_drive_state};
  Snapshot snapshot;
  SwathStatusState swath_status;
  KRotorInsecticide krotor_insecticide;
  KDoseFlow kdose_flow;
  KDoseFlowBaseline kdose_flow_baseline;
  PlantingDiagnostics planting_diagnostics;
  FieldMapIndex field_map_index;
  // What the GUI was last told of the replayed file.
  ReplayConfigRecord replay_config;

  // The liquid products' and insecticide rows' application status that the
  // planting update reads: the kDose products fill the liquids before each
  // planting step; nothing fills the insecticide rows yet.
  AppliedProducts applied_products;
  FieldSummary field_summary{default_summary_outputs()};
  Counters counters{default_summary_outputs()};
  GpsMonitor gps_monitor;
  DownForceSupervisor down_force_control;
  DownForceRows down_force_status;
  LoadSensorZeroing load_sensor_zeroing;
  DownForceHealthCheck down_force_health_check;
  NimbrelLog nimbrel_log;
};
