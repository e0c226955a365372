// Commands to the data communication thread (comm_in_ packets): class
// packets from the comm_in_ pool, deleted by that thread after running them.
// Each sub-command family sets its COMM_IN_ type in its constructor.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "config/change_set/config_ref.h"
#include "thread_comm/queue_packet.h"

namespace ThreadComm {

enum CommInType : int32_t {
  COMM_IN_UNDEFINED = 0,
  COMM_IN_RESET = 1,
  COMM_IN_SIM_MODE = 2,
  COMM_IN_SYSTEM_MODE = 3,
  COMM_IN_ENABLE_GPS_LOGGING = 4,
  COMM_IN_DISABLE_GPS_LOGGING = 5,
  COMM_IN_CAPTURE_GPS_SNAPSHOT = 6,
  COMM_IN_ENABLE_LNM_LOGGING = 7,
  COMM_IN_DISABLE_LNM_LOGGING = 8,
  COMM_IN_ENABLE_FAB_GPS = 9,
  COMM_IN_DISABLE_FAB_GPS = 10,
  COMM_IN_CONFIG_GPS_RECEIVER = 11,
  COMM_IN_REINITIALIZE_GPS = 12,
  COMM_IN_SET_GPS_DATE = 13,
  COMM_IN_SET_AUTOLOAD_MODE = 14,
  COMM_IN_ENABLE_CAN_LOG = 15,
  COMM_IN_FIELD_CHANGE = 16,
  COMM_IN_DELETE_LOGGING = 17,
  COMM_IN_SUB_TK = 18,
  COMM_IN_SUB_NBM = 19,
  COMM_IN_SUB_CX = 20,
  COMM_IN_SUB_SV = 21,
  COMM_IN_SUB_KV = 22,
  COMM_IN_SUB_INCAB = 23,
  COMM_IN_SUB_CPM = 24,
  COMM_IN_SUB_SRM = 25,
  COMM_IN_SUB_SIM = 26,
  COMM_IN_IMPORT_SIM_DATA = 27,
  COMM_IN_RESET_PORT = 28,
  COMM_IN_ADVANCED_CONFIG = 29,
  COMM_IN_CAN_TEST = 30,
  COMM_IN_SET_FTRACE_MODE = 31,
};

inline constexpr int32_t kCommInTypeCount = 32;

// The type's name for the logs; "<Unknown>" outside 0 to 31.
inline const char* comm_in_type_name(int32_t type) {
  static constexpr const char* kNames[kCommInTypeCount] = {
      "COMM_IN_UNDEFINED",         "COMM_IN_RESET",
      "COMM_IN_SIM_MODE",          "COMM_IN_SYSTEM_MODE",
      "COMM_IN_ENABLE_GPS_LOGGING", "COMM_IN_DISABLE_GPS_LOGGING",
      "COMM_IN_CAPTURE_GPS_SNAPSHOT", "COMM_IN_ENABLE_LNM_LOGGING",
      "COMM_IN_DISABLE_LNM_LOGGING", "COMM_IN_ENABLE_FAB_GPS",
      "COMM_IN_DISABLE_FAB_GPS",   "COMM_IN_CONFIG_GPS_RECEIVER",
      "COMM_IN_REINITIALIZE_GPS",  "COMM_IN_SET_GPS_DATE",
      "COMM_IN_SET_AUTOLOAD_MODE", "COMM_IN_ENABLE_CAN_LOG",
      "COMM_IN_FIELD_CHANGE",      "COMM_IN_DELETE_LOGGING",
      "COMM_IN_SUB_TK",            "COMM_IN_SUB_NBM",
      "COMM_IN_SUB_CX",            "COMM_IN_SUB_SV",
      "COMM_IN_SUB_KV",            "COMM_IN_SUB_INCAB",
      "COMM_IN_SUB_CPM",           "COMM_IN_SUB_SRM",
      "COMM_IN_SUB_SIM",           "COMM_IN_IMPORT_SIM_DATA",
      "COMM_IN_RESET_PORT",        "COMM_IN_ADVANCED_CONFIG",
      "COMM_IN_CAN_TEST",          "COMM_IN_SET_FTRACE_MODE",
  };
  return type >= 0 && type < kCommInTypeCount ? kNames[type] : "<Unknown>";
}

inline constexpr int kCommInLoadRows = 54;

// A command of the given type with its first payload word: the mode, kind
// or event code of the thread's own commands, the sub-command number of
// the families.
class comm_in_cmd : public CommInPacket {
 public:
  comm_in_cmd(int32_t type, int32_t command_number) : CommInPacket(type), command(command_number) {}
  int32_t command;
};

// The first payload word of a command; 0 for a command without one.
inline int32_t comm_in_word0(const CommInPacket& packet) {
  const auto* with_word = dynamic_cast<const comm_in_cmd*>(&packet);
  return with_word != nullptr ? with_word->command : 0;
}

// The CAN test: the echo burst size of the first row module (word 0), the
// frame-length override (frame_length_ms 0 ends it) and the two test values
// the row modules are configured with.
class comm_in_can_test : public comm_in_cmd {
 public:
  comm_in_can_test(int32_t burst_size, int32_t frame_ms, int32_t value_a, int32_t value_b)
      : comm_in_cmd(COMM_IN_CAN_TEST, burst_size), frame_length_ms(frame_ms), test_value_a(value_a), test_value_b(value_b) {}
  int32_t burst_size() const { return command; }
  int32_t frame_length_ms;
  int32_t test_value_a;
  int32_t test_value_b;
};

// Demo files from the USB drive; popup_id names the sender's progress
// popup, cancelled before the result is shown.
class comm_in_import_sim_data : public CommInPacket {
 public:
  explicit comm_in_import_sim_data(int32_t sender_popup) : CommInPacket(COMM_IN_IMPORT_SIM_DATA), popup_id(sender_popup) {}
  int32_t popup_id;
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
using comm_in_cx_cmd = comm_in_sub_cmd<COMM_IN_SUB_CX>;
using comm_in_sim_cmd = comm_in_sub_cmd<COMM_IN_SUB_SIM>;

// The simulated in-cab switch strip (simulator sub-command 0): the switch
// status byte and the lift byte.
class comm_in_sim_virtual_incab : public comm_in_sim_cmd {
 public:
  comm_in_sim_virtual_incab(uint8_t switch_state, uint8_t lift_state)
      : comm_in_sim_cmd(0), switch_status(switch_state), lift(lift_state) {}
  uint8_t switch_status;
  uint8_t lift;
};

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

// GPS ground speed in mph for the gateway, with the two flag bytes it passes on.
class comm_in_incab_gps : public comm_in_incab_cmd {
 public:
  comm_in_incab_gps(float speed, uint8_t first_flag, uint8_t second_flag)
      : comm_in_incab_cmd(1), speed_mph(speed), flag0(first_flag), flag1(second_flag) {}
  float speed_mph;
  uint8_t flag0;
  uint8_t flag1;
};

// The hex-shaft mapping as six nibbles, paired into three bytes by the gateway drivers.
class comm_in_incab_hex_shaft_mapping : public comm_in_incab_cmd {
 public:
  explicit comm_in_incab_hex_shaft_mapping(const std::array<uint8_t, 6>& mapping_nibbles)
      : comm_in_incab_cmd(2), nibbles(mapping_nibbles) {}
  std::array<uint8_t, 6> nibbles;
};

// The display-unit gateway's backlight: the mode byte, the second value and the level.
class comm_in_dug_backlight : public comm_in_incab_cmd {
 public:
  comm_in_dug_backlight(uint8_t first_byte, uint16_t second_value, uint16_t backlight_level)
      : comm_in_incab_cmd(4), mode(first_byte), value(second_value), level(backlight_level) {}
  uint8_t mode;
  uint16_t value;
  uint16_t level;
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

// Sets the test stand's clock: a packed clock word (minute bits 0-5, hour
// 6-10, day 11-15, month 16-19, weekday 20-22, year - 2000 23-31).
class comm_in_cx_set_real_time_clock_cmd : public comm_in_cx_cmd {
 public:
  explicit comm_in_cx_set_real_time_clock_cmd(uint32_t clock_word) : comm_in_cx_cmd(6), rtc_word(clock_word) {}
  uint32_t rtc_word;
};

// Fabricated GPS at a ground speed in mph.
class comm_in_enable_fab_gps : public CommInPacket {
 public:
  explicit comm_in_enable_fab_gps(float speed_mph) : CommInPacket(COMM_IN_ENABLE_FAB_GPS), speed(speed_mph) {}
  float speed;
};

// The date GPS units assume until a receiver sends one; month 1 to 12.
class comm_in_set_gps_date : public CommInPacket {
 public:
  comm_in_set_gps_date(int32_t date_year, int32_t date_month, int32_t date_day)
      : CommInPacket(COMM_IN_SET_GPS_DATE), year(date_year), month(date_month), day(date_day) {}
  int32_t year;
  int32_t month;
  int32_t day;
};

// Auto-load mode (1 on) and its ground speed in mph.
class comm_in_set_autoload_mode : public CommInPacket {
 public:
  comm_in_set_autoload_mode(int32_t auto_load_mode, float speed_mph)
      : CommInPacket(COMM_IN_SET_AUTOLOAD_MODE), mode(auto_load_mode), speed(speed_mph) {}
  int32_t mode;
  float speed;
};

// The GPS primary packet choice.
class comm_in_advanced_config : public CommInPacket {
 public:
  explicit comm_in_advanced_config(uint8_t packet) : CommInPacket(COMM_IN_ADVANCED_CONFIG), primary_packet(packet) {}
  uint8_t primary_packet;
};

}  // namespace ThreadComm
