// Commands to the data communication thread (comm_in_ packets): class
// packets from the comm_in_ pool, deleted by that thread after running them.
// Each sub-command family sets its COMM_IN_ type in its constructor.
#pragma once

#include <cstdint>
#include <utility>

#include "config/config_ref.h"
#include "thread_comm/queue_packet.h"

namespace ThreadComm {

enum CommInType : int32_t {
  COMM_IN_FIELD_CHANGE = 16,
  COMM_IN_SUB_TK = 18,
  COMM_IN_SUB_SV = 21,
  COMM_IN_SUB_KV = 22,
  COMM_IN_SUB_INCAB = 23,
  COMM_IN_SUB_CPM = 24,
  COMM_IN_SUB_SRM = 25,
  COMM_IN_ADVANCED_CONFIG = 29,
};

inline constexpr int kCommInLoadRows = 54;

class comm_in_cmd : public CommInPacket {
 public:
  comm_in_cmd(int32_t type, int32_t command_number) : CommInPacket(type), command(command_number) {}
  int32_t command;
};

template <int32_t Type>
class comm_in_sub_cmd : public comm_in_cmd {
 public:
  explicit comm_in_sub_cmd(int32_t command_number) : comm_in_cmd(Type, command_number) {}
};

using comm_in_tk_cmd = comm_in_sub_cmd<COMM_IN_SUB_TK>;
using comm_in_sv_cmd = comm_in_sub_cmd<COMM_IN_SUB_SV>;
using comm_in_kv_cmd = comm_in_sub_cmd<COMM_IN_SUB_KV>;
using comm_in_incab_cmd = comm_in_sub_cmd<COMM_IN_SUB_INCAB>;
using comm_in_cpm_cmd = comm_in_sub_cmd<COMM_IN_SUB_CPM>;
using comm_in_srm_cmd = comm_in_sub_cmd<COMM_IN_SUB_SRM>;

// A sub-command carrying a configuration snapshot.
template <int32_t Type, int32_t Command>
class comm_in_config_cmd : public comm_in_sub_cmd<Type> {
 public:
  explicit comm_in_config_cmd(veltrin::config::ConfigRef ref)
      : comm_in_sub_cmd<Type>(Command), config(std::move(ref)) {}
  veltrin::config::ConfigRef config;
};

using comm_in_sv_set_config = comm_in_config_cmd<COMM_IN_SUB_SV, 1>;
using comm_in_kv_planter_config_data_cmd = comm_in_config_cmd<COMM_IN_SUB_KV, 0>;
using comm_in_cpm_planter_config = comm_in_config_cmd<COMM_IN_SUB_CPM, 0>;
using comm_in_srm_planter_config = comm_in_config_cmd<COMM_IN_SUB_SRM, 0>;

// Radar calibration: pulses per foot and minimum speed.
class comm_in_incab_radar_cal : public comm_in_incab_cmd {
 public:
  comm_in_incab_radar_cal(float pulses, float speed)
      : comm_in_incab_cmd(0), pulses_per_foot(pulses), min_speed(speed) {}
  float pulses_per_foot;
  float min_speed;
};

// Gain and zero offset of the 54 load rows; rows the configuration lacks are 0.
class comm_in_tk_downforce_config_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_downforce_config_cmd() : comm_in_tk_cmd(10) {}
  float gain[kCommInLoadRows] = {};
  int32_t zero_offset[kCommInLoadRows] = {};
};

// Whether the seed sensors take Glimora updates.
class comm_in_tk_advanced_config : public comm_in_tk_cmd {
 public:
  explicit comm_in_tk_advanced_config(int32_t enabled) : comm_in_tk_cmd(13), value(enabled) {}
  int32_t value;
};

// The GPS primary packet choice.
class comm_in_advanced_config : public CommInPacket {
 public:
  explicit comm_in_advanced_config(uint8_t packet) : CommInPacket(COMM_IN_ADVANCED_CONFIG), primary_packet(packet) {}
  uint8_t primary_packet;
};

}  // namespace ThreadComm
