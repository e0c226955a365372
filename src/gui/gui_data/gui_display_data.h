// The GUI data model's record of live planting and module figures: one
// area per data packet type, each of its packet's payload record, in a
// fixed order. The model holds it twice: live, and filled from the field
// summary for the summary views.
#pragma once

#include "dataproc/system_info/system_info_data.h"
#include "packets/down_force_blocks.h"
#include "packets/gps_status_block.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_incab_status.h"
#include "packets/gui_lift_state_block.h"
#include "packets/gui_lintrel_block.h"
#include "packets/gui_live_records.h"
#include "packets/gui_location_packet.h"
#include "packets/gui_packets.h"
#include "packets/krotor_insecticide_status.h"
#include "packets/gui_row_event_flags.h"
#include "packets/gui_row_quality_blocks.h"
#include "packets/gui_row_sensor_blocks.h"
#include "packets/gui_tk_seed_packets.h"
#include "packets/gui_status_packets.h"
#include "packets/hex_shaft_error.h"
#include "packets/kdose_status_record.h"
#include "packets/population_status.h"
#include "packets/swath_section_status.h"
#include "packets/vr_drive_state.h"

namespace Gui {

struct GuiDisplayData {
  // All zero, except the GPS status's tractor speed (-1.0: none) and the fourth byte
  // of each SRM status row (1: no data yet).
  GuiDisplayData();

  system_info_data system_info{};                              // 4; its first byte is the system mode
  population_status_t population{};                            // 5
  SingulationBlock singulation{};                              // 6
  SpacingBlock spacing{};                                      // 7
  hex_shaft_error_t hex_shaft{};                               // 8
  int32_t autoload_status{};                                   // 9
  RideQualityBlock ride_quality{};                             // 10
  DownForceStatus down_force{};                                // 11
  DownForceControlState down_force_control_block{};                 // 12
  VacuumBlock vacuum{};                                        // 13
  YieldLossBlock economic_loss{};                              // 14
  GuiFieldCountersRecord field_counters{};                     // 25
  GuiSummaryFiguresRecord summary_figures{};                   // 23
  CalvexUltraTestStatus cx_test_state{};                       // 15
  CalvexUltraTestRecord cx_test_data{};                        // 16
  gps_status gps_state{};                                       // 17
  incab_status_t cab_switches{};                               // 18
  GuiLintrelBlock motion{};                                    // 19
  vr_drive_state_t drive_section_block{};                      // 20
  SwathSectionStatus drive_control_status{};                   // 21
  GuiPlanterLocationPacket planter_control_status{};           // 26
  GuiRadarCalibrationPacket radar_calibration{};               // 27
  GuiVrCalibrationRecord vr_calibration{};                     // 28
  SwathClutchCalStatus swath_clutch_calibration{};             // 29
  GuiDiagnosticsBlock diagnostics{};                           // 49
  GuiLiquidStatusRecord liquid_status{};                       // 55
  GuiLiquidStatusRecord sidedress_lintrel_liquid_block{};      // 56
  GuiLiquidMotorCalResult liquid_motor_cal{};                  // 57
  GuiCpmWheelWeightBlock weight_management{};                  // 60
  GuiCpmVacuumControlBlock ccs_vacuum_record{};                // 61
  LiftStateGuiBlock lift_state{};                              // 62
  GuiVelloxBlock vellox_status{};                              // 69
  GuiSrmStatusBlock srm_status{};                              // 76
  RowEventFlags srm_events{};                                  // 77
  GuiSeedCountersRecord seed_counters{};                       // 78
  GuiTankLevelsRecord kdose_tank_record{};                     // 79
  GuiSnapshotStatusRecord snapshot_status{};                   // 83
  GuiFlowReducerStatusPacket flow_reducer_status{};            // 94
  KDoseStatusRecord kdose_flow{};                              // 95
  KRotorInsecticideStatus insecticide_status{};                // 96
  GuiBlowerStatusPacket blower_control_status{};               // 97
  GuiTessikFirmerBlock row_module_data{};                      // 93
  GuiWPrismBlock row_status_data{};                            // 98
  GuiTkNewSeedPacket tk_new_seed{};                            // 100
  GuiTkRowStatusPacket tk_row_status{};                        // 101
  GuiSeedSensorCounts seed_sensor_counts{};                    // 102
  GuiAuxSensorBlock aux_sensors{};                             // 103
};

}  // namespace Gui
