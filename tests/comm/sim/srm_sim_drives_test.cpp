// The simulated SRM's own drives: without recorded drive records each
// fitted drive follows its motor command and reports its status and
// diagnostics with the status records, read as the real driver reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/edrive_records.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kDrivesTestMotorCommandKey = 129;
constexpr uint32_t kDrivesTestGpsTimeKey = 0xF2A7;
constexpr uint32_t kDrivesTestLoadSpeedKey = 0xF2B1;
constexpr uint32_t kDrivesTestStatusKey = 167;
constexpr uint32_t kDrivesTestDiagnosticsKey = 172;
constexpr uint8_t kDrivesTestAddress = 35;

std::vector<uint8_t> drives_test_motor_command(uint32_t motor, uint32_t mode, uint32_t travel_x100) {
  const uint32_t word0 = motor | mode << 3 | travel_x100 << 14;
  return display_message(kDrivesTestMotorCommandKey, kDrivesTestAddress,
                         {static_cast<uint8_t>(word0), static_cast<uint8_t>(word0 >> 8),
                          static_cast<uint8_t>(word0 >> 16), static_cast<uint8_t>(word0 >> 24), 0, 0, 0, 0});
}

std::vector<uint8_t> drives_test_gps_time(uint16_t speed_fps_x100) {
  return display_message(
      kDrivesTestGpsTimeKey, 0,
      {static_cast<uint8_t>(speed_fps_x100), static_cast<uint8_t>(speed_fps_x100 >> 8), 0, 0, 0, 0, 0, 0});
}

// Module 3 (address 35) with the row drive and the insecticide drive.
struct DriveModule {
  DriveModule() { module.set_drive_flags(true, false, true); }
  Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
};

struct DriveReports {
  std::vector<Comm::SRM_DU_kRotorStatus> status;
  std::vector<Comm::SRM_DU_kRotorDiagnostics> diagnostics;
};

// The drive reports the module sends up to now_us.
DriveReports reports_until(Comm::SrmSimPeriph& module, uint64_t now_us) {
  DriveReports out;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, now_us)) {
    const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
    const std::vector<uint8_t> data = data_of(*packet);
    if (key == kDrivesTestStatusKey) out.status.push_back(*Comm::record_from<Comm::SRM_DU_kRotorStatus>(data));
    if (key == kDrivesTestDiagnosticsKey)
      out.diagnostics.push_back(*Comm::record_from<Comm::SRM_DU_kRotorDiagnostics>(data));
  }
  return out;
}

// What one status record of sequence seq makes the module send.
DriveReports reports_of_record(Comm::SrmSimPeriph& module, uint32_t seq) {
  module.queue_srm_status(0, seq, veltrin::protobuf::SrmData_SrmDataDetails());
  return reports_until(module, 1);
}

TEST(SrmSimDrivesTest, EachFittedDriveReportsTheSpeedItIsCommandedWithinOneReport) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> commands;
    unsigned row_rps_x100;
    unsigned row_state;
    // The light load: 0.05 A standing; turning 0.10 A and a 0.05 duty, each
    // 0.005 more per RPS (the byte holds half percent).
    unsigned current_x100;
    unsigned duty_halves;
  };
  // 7.33 ft/s (5 mph) over 1.466 ft a revolution is 5 RPS; the load speed
  // of 5.5 ft/s over 0.1833 ft is the 30 RPS of a drive test.
  const Case cases[] = {
      {"no command: stopped", {}, 0, 0, 5, 0},
      {"travel per revolution at the GPS speed while planting",
       {drives_test_gps_time(733), drives_test_motor_command(0, 0, 14'660)},
       500,
       1,
       12,
       14},
      {"the same command before the speed",
       {drives_test_motor_command(0, 0, 14'660), drives_test_gps_time(733)},
       500,
       1,
       12,
       14},
      {"a stop command",
       {drives_test_gps_time(733), drives_test_motor_command(0, 0, 14'660), drives_test_motor_command(0, 0, 0)},
       0,
       0,
       5,
       0},
      {"a drive test at the load speed",
       {drives_test_gps_time(733), display_message(kDrivesTestLoadSpeedKey, 0, {55}),
        drives_test_motor_command(0, 3, 1'833)},
       3001,
       1,
       25,
       39},
      {"a command for another module",
       {drives_test_gps_time(733),
        display_message(kDrivesTestMotorCommandKey, kDrivesTestAddress + 1, {0, 0x80, 0x94, 0x0D, 0, 0, 0, 0})},
       0,
       0,
       5,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveModule drive;
    for (const auto& command : c.commands) drive.module.receive(command, true);
    const DriveReports reports = reports_of_record(drive.module, 10);
    // The row drive (group 0) and the insecticide drive (group 2).
    ASSERT_EQ(reports.status.size(), 2u);
    EXPECT_EQ(reports.status[0].array_index(), 0);
    EXPECT_EQ(reports.status[1].array_index(), 2);
    EXPECT_EQ(reports.status[0].sequence(), 10);
    EXPECT_EQ(Comm::drive_state(reports.status[0]), c.row_state);
    EXPECT_EQ(Comm::actual_speed(reports.status[0]), c.row_rps_x100);
    EXPECT_EQ(Comm::commanded_speed(reports.status[0]), c.row_rps_x100);
    EXPECT_EQ(Comm::actual_speed(reports.status[1]), 0u);
    ASSERT_EQ(reports.diagnostics.size(), 2u);
    const Comm::SRM_DU_kRotorDiagnostics& row = reports.diagnostics[0];
    EXPECT_EQ(Comm::supply_voltage(row), 135);  // tenths of a volt
    EXPECT_EQ(Comm::motor_current(row), c.current_x100);
    EXPECT_EQ(Comm::duty_halves(row), c.duty_halves);
    EXPECT_EQ(Comm::stability(row), 1000u);
  }
}

// The replay queues status records seconds ahead: the reports going out
// tell the speed, state and load of the command heard meanwhile; a drive
// record replayed later goes out as recorded.
TEST(SrmSimDrivesTest, AReportQueuedAheadOfItsTimeTellsTheCommandHeardBeforeItGoesOut) {
  DriveModule drive;
  drive.module.receive(drives_test_gps_time(733), true);
  drive.module.receive(drives_test_motor_command(0, 0, 29'320), true);
  drive.module.queue_srm_status(5'000'000, 10, veltrin::protobuf::SrmData_SrmDataDetails());
  drive.module.queue_srm_status(5'100'000, 15, veltrin::protobuf::SrmData_SrmDataDetails());
  drive.module.receive(drives_test_motor_command(0, 0, 14'660), true);
  DriveReports reports = reports_until(drive.module, 5'000'000);
  ASSERT_EQ(reports.status.size(), 2u);
  EXPECT_EQ(Comm::drive_state(reports.status[0]), 1u);
  EXPECT_EQ(Comm::actual_speed(reports.status[0]), 500u);
  EXPECT_EQ(Comm::commanded_speed(reports.status[0]), 500u);
  EXPECT_EQ(Comm::actual_speed(reports.status[1]), 0u);
  ASSERT_EQ(reports.diagnostics.size(), 2u);
  EXPECT_EQ(Comm::motor_current(reports.diagnostics[0]), 12u);
  EXPECT_EQ(Comm::duty_halves(reports.diagnostics[0]), 14u);
  EXPECT_EQ(Comm::supply_voltage(reports.diagnostics[0]), 135);
  EXPECT_EQ(Comm::stability(reports.diagnostics[0]), 1000u);
  EXPECT_EQ(reports.diagnostics[0].sequence(), 10);
  EXPECT_EQ(reports.diagnostics[0].array_index(), 0);

  // A stop heard before the next report: it goes out standing, at the standing load.
  drive.module.receive(drives_test_motor_command(0, 0, 0), true);
  reports = reports_until(drive.module, 5'100'000);
  ASSERT_EQ(reports.status.size(), 2u);
  EXPECT_EQ(Comm::drive_state(reports.status[0]), 0u);
  EXPECT_EQ(Comm::actual_speed(reports.status[0]), 0u);
  ASSERT_EQ(reports.diagnostics.size(), 2u);
  EXPECT_EQ(Comm::motor_current(reports.diagnostics[0]), 5u);
  EXPECT_EQ(Comm::duty_halves(reports.diagnostics[0]), 0u);

  veltrin::protobuf::kRotorData_kRotorDataDetails recorded;
  recorded.set_krotor_state(7);
  recorded.set_motor_actual_rps_x100(1'234);
  recorded.set_motor_commanded_rps_x100(1'300);
  recorded.set_voltage_supply_x40(120);
  recorded.set_motor_current_x100(321);
  drive.module.queue_drive_data(6'000'000, 20, Comm::SrmSimDrive::kRow, recorded);
  drive.module.receive(drives_test_motor_command(0, 0, 14'660), true);
  reports = reports_until(drive.module, 6'000'000);
  ASSERT_EQ(reports.status.size(), 1u);
  EXPECT_EQ(Comm::drive_state(reports.status[0]), 7u);
  EXPECT_EQ(Comm::actual_speed(reports.status[0]), 1'234u);
  EXPECT_EQ(Comm::commanded_speed(reports.status[0]), 1'300u);
  ASSERT_EQ(reports.diagnostics.size(), 1u);
  EXPECT_EQ(Comm::motor_current(reports.diagnostics[0]), 321u);
}

// The insecticide drive in manual mode turns at the meter's commanded
// rev/min through its 38.28 gear; in another mode the first speed is a
// travel per revolution like the seed drives'.
TEST(SrmSimDrivesTest, TheInsecticideDriveTurnsAtTheMeterSpeedOfItsManualCommand) {
  struct Case {
    const char* name;
    uint32_t mode;
    uint32_t first_speed;
    unsigned rps_x100;
  };
  const Case cases[] = {
      {"15 rev/min", 7, 1'500, 957},
      {"100 rev/min", 7, 10'000, 6'380},
      {"standing", 7, 0, 0},
      {"a travel per revolution at the load speed", 3, 1'833, 3'001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveModule drive;
    drive.module.receive(display_message(kDrivesTestLoadSpeedKey, 0, {55}), true);
    drive.module.receive(drives_test_motor_command(2, c.mode, c.first_speed), true);
    const DriveReports reports = reports_of_record(drive.module, 10);
    ASSERT_EQ(reports.status.size(), 2u);
    EXPECT_EQ(Comm::actual_speed(reports.status[1]), c.rps_x100);
    EXPECT_EQ(Comm::actual_speed(reports.status[0]), 0u);
  }
}

TEST(SrmSimDrivesTest, StatusGoesAtTheTenRecordMarksAndDiagnosticsOnceASecond) {
  DriveModule drive;
  struct Mark {
    uint32_t seq;
    std::size_t status;
    std::size_t diagnostics;
  };
  // Two drives each: status at mod 10 = 0, 4, 5; diagnostics every fifth record.
  for (const Mark& m : {Mark{0, 2, 2}, Mark{1, 0, 0}, Mark{4, 2, 0}, Mark{5, 2, 2}, Mark{6, 0, 0}, Mark{15, 2, 2}}) {
    SCOPED_TRACE(m.seq);
    const DriveReports reports = reports_of_record(drive.module, m.seq);
    EXPECT_EQ(reports.status.size(), m.status);
    EXPECT_EQ(reports.diagnostics.size(), m.diagnostics);
  }
}

// A recorded drive record ends the own reports: the module sends the
// recorded state alone; an entry that records nothing (a row the record
// leaves out) leaves both own reports going.
TEST(SrmSimDrivesTest, ARecordedDriveRecordEndsTheOwnReports) {
  struct Case {
    const char* name;
    std::optional<uint32_t> recorded_state;
    std::vector<unsigned> states;
  };
  const Case cases[] = {
      {"a recorded state", 7, {7}},
      {"an entry that records nothing", std::nullopt, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveModule drive;
    veltrin::protobuf::kRotorData_kRotorDataDetails recorded;
    if (c.recorded_state) recorded.set_krotor_state(*c.recorded_state);
    drive.module.queue_drive_data(0, 20, Comm::SrmSimDrive::kRow, recorded);
    const DriveReports reports = reports_of_record(drive.module, 30);
    std::vector<unsigned> states;
    for (const auto& status : reports.status) states.push_back(Comm::drive_state(status));
    EXPECT_EQ(states, c.states);
  }
}

}  // namespace
