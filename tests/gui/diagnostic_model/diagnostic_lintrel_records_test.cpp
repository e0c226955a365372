// The Lintrel modules' records of the diagnostic model, read from the GUI
// data as the data processing thread posts it: each module report (its
// component states, speed flags, serial drives, the swath status and the
// GPS block) reaches the Lintrel state, and the configuration gives each
// output its row and each row its output and motor.
#include "gui/diagnostic_model/diagnostic_lintrel_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/lintrel_reports.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/gui_data/gui_display_data.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using S = DiagState;

constexpr int kRows = kLintrelReportRows;

class LintrelRecordsGuiDataTest : public GuiDataTest {};

TEST_F(LintrelRecordsGuiDataTest, EachReportOfTheModuleReachesTheLintrelState) {
  struct Case {
    const char* name;
    std::function<void(LintrelReports&)> change;
    DiagState lintrel;
  };
  const Case cases[] = {
      {"a healthy module", [](LintrelReports&) {}, S::READY},
      {"its 12 V auxiliary supply failed",
       [](LintrelReports& r) { r.motion.modules[0].component_states[2] = 6; }, S::MISSING},
      {"the module itself warns", [](LintrelReports& r) { r.motion.modules[0].component_states[1] = 4; },
       S::PROBLEM},
      {"its height sensor warns, which the state leaves out",
       [](LintrelReports& r) { r.motion.modules[0].component_states[8] = 4; }, S::READY},
      {"the second module's component, the second module not active",
       [](LintrelReports& r) { r.motion.modules[1].component_states[2] = 6; }, S::READY},
      {"its GPS speed unstable", [](LintrelReports& r) { set_lintrel_int(r.motion.modules[0], kLnmGpsStable, 0); },
       S::PROBLEM},
      {"the GPS readings lost", [](LintrelReports& r) { r.gps.state = kGpsStateLostReadings; }, S::PROBLEM},
      {"the radar in use, its speed unstable",
       [](LintrelReports& r) {
         r.gps.radar_present = 1;
         set_lintrel_int(r.motion.modules[0], kLnmRadarStable, 0);
       },
       S::PROBLEM},
      {"the radar in use and stable", [](LintrelReports& r) { r.gps.radar_present = 1; }, S::READY},
      {"the radar missing", [](LintrelReports& r) { r.gps.radar_missing = 1; }, S::PROBLEM},
      {"a row's output not under its control", [](LintrelReports& r) { r.swath.rows[2].flag_a = 0; }, S::MISSING},
      {"a row under control beyond the outputs it reports",
       [](LintrelReports& r) { r.swath.controller_section_count = kRows - 1; }, S::UNEXPECTED},
      {"a serial drive enabled, none wired", [](LintrelReports& r) { r.drives.serial[0].enabled = 1; }, S::MISSING},
      {"a serial drive enabled and wired",
       [](LintrelReports& r) {
         r.drives.serial[0].enabled = 1;
         r.drives.serial[0].detected = 1;
       },
       S::READY},
      {"its motor set up, not reporting", [](LintrelReports& r) { r.drives.drive[0].tank[0].status = 0; },
       S::MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LintrelReports reports;
    c.change(reports);
    post_config_data(reports.config);
    reports.post_reports();
    apply_waiting();
    ConfigDiagnosticInfo diagnostic;
    EXPECT_EQ(diagnostic.update_diagnostic_info(gui_data()).system_state(DiagSystemType::LINTREL), c.lintrel);
  }
}

TEST(LintrelRecordsOfTest, TheConfigurationGivesEachOutputItsRowAndEachRowItsOutputAndMotor) {
  struct Case {
    const char* name;
    Swath::ClutchType clutches;
    std::vector<int> row_sections;  // the variable-rate section of each row
    std::vector<int> row_output, output_rows, row_motor;
  };
  const Case cases[] = {
      {"a clutch a row", Swath::CLUTCH_TYPE_ELECTRIC, {0, 0, 5, 5}, {0, 1, 2, 3}, {0, 1, 2, 3, -1}, {0, 0, 5, 5}},
      // Two rows a clutch: the output's first row stands for it.
      {"a clutch for two rows", Swath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, {1, 2}, {0, 0, 1, 1}, {0, 2, -1}, {1, 2, -1, -1}},
      // Sections 6 and above are serial drives, not motors.
      {"serial drive sections", Swath::CLUTCH_TYPE_ELECTRIC, {6, -1, 9, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {-1, -1, -1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = lintrel_report_planter(c.clutches);
    for (const int section : c.row_sections) config.mutable_variable_rate()->add_row_section(section);
    const DiagLintrelRecords records = lintrel_records_of(GuiDisplayData(), config);
    EXPECT_EQ(records.swath_mode, Swath::CONTROL_ROW_CLUTCHES);
    for (std::size_t r = 0; r < c.row_output.size(); ++r) {
      EXPECT_EQ(records.row_output[r], c.row_output[r]) << "row " << r;
      EXPECT_EQ(records.row_motor[r], c.row_motor[r]) << "row " << r;
    }
    for (std::size_t j = 0; j < c.output_rows.size(); ++j) EXPECT_EQ(records.output_rows[j], c.output_rows[j]) << j;
    // Rows beyond the planter's have neither output nor motor.
    EXPECT_EQ(records.row_output[kRows], -1);
    EXPECT_EQ(records.row_motor[kRows], -1);
  }
}

}  // namespace
}  // namespace Gui::test
