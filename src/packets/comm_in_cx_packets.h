// The meter test-stand command family (COMM_IN_SUB_CX): the sub-command
// numbers and the command classes with their payloads. The clock command
// (sub-command 6) is declared with the other command classes in
// comm_in_packets.h.
#pragma once

#include <array>
#include <cstdint>

#include "packets/comm_in_packets.h"

namespace ThreadComm {

enum CommInCxSub : int32_t {
  COMM_IN_CX_START_LIVE_SEED_DATA = 0,
  COMM_IN_CX_STOP_LIVE_SEED_DATA = 1,
  COMM_IN_CX_METER_MOTOR_COMMANDS = 2,
  COMM_IN_CX_VACUUM_MOTOR_COMMANDS = 3,
  COMM_IN_CX_TEST_COMMANDS = 4,
  COMM_IN_CX_SET_MP_THRESHOLDS = 5,
  COMM_IN_CX_SET_REAL_TIME_CLOCK = 6,
  COMM_IN_CX_SRM_MOTOR = 7,
};

class comm_in_cx_start_live_seed_data_cmd : public comm_in_cx_cmd {
 public:
  comm_in_cx_start_live_seed_data_cmd() : comm_in_cx_cmd(COMM_IN_CX_START_LIVE_SEED_DATA) {}
};

class comm_in_cx_stop_live_seed_data_cmd : public comm_in_cx_cmd {
 public:
  comm_in_cx_stop_live_seed_data_cmd() : comm_in_cx_cmd(COMM_IN_CX_STOP_LIVE_SEED_DATA) {}
};

// A command the link passes to the test stand with its four parameter bytes.
template <int32_t Sub>
class comm_in_cx_parameters_cmd : public comm_in_cx_cmd {
 public:
  explicit comm_in_cx_parameters_cmd(const std::array<uint8_t, 4>& command_parameters)
      : comm_in_cx_cmd(Sub), parameters(command_parameters) {}
  std::array<uint8_t, 4> parameters;
};

using comm_in_cx_meter_motor_commands_cmd = comm_in_cx_parameters_cmd<COMM_IN_CX_METER_MOTOR_COMMANDS>;
using comm_in_cx_vacuum_motor_commands_cmd = comm_in_cx_parameters_cmd<COMM_IN_CX_VACUUM_MOTOR_COMMANDS>;
using comm_in_cx_test_commands_cmd = comm_in_cx_parameters_cmd<COMM_IN_CX_TEST_COMMANDS>;

// The seed-sensor thresholds; the low byte of each goes to the test stand.
class comm_in_cx_set_mp_thresholds_cmd : public comm_in_cx_cmd {
 public:
  comm_in_cx_set_mp_thresholds_cmd(int32_t first, int32_t second, int32_t third)
      : comm_in_cx_cmd(COMM_IN_CX_SET_MP_THRESHOLDS), thresholds{first, second, third} {}
  std::array<int32_t, 3> thresholds;
};

// The row module's meter motor: ground speed in mph, motor type, target
// motor distance, enabled and motor number.
class comm_in_cx_srm_motor_cmd : public comm_in_cx_cmd {
 public:
  comm_in_cx_srm_motor_cmd(float speed, uint8_t type, uint16_t distance, int32_t enabled, int32_t motor)
      : comm_in_cx_cmd(COMM_IN_CX_SRM_MOTOR),
        speed_mph(speed),
        motor_type(type),
        target_motor_distance(distance),
        motor_enabled(enabled),
        motor_number(motor) {}
  float speed_mph;
  uint8_t motor_type;
  uint16_t target_motor_distance;
  int32_t motor_enabled;
  int32_t motor_number;
};

}  // namespace ThreadComm
