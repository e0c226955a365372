// The evaluation of a completed system voltage/current run over records
// filled as the modules' readings would fill them.
#include "dataproc/health_checks/system_voltage/system_voltage_current_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"

namespace {

// Four active rows; modules 0..3 on rows 0..3, module 4 in the PDM.
SystemRunLayout four_rows() {
  SystemRunLayout layout;
  layout.num_rows = 4;
  // 0xFF marks a module without a row, or a row without a module. Zero cannot do so, because it is
  // a valid number for both. Module 4 keeps this mark, which is how it counts as being off the
  // rows.
  layout.srm_row.fill(0xFF);
  layout.row_srm.fill(0xFF);
  for (uint8_t row = 0; row < 4; ++row) {
    layout.row_active[row] = true;
    layout.srm_row[row] = row;
    layout.row_srm[row] = row;
  }
  return layout;
}

// Readings of the given volts in the data stage.
void give_volts(GuiSystemDeviceVoltageRecord& device, double volts) {
  // There are 40 counts to the volt, so 13.0 V is 520. Adding 0.5 before the cast rounds to the
  // nearest count; 15.975 V must become 639 and not drop to 638 through a floating-point error.
  const auto counts = static_cast<uint16_t>(volts * 40.0 + 0.5);
  device.packets = 3;
  // One of the three readings falls outside the data stage. The sum covers the other two, so
  // dividing it by voltage_data_readings gives exactly the requested voltage.
  device.voltage_readings = 3;
  device.voltage_data_readings = 2;
  device.voltage_sum = 2u * counts;
  device.voltage_min = counts;
  device.voltage_avg_max = counts;
}

void give_kalvorn(GuiSystemKalvornRecord& position, uint16_t active, uint16_t idle) {
  position.active_min = active;
  position.idle_min = idle;
  // A voltage of 0 stands for no value, so it gets no update either.
  position.active_updates = active != 0 ? 1 : 0;
  position.idle_updates = idle != 0 ? 1 : 0;
}

// Builds a run in which each tested device passes; the tests then spoil one thing at a time.
// Devices that are not tested get no readings and keep the passing flags of a new record. Kalvorn
// voltages are in hundredths of a volt, and five positions are filled for the four row modules and
// the one in the PDM.
GuiSystemVoltageCurrentTestRecord sound_run(bool vellox, bool krotor, int tanks, bool kalvorn) {
  GuiSystemVoltageCurrentTestRecord record{};
  record.vellox_tested = vellox;
  record.krotor_tested = krotor;
  record.tank_count = static_cast<uint32_t>(tanks);
  record.second_tank = tanks == 2;
  record.kalvorn_tested = kalvorn;
  for (int row = 0; row < 4; ++row) {
    if (vellox) give_volts(record.rows[row].vellox.voltage, 13.0);
    for (int tank = 0; krotor && tank < tanks; ++tank) give_volts(record.rows[row].tanks[tank], 13.0);
  }
  for (int position = 0; kalvorn && position < 5; ++position) give_kalvorn(record.kalvorn[position], 1300, 1250);
  return record;
}

// The cases fill this struct by position, so the order of the fields must match the numbers in the
// table: overall pass, three for Vellox, three for kRotor, three for Kalvorn, then the summary.
struct Expected {
  uint32_t pass;
  uint32_t vellox_pass, vellox_min_ok, vellox_avg_ok;
  uint32_t krotor_pass, krotor_min_ok, krotor_avg_ok;
  uint32_t kalvorn_pass, kalvorn_active_ok, kalvorn_idle_ok;
  std::string summary;
};

TEST(SystemVoltageCurrentResultsTest, EachDeviceIsJudgedAgainstTheSupplyLimits) {
  struct Case {
    const char* name;
    GuiSystemVoltageCurrentTestRecord record;
    std::function<void(GuiSystemVoltageCurrentTestRecord&)> change;
    Expected expected;
    // Left out by most cases, which keeps all four rows active.
    bool row_3_active = true;
  };
  const auto all = [] { return sound_run(true, true, 2, true); };
  // A silent Vellox or tank clears its group's pass, minimum and average flags, while one that
  // reports a bad voltage clears only the pass. Kalvorn clears the flag of the voltage at fault
  // together with its pass. An inactive row is not judged but stays in the total, hence 3 of 4.
  // With no device tested the group flags stay 1, yet the overall pass is 0.
  const Case cases[] = {
      {"sound", all(), [](auto&) {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "4 of 4 rows reporting"}},
      {"Vellox row silent",
       all(),
       [](auto& r) { r.rows[2].vellox.voltage = {}; },
       {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, "4 of 4 rows reporting"}},
      {"Vellox average 16.0 V",
       all(),
       [](auto& r) { give_volts(r.rows[1].vellox.voltage, 16.0); },
       {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, "4 of 4 rows reporting"}},
      {"Vellox average 15.975 V",
       all(),
       [](auto& r) { give_volts(r.rows[1].vellox.voltage, 15.975); },
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "4 of 4 rows reporting"}},
      {"tank 2 silent",
       all(),
       [](auto& r) { r.rows[0].tanks[1] = {}; },
       {0, 1, 1, 1, 0, 0, 0, 1, 1, 1, "4 of 4 rows reporting"}},
      {"tank 1 minimum 9.975 V",
       all(),
       [](auto& r) { r.rows[3].tanks[0].voltage_min = 399; },
       {0, 1, 1, 1, 0, 1, 1, 1, 1, 1, "4 of 4 rows reporting"}},
      {"Kalvorn active 9.99 V",
       all(),
       [](auto& r) { r.kalvorn[1].active_min = 999; },
       {0, 1, 1, 1, 1, 1, 1, 0, 0, 1, "4 of 4 rows reporting"}},
      {"Kalvorn active 10.00 V",
       all(),
       [](auto& r) { r.kalvorn[1].active_min = 1000; },
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "4 of 4 rows reporting"}},
      {"PDM module without idle value",
       all(),
       [](auto& r) { give_kalvorn(r.kalvorn[4], 1300, 0); },
       {0, 1, 1, 1, 1, 1, 1, 0, 1, 0, "4 of 4 rows reporting"}},
      {"inactive row silent",
       all(),
       [](auto& r) {
         // On an active row these empty records would fail as silent devices.
         r.rows[3] = GuiSystemRowRecord{};
         r.kalvorn[3] = GuiSystemKalvornRecord{};
       },
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "3 of 4 rows reporting"},
       false},
      {"no device",
       sound_run(false, false, 1, false),
       [](auto&) {},
       {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, "0 of 4 rows reporting"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The judging writes its verdicts into the record, so it works on a copy of the constant case.
    GuiSystemVoltageCurrentTestRecord record = c.record;
    c.change(record);
    SystemRunLayout layout = four_rows();
    layout.row_active[3] = c.row_3_active;
    // The flags are returned in the record and the summary text as the result. The last argument
    // turns the log off.
    const std::string summary = judge_system_run(record, layout, false);
    const Expected& e = c.expected;
    EXPECT_EQ(summary, e.summary);
    EXPECT_EQ(record.pass, e.pass);
    EXPECT_EQ(record.vellox_pass, e.vellox_pass);
    EXPECT_EQ(record.vellox_min_ok, e.vellox_min_ok);
    EXPECT_EQ(record.vellox_avg_ok, e.vellox_avg_ok);
    EXPECT_EQ(record.krotor_pass, e.krotor_pass);
    EXPECT_EQ(record.krotor_min_ok, e.krotor_min_ok);
    EXPECT_EQ(record.krotor_avg_ok, e.krotor_avg_ok);
    EXPECT_EQ(record.kalvorn_pass, e.kalvorn_pass);
    EXPECT_EQ(record.kalvorn_active_ok, e.kalvorn_active_ok);
    EXPECT_EQ(record.kalvorn_idle_ok, e.kalvorn_idle_ok);
  }
}

TEST(SystemVoltageCurrentResultsTest, AFailedDeviceClearsItsRowsFlagsAndThePositionsBoth) {
  GuiSystemVoltageCurrentTestRecord record = sound_run(true, true, 1, true);
  // 9.5 V is 380 counts, below the lower limit of 400 for the average and for the minimum, so both
  // flags of this device fall.
  give_volts(record.rows[1].vellox.voltage, 9.5);
  record.rows[2].tanks[0].voltage_data_readings = 0;  // readings, none in the data stage
  // The idle voltage is good, but a missing active value alone fails the position.
  give_kalvorn(record.kalvorn[0], 0, 1250);
  judge_system_run(record, four_rows(), false);
  EXPECT_EQ(record.rows[1].vellox.voltage.voltage_avg_ok + record.rows[1].vellox.voltage.voltage_min_ok, 0u);
  EXPECT_EQ(record.rows[1].vellox.voltage.pass + record.rows[1].vellox.row_pass, 0u);
  EXPECT_EQ(record.rows[2].tanks[0].voltage_avg_ok + record.rows[2].tanks[0].voltage_min_ok, 0u);
  // row_pass belongs to the whole row: the failed tank clears it, although the Vellox on that row
  // passes.
  EXPECT_EQ(record.rows[2].tanks[0].pass + record.rows[2].vellox.row_pass, 0u);
  EXPECT_EQ(record.rows[2].vellox.voltage.pass, 1u);
  EXPECT_EQ(record.rows[0].vellox.row_pass, 1u);
  EXPECT_EQ(record.kalvorn[0].pass + record.kalvorn[0].pass_shown, 0u);
  EXPECT_EQ(record.kalvorn[1].pass + record.kalvorn[1].pass_shown, 2u);
}

// With its log on the evaluation traces each device's verdict on a row in
// that device's words.
TEST(SystemVoltageCurrentResultsTest, EachDevicesVerdictIsTracedInItsOwnWords) {
  struct Case {
    const char* name;
    std::function<void(GuiSystemVoltageCurrentTestRecord&)> change;
    std::string line;
  };
  // Only the minimum is changed in the last case, so its average stays at 13.00 while 396 / 40
  // gives 9.90. Without data-stage readings there is no average or minimum to print, and the line
  // ends after the response count and status.
  const Case cases[] = {
      {"Vellox silent", [](auto& r) { r.rows[1].vellox.voltage = {}; }, "results row=1 Vellox no responses"},
      {"Vellox without data-stage readings", [](auto& r) { r.rows[1].vellox.voltage.voltage_data_readings = 0; },
       "results Vellox row=1 voltage responses=3 status=0"},
      {"Vellox average 16.0 V", [](auto& r) { give_volts(r.rows[1].vellox.voltage, 16.0); },
       "results row=1 Vellox voltage responses=3 average=16.00 minimum=16.00 status=0"},
      {"tank silent", [](auto& r) { r.rows[1].tanks[0] = {}; }, "results row=1 kRotor no responses"},
      {"tank without data-stage readings", [](auto& r) { r.rows[1].tanks[0].voltage_data_readings = 0; },
       "results row=1 kRotor voltage responses=3 status=0"},
      {"tank minimum 9.9 V", [](auto& r) { r.rows[1].tanks[0].voltage_min = 396; },
       "results row=1 kRotor voltage responses=3 average=13.00 minimum=9.90 status=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiSystemVoltageCurrentTestRecord record = sound_run(true, true, 1, false);
    c.change(record);
    // Takes away lines logged earlier, so the count below sees this evaluation alone.
    take_log_lines();
    judge_system_run(record, four_rows(), true);
    const std::vector<std::string> lines = take_log_line_texts();
    // The line must appear exactly once; a second copy would mean that a device was judged or
    // traced twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SystemVoltageCurrentTest " + c.line), 1);
  }
}

// Rows and positions beyond the configured ones are counted once they report, and the totals grow
// to the highest of them plus one. Row 5 makes six rows, of which row 4 is silent, hence 5 of 6.
// Position 9 makes ten positions.
TEST(SystemVoltageCurrentResultsTest, ReportingRowsAndPositionsRaiseTheCounts) {
  GuiSystemVoltageCurrentTestRecord record = sound_run(true, false, 1, true);
  SystemRunLayout layout = four_rows();
  layout.row_srm[5] = 7;  // a row past the planter's rows, its module past the positions
  give_volts(record.rows[5].vellox.voltage, 13.0);
  give_kalvorn(record.kalvorn[9], 1300, 1300);  // a position without a row
  EXPECT_EQ(judge_system_run(record, layout, false), "5 of 6 rows reporting");
  EXPECT_EQ(record.rows_count, 6u);
  EXPECT_EQ(record.kalvorn_positions, 10u);
  // Position 7 has no Kalvorn voltages of its own. It counts because its module sits on row 5,
  // which reports through its Vellox.
  EXPECT_EQ(record.kalvorn_positions_reporting, 7u);  // 0..4, 7 and 9
}

TEST(SystemVoltageCurrentResultsTest, TheLayoutComesFromThePlanterAndTheModuleNetwork) {
  veltrin::config::PlanterConfig planter = krotor_health_check_planter(3);
  planter.mutable_planter()->set_row_active(1, false);
  // The row count grows without new flags, so the layout must treat rows 3 and 4 as inactive
  // instead of reading flags that do not exist.
  planter.mutable_planter()->set_num_rows(5);  // rows 3 and 4 without a flag
  auto info = std::make_unique<system_info_data>();
  info->srm_row.fill(0xFF);
  // Module 6 sits on row 2. The link is stored in both directions, and the layout must carry over
  // both.
  info->srm_row[6] = 2;
  info->row_srm[2] = 6;
  const SystemRunLayout layout = system_run_layout(health_check_config(planter), *info);
  EXPECT_EQ(layout.num_rows, 5u);
  // Six entries are compared, one more than the planter's rows, to show that the entry after the
  // last row is inactive too.
  EXPECT_EQ(std::vector<bool>(layout.row_active.begin(), layout.row_active.begin() + 6),
            (std::vector<bool>{true, false, true, false, false, false}));
  EXPECT_EQ(layout.srm_row[6], 2);
  EXPECT_EQ(layout.srm_row[5], 0xFF);
  EXPECT_EQ(layout.row_srm[2], 6);
}

}  // namespace
