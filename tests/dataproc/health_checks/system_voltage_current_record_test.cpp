// The system voltage/current test's GUI record: its start contents, what a
// new run's initialisation clears and keeps, and the Kalvorn positions'
// lowest voltages.
#include "dataproc/health_checks/system_voltage/system_voltage_current_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Passes and statuses 1; counts, sums, voltages, times and reporting 0.
void expect_cleared_results(const GuiSystemVoltageCurrentTestRecord& record) {
  for (const GuiSystemRowRecord& row : record.rows) {
    EXPECT_EQ(row.vellox.row_pass, 1u);
    for (const GuiSystemDeviceVoltageRecord* device : {&row.tanks[0], &row.tanks[1], &row.vellox.voltage}) {
      // Adding the flags checks them together: three flags of 1 make 3, and one cleared flag makes
      // the sum fall short.
      EXPECT_EQ(device->pass + device->voltage_min_ok + device->voltage_avg_ok, 3u);
      EXPECT_EQ(device->voltage_min + device->voltage_readings + device->voltage_avg_max +
                    device->voltage_data_readings + device->voltage_sum + device->packets,
                0u);
    }
  }
  for (const GuiSystemKalvornRecord& position : record.kalvorn) {
    EXPECT_EQ(position.pass + position.pass_shown, 2u);
    // These 16-bit fields are promoted to int when added, so the sum is compared with a signed 0.
    EXPECT_EQ(position.active_min + position.idle_min + position.active_updates + position.idle_updates, 0);
  }
  EXPECT_EQ(record.kalvorn_pass + record.kalvorn_idle_ok + record.kalvorn_active_ok + record.vellox_pass +
                record.vellox_min_ok + record.vellox_avg_ok + record.krotor_pass + record.krotor_min_ok +
                record.krotor_avg_ok + record.pass,
            10u);
  EXPECT_EQ(record.vellox_voltage_pairs + record.krotor_voltage_pairs + record.start_wall_s + record.remaining_us +
                record.packets + record.rows_reporting + record.kalvorn_positions + record.kalvorn_positions_reporting +
                record.tank_index + record.state,
            0u);
  EXPECT_EQ(record.start_us, 0);
}

// A new record has the cleared results and also zero run settings. Initialisation shares the first
// half only, since it leaves the settings alone.
TEST(SystemVoltageCurrentRecordTest, AFreshRecordHoldsTheStartContents) {
  const GuiSystemVoltageCurrentTestRecord record{};
  expect_cleared_results(record);
  EXPECT_EQ(record.pre_speed_us + record.settle_us + record.data_us + record.post_data_us + record.total_us +
                record.rows_count + record.krotor_speed_rps + record.stage + record.tank_count + record.krotor_tested +
                record.second_tank + record.kalvorn_tested + record.vellox_tested,
            0u);
  EXPECT_EQ(record.vellox_speed_mph, 0.0f);
}

TEST(SystemVoltageCurrentRecordTest, InitialisationClearsTheResultsAndKeepsTheRunSettings) {
  GuiSystemVoltageCurrentTestRecord record;
  // The fill leaves no field at its start value by chance, so whatever init_system_record misses
  // shows up. The cast to void* tells the compiler that overwriting a type with member
  // initialisers is intended.
  std::memset(static_cast<void*>(&record), 0xAB, sizeof record);  // every field set
  // Set after the fill, because the fill pattern read as a float is a tiny negative number and not
  // a usable speed.
  record.vellox_speed_mph = 10.0f;
  init_system_record(record);
  expect_cleared_results(record);
  // Four bytes of 0xAB, which is what an untouched 32-bit setting must still read after
  // initialisation. Settings may therefore be written before the call.
  constexpr uint32_t kKept = 0xABABABABu;
  const uint32_t kept[] = {record.pre_speed_us,    record.settle_us,   record.data_us,        record.post_data_us,
                           record.total_us,        record.rows_count,  record.stage,          record.tank_count,
                           record.krotor_tested,   record.second_tank, record.kalvorn_tested, record.vellox_tested,
                           record.krotor_speed_rps};
  for (const uint32_t value : kept) EXPECT_EQ(value, kKept);
  EXPECT_EQ(record.vellox_speed_mph, 10.0f);
}

TEST(SystemVoltageCurrentRecordTest, KalvornResponsesKeepTheLowestValidVoltages) {
  struct Case {
    uint16_t idle, active;
    bool changed;
    uint16_t idle_min, active_min, idle_updates, active_updates;
  };
  // The rows build on each other, so their order matters. Voltages are in hundredths of a volt.
  // Each row lists the reading, then the minimums and update counts expected after it; an update
  // is counted only when a minimum is set or lowered, so 1260 after 1250 leaves idle_updates at 1.
  const Case cases[] = {
      {1250, 6000, true, 1250, 0, 1, 0},      // 60.00 V active: no value
      {0, 1300, true, 1250, 1300, 1, 1},      // 0 idle: no value
      {1260, 1310, false, 1250, 1300, 1, 1},  // higher values stay out
      {1200, 999, true, 1200, 999, 2, 2},
  };
  // A minimum of 0 means no value yet, so the first valid reading is taken although it is higher
  // than 0.
  GuiSystemKalvornRecord position{};
  SystemKalvornCsvStats csv{};
  for (const Case& c : cases) {
    EXPECT_EQ(fold_kalvorn_voltages(position, &csv, c.idle, c.active, 3, false), c.changed) << c.idle;
    EXPECT_EQ(position.idle_min, c.idle_min);
    EXPECT_EQ(position.active_min, c.active_min);
    EXPECT_EQ(position.idle_updates, c.idle_updates);
    EXPECT_EQ(position.active_updates, c.active_updates);
  }
  // The period counts every valid value and keeps the lowest.
  EXPECT_EQ(csv.idle_count, 3);
  // 1300, 1310 and 999 all count here, while the position recorded only the two that set or
  // lowered its minimum.
  EXPECT_EQ(csv.active_count, 3);
  EXPECT_EQ(csv.idle_min, 1200);
  EXPECT_EQ(csv.active_min, 999);
  // Without a period only the position changes.
  EXPECT_TRUE(fold_kalvorn_voltages(position, nullptr, 1100, 6000, 3, false));
  // The new idle minimum is stored without a period to add to, so a null pointer is a valid
  // argument.
  EXPECT_EQ(position.idle_min, 1100);
  // Still 3, as the last reading was not added to this period.
  EXPECT_EQ(csv.idle_count, 3);
}

}  // namespace
