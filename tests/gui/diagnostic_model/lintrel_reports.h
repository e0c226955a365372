// What a healthy first Lintrel module on a four-row planter with a clutch a
// row makes the data processing thread post to the GUI (the system
// information, the Lintrel block, the GPS block, the drive state and the
// swath status), for a test to change and post.
#pragma once

#include <new>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/gui_data/gui_display_data.h"

namespace Gui::test {

inline constexpr int kLintrelReportRows = 4;

inline veltrin::config::PlanterConfig lintrel_report_planter(
    veltrin::config::PlanterConfig_SwathControl::ClutchType clutches =
        veltrin::config::PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kLintrelReportRows);
  for (int r = 0; r < kLintrelReportRows; ++r) config.mutable_planter()->add_row_active(true);
  config.mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  config.mutable_swath_control()->set_clutch_type(clutches);
  config.mutable_lintrel()->add_expected(true);
  return config;
}

struct LintrelReports {
  LintrelReports() {
    info.system_status = 2;
    info.incab.entry.periph_state = PERIPH_ACTIVE;
    info.lnm[0].periph_state = PERIPH_ACTIVE;
    info.lnm[0].expected = 1;
    info.lnm_any = 1;
    GuiLintrelModule& module = motion.modules[0];
    for (const LintrelPosition volts : {kLnmBatteryAVolts, kLnmBatteryBVolts, kLnmController12v})
      set_lintrel_float(module, volts, 12.5f);
    set_lintrel_int(module, kLnmGpsStable, 1);
    set_lintrel_int(module, kLnmRadarStable, 1);
    module.component_states.fill(1);
    gps.state = kGpsStateGood;
    drives.drive[0].section_state = 1;
    drives.drive[0].tank[0].status = kVrTankDetected | kVrTankFresh;
    swath.controller_section_count = kLintrelReportRows;
    for (int r = 0; r < kLintrelReportRows; ++r) swath.rows[static_cast<std::size_t>(r)].flag_a = 1;
  }

  // The module's reports, without the configuration.
  void post_reports() const {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record = info;
    ThreadComm::gui_in_post(packet);
    post_block(GUI_DATA_IN_MOTION_DATA, motion);
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    post_block(GUI_DATA_IN_MANUAL_RATE, drives);
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
  }

  veltrin::config::PlanterConfig config = lintrel_report_planter();
  system_info_data info{};
  GuiLintrelBlock motion{};
  gps_status gps{};
  vr_drive_state_t drives{};
  SwathSectionStatus swath{};
};

}  // namespace Gui::test
