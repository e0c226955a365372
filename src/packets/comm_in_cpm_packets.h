// The control-module command family (COMM_IN_SUB_CPM): the sub-command
// numbers and the command classes with their payloads. The planter
// configuration (sub-command 0) is declared with the other families in
// comm_in_packets.h.
#pragma once

#include <cstdint>

#include "packets/comm_in_packets.h"

namespace ThreadComm {

enum CommInCpmSub : int32_t {
  COMM_IN_CPM_PLANTER_CONFIG = 0,
  COMM_IN_CPM_ADF_SETUP = 1,
  COMM_IN_CPM_EXEC_COMMAND = 2,
};

// The Kalvorn supply set-up the downforce control fills: a set-up flag, the
// mode (0 to 3), six values and three flag bytes.
struct CpmAdfSetup {
  uint16_t setup_flag = 0;
  uint16_t mode = 0;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  float e = 0.0f;
  float f = 0.0f;
  uint8_t g = 0;
  uint8_t h = 0;
  uint8_t i = 0;
};

class comm_in_cpm_adf_setup : public comm_in_cpm_cmd {
 public:
  explicit comm_in_cpm_adf_setup(const CpmAdfSetup& adf_setup)
      : comm_in_cpm_cmd(COMM_IN_CPM_ADF_SETUP), setup(adf_setup) {}
  CpmAdfSetup setup;
};

// An operator command; bit 1 of flags calibrates the CCS pressure sensor.
class comm_in_cpm_exec_command : public comm_in_cpm_cmd {
 public:
  explicit comm_in_cpm_exec_command(uint8_t command_flags)
      : comm_in_cpm_cmd(COMM_IN_CPM_EXEC_COMMAND), flags(command_flags) {}
  uint8_t flags;
};

}  // namespace ThreadComm
