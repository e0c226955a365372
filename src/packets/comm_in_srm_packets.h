// Commands of the row-module family (COMM_IN_SUB_SRM) to the data
// communication thread; the row-module driver dispatches on the sub-command.
// The planter configuration (0) and the plain command (16, reset of the seed
// statistics) are declared with the other families in comm_in_packets.h.
#pragma once

#include <array>
#include <cstdint>

#include "packets/comm_in_packets.h"

namespace ThreadComm {

enum CommInSrmCommand : int32_t {
  COMM_IN_SRM_PLANTER_CONFIG = 0,
  COMM_IN_SRM_PERIPH_CONFIG = 1,
  COMM_IN_SRM_DOWNFORCE_CONTROL = 2,
  COMM_IN_SRM_DU_GPS = 3,
  COMM_IN_SRM_MOTOR_CONTROL = 4,
  COMM_IN_SRM_LINTREL_STATUS = 5,
  COMM_IN_SRM_LNM_PLANTER_HEIGHT = 6,
  COMM_IN_SRM_START_LIVE_SEED_DATA = 7,
  COMM_IN_SRM_STOP_LIVE_SEED_DATA = 8,
  COMM_IN_SRM_ADVANCED_APPLIED_FORCE_TEST = 9,
  COMM_IN_SRM_AIR_PURGE_TEST = 10,
  COMM_IN_SRM_APPLIED_FORCE_TEST = 11,
  COMM_IN_SRM_VOLTAGE_CURRENT_TEST = 12,
  COMM_IN_SRM_HIGH_SPEED_DATA = 13,
  COMM_IN_SRM_GYRO_REQUEST = 14,
  COMM_IN_SRM_ROW_STATUS = 15,
  COMM_IN_SRM_RESET_SEED_STATISTICS = 16,
  COMM_IN_SRM_OVERRIDE_KDOSE_PUMP_PWM = 17,
};

inline constexpr int kSrmCommandRows = 54;
inline constexpr int kSrmKdoseProducts = 2;
inline constexpr std::size_t kSrmPeriphConfigBytes = 440;
// The distance of a record without a coming event, hundredths of a foot.
inline constexpr uint32_t kSrmNoEventDistance = 1'000'000;

template <int32_t Command>
class comm_in_srm_sub_cmd : public comm_in_srm_cmd {
 public:
  comm_in_srm_sub_cmd() : comm_in_srm_cmd(Command) {}
};

// The stored device table: 55 entries of 8 bytes.
class comm_in_srm_periph_config : public comm_in_srm_sub_cmd<COMM_IN_SRM_PERIPH_CONFIG> {
 public:
  std::array<uint8_t, kSrmPeriphConfigBytes> table{};
};

// One port-enable byte per planter row.
class comm_in_srm_downforce_control : public comm_in_srm_sub_cmd<COMM_IN_SRM_DOWNFORCE_CONTROL> {
 public:
  std::array<uint8_t, kSrmCommandRows> port_enables{};
};

// GPS time for the modules, one per fix. Status bit 0: the secondary speed
// source is 2; bit 2: data-mode bit 7 set and GPS not valid; bit 3: that bit
// set and GPS valid.
struct SrmGpsTime {
  int64_t fix_time_us = 0;  // arrival of the fix, monotonic
  uint16_t status = 0;
  uint16_t speed_fps_x100 = 0;      // 0xFFFF above 655 ft/s
  uint16_t heading_x100 = 0;        // 1 to 3600
  int16_t turn_radius_ft_x100 = 0;  // 0x7FFF at or above 327.66 ft, -32767 below -327.66 ft
};

class comm_in_srm_du_gps : public comm_in_srm_sub_cmd<COMM_IN_SRM_DU_GPS> {
 public:
  SrmGpsTime gps;
};

// One tank of a drive record: rates in the configuration's units, commands
// in travel per motor revolution.
struct SrmTankCommand {
  double rate = 0;
  double next_rate = 0;
  uint16_t command = 0;
  uint16_t next_command = 0;
};

// The drive record of one planter row.
struct MotorDriveRecord {
  std::array<SrmTankCommand, 2> tanks{};
  float insecticide_rate = 0;  // pounds per acre
  float next_insecticide_rate = 0;
  uint32_t zone = 0;  // prescription zone, 0 = none
  uint32_t next_zone = 0;
  uint32_t distance_ft_x100 = kSrmNoEventDistance;  // to the next event
  float rate_ratio = 0;
};

// One section of a kDose product.
struct SrmKdoseSection {
  float rate = 0;
  float next_rate = 0;
  uint32_t distance_ft_x100 = kSrmNoEventDistance;  // to the next event
  uint32_t off = 0;                                 // 1 while the section's swath is off
};

struct KDoseProductRecord {
  uint64_t section_mask = 0;  // all ones while a kDose test runs on the product
  std::array<SrmKdoseSection, kSrmCommandRows> sections{};
};

// The motor commands of one fix for planters with electric drives.
class comm_in_srm_motor_control : public comm_in_srm_sub_cmd<COMM_IN_SRM_MOTOR_CONTROL> {
 public:
  uint8_t header = 0;      // low four bits: the command mode
  uint8_t load_speed = 0;  // tenths of ft/s
  int64_t fix_time_us = 0;
  uint64_t drive_mask = 0;        // all ones, 0 while an insecticide or kDose test runs
  uint64_t calibration_rows = 0;  // rows of a running insecticide test
  std::array<MotorDriveRecord, kSrmCommandRows> drives{};
  std::array<KDoseProductRecord, kSrmKdoseProducts> kdose{};
};

class comm_in_srm_lintrel_status : public comm_in_srm_sub_cmd<COMM_IN_SRM_LINTREL_STATUS> {
 public:
  uint8_t load_speed = 0;  // tenths of ft/s
};

// Bit 0 enables the planter height, bits 3-5 are its value.
class comm_in_srm_lnm_planter_height : public comm_in_srm_sub_cmd<COMM_IN_SRM_LNM_PLANTER_HEIGHT> {
 public:
  uint8_t flags = 0;
};

// Live seed of one row; mode 0 display, 1 logging.
class comm_in_srm_start_live_seed_data_cmd : public comm_in_srm_sub_cmd<COMM_IN_SRM_START_LIVE_SEED_DATA> {
 public:
  int32_t row = -1;
  int32_t marker = 0;
  int32_t mode = 0;
};

class comm_in_srm_stop_live_seed_data_cmd : public comm_in_srm_sub_cmd<COMM_IN_SRM_STOP_LIVE_SEED_DATA> {
 public:
  int32_t mode = 0;
};

// The Kalvorn tests: each is sent once to the modules.
struct SrmAirPurgeTest {
  uint8_t id = 0;
  uint8_t enabled = 0;
  uint16_t pressure = 0;
  uint8_t hold_time = 0;
  uint8_t ramp = 0;
  uint8_t cycles = 0;
};

struct SrmAppliedForceTest {
  uint8_t id = 0;
  uint8_t enabled = 0;
  uint16_t pressure = 0;
  uint8_t lift_delay = 0;
  uint8_t ramp = 0;
  uint8_t row_delay = 0;
};

struct SrmVoltageCurrentTest {
  uint8_t id = 0;
  uint8_t enabled = 0;
  uint16_t pressure = 0;
  uint8_t hold_time = 0;
  uint8_t ramp = 0;
};

struct SrmAdvancedAppliedForceTest {
  uint8_t id = 0;
  uint8_t enabled = 0;
  uint16_t pressure = 0;
  uint8_t ramp = 0;
};

template <int32_t Command, typename Test>
class comm_in_srm_test_cmd : public comm_in_srm_sub_cmd<Command> {
 public:
  Test test;
};

using comm_in_srm_advanced_applied_force_test =
    comm_in_srm_test_cmd<COMM_IN_SRM_ADVANCED_APPLIED_FORCE_TEST, SrmAdvancedAppliedForceTest>;
using comm_in_srm_air_purge_test = comm_in_srm_test_cmd<COMM_IN_SRM_AIR_PURGE_TEST, SrmAirPurgeTest>;
using comm_in_srm_applied_force_test = comm_in_srm_test_cmd<COMM_IN_SRM_APPLIED_FORCE_TEST, SrmAppliedForceTest>;
using comm_in_srm_voltage_current_test =
    comm_in_srm_test_cmd<COMM_IN_SRM_VOLTAGE_CURRENT_TEST, SrmVoltageCurrentTest>;

// High-speed data from every module for each device of mask bits 0-3.
class comm_in_srm_high_speed_data : public comm_in_srm_sub_cmd<COMM_IN_SRM_HIGH_SPEED_DATA> {
 public:
  uint16_t device_mask = 0;
  uint16_t field_bits = 0;
};

class comm_in_srm_gyro_request : public comm_in_srm_sub_cmd<COMM_IN_SRM_GYRO_REQUEST> {
 public:
  int16_t value = 0;
};

// The rows that should be planting, bit r for planter row r.
class comm_in_srm_row_status : public comm_in_srm_sub_cmd<COMM_IN_SRM_ROW_STATUS> {
 public:
  uint64_t rows_expected = 0;
};

class comm_in_srm_override_kdose_pump_pwm : public comm_in_srm_sub_cmd<COMM_IN_SRM_OVERRIDE_KDOSE_PUMP_PWM> {
 public:
  uint8_t enabled = 0;
  uint8_t percent = 0;
};

}  // namespace ThreadComm
