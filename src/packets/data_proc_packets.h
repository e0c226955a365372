// Commands to the data processing thread (PROC_CMD_ types). Packets that
// carry a configuration or a command message must be released with
// release_data_proc_packet.
#pragma once

#include <glib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "ConnectCommands.pb.h"
#include "config/change_set/config_ref.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

enum DataProcCommand : int32_t {
  // The selected field changed; no payload.
  PROC_CMD_CHANGE_FIELD = 1,
  // A new configuration whose electric drives or Kalvorn down force changed:
  // the modules are reset as well.
  PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET = 2,
  // A new configuration whose active crop changed: the Tessik Connectors are reset.
  PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET = 3,
  // A new configuration whose row or drive layout changed: the tests take it too.
  PROC_CMD_CHANGE_CONFIG_WITH_TESTS = 4,
  // Any other new configuration or configuration data.
  PROC_CMD_CHANGE_CONFIG = 5,
  PROC_CMD_DISPLAY_CONFIG_CHANGED = 6,
  // Start a new field-map file (the system clock was set, for one); no payload.
  PROC_CMD_RESTART_FIELD_MAP = 7,
  // The command messages, from the screens and the companion application.
  PROC_CMD_SYSTEM_COMMAND = 8,
  PROC_CMD_START_LIVE_SEED_DATA = 9,  // DataProcLiveSeedStartPacket
  PROC_CMD_STOP_LIVE_SEED_DATA = 10,  // DataProcLiveSeedStopPacket
  PROC_CMD_RESEND_DOWN_FORCE_STATE = 11,
  PROC_CMD_START_CALIBRATION = 13,   // DataProcCalibrationPacket
  PROC_CMD_CANCEL_CALIBRATION = 14,  // DataProcCalibrationPacket
  // An ambient light reading (DataProcLightPacket).
  PROC_CMD_AMBIENT_LIGHT = 15,
  PROC_CMD_VARIABLE_RATE_COMMAND = 16,
  PROC_CMD_SWATH_COMMAND = 17,
  PROC_CMD_DOWN_FORCE_COMMAND = 18,
  // The test commands: a start carries the test's parameters
  // (DataProcValuesPacket), a stop nothing.
  PROC_CMD_START_KALVORN_AIR_PURGE_TEST = 19,
  PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST = 20,
  PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST = 21,
  PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST = 22,
  PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST = 23,
  PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST = 24,
  PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST = 25,
  PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST = 26,
  PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST = 27,
  PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST = 28,
  PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST = 29,
  PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST = 30,
  PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST = 31,  // DataProcRowFlagsPacket
  PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST = 32,
  PROC_CMD_SET_SERIAL_NUMBER = 33,  // DataProcSerialNumberPacket
  PROC_CMD_ACKNOWLEDGE_ROW_ALARM = 34,
  PROC_CMD_TAKE_SNAPSHOT = 35,
  PROC_CMD_SET_KV_SERIAL_NUMBER = 36,           // DataProcSerialNumberPacket
  PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK = 37,  // DataProcValuesPacket<1>: the check kind
  PROC_CMD_STOP_DOWN_FORCE_HEALTH_CHECK = 38,
  PROC_CMD_GYRO_OFFSET = 39,                 // DataProcGyroOffsetPacket
  PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE = 40,  // DataProcSetupValuePacket
  PROC_CMD_PUBLISH_SETTINGS = 41,
  // Publish the current configuration as a PlanterCfgEvent; no payload.
  PROC_CMD_PUBLISH_PLANTER_CONFIG = 42,
  PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST = 43,
  PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST = 44,
  PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST = 45,
  PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST = 46,
  PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV = 47,  // DataProcGyroAccelPacket
  PROC_CMD_START_KDOSE_QUICK_TEST = 48,
  PROC_CMD_STOP_KDOSE_QUICK_TEST = 49,
  PROC_CMD_START_KDOSE_PUMP_CALIBRATION = 50,  // DataProcPumpCalibrationPacket
  PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION = 51,
  // Create and select a new field (DataProcNewFieldPacket).
  PROC_CMD_CREATE_FIELD = 52,
  // The test stand's selected stored run is deleted; a refusal or failure
  // is told by a popup. No payload.
  PROC_CMD_DELETE_SELECTED_TEST = 53,
  // The test stand's selection moves to the previous or next stored run. No payload.
  PROC_CMD_SELECT_PREVIOUS_TEST = 54,
  PROC_CMD_SELECT_NEXT_TEST = 55,
  // The test stand's run starts or stops; a refusal is told by a popup. No payload.
  PROC_CMD_START_STAND_TEST = 56,
  PROC_CMD_STOP_STAND_TEST = 57,
  // The test stand leaves its stored runs for the newest; a refusal is told
  // by a popup. No payload.
  PROC_CMD_SHOW_NEWEST_TEST = 58,
  // The test stand shows a stored run (DataProcValuesPacket<1>: its number).
  PROC_CMD_SHOW_STORED_TEST = 59,
  // The nearby-field prompt is held while a boundary is recorded
  // (DataProcValuesPacket<1>: 1 held, 0 released).
  PROC_CMD_HOLD_NEARBY_FIELD_PROMPT = 60,
  // The answer to the nearby-field question (DataProcValuesPacket<1>: the button).
  PROC_CMD_ANSWER_NEARBY_FIELD = 61,
  // The planter control module runs its command (DataProcValuesPacket<1>:
  // 1 calibrates its CCS pressure sensor).
  PROC_CMD_CPM_EXECUTE = 62,
  // One column of the test stand's shown stored run is written
  // (DataProcTestFieldPacket); a refusal shows the packet's failure text.
  PROC_CMD_UPDATE_STORED_TEST_FIELD = 63,
  // The test stand's log is deleted (DataProcClearTestLogPacket); the
  // packet's waiting popup is withdrawn and the result told by a popup.
  PROC_CMD_CLEAR_TEST_LOG = 64,
  // The health checks' CSV logs are copied to the drive's folder of the
  // display (DataProcSerialNumberPacket: its serial number).
  PROC_CMD_EXPORT_TEST_LOGS = 65,
  // The test stand's record and seed sensor counts are posted again
  // (DataProcValuesPacket<1>: 1 zeroes the three pulse totals first).
  PROC_CMD_TEST_STAND_PUBLISH = 66,
};

inline constexpr int32_t kDataProcCommandLast = PROC_CMD_TEST_STAND_PUBLISH;

// PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET, _WITH_TK_RESET, _WITH_TESTS and PROC_CMD_CHANGE_CONFIG.
struct DataProcConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// PROC_CMD_AMBIENT_LIGHT: the light sensor's reading in volts.
struct DataProcLightPacket {
  int32_t type;
  float volts;
};

// PROC_CMD_CREATE_FIELD. The client and farm names count only when their keep
// flag is 0.
struct DataProcNewFieldPacket {
  int32_t type;
  std::string field_name;
  uint8_t keep_current_client;
  std::string client_name;
  uint8_t keep_current_farm;
  std::string farm_name;
};

// PROC_CMD_START_LIVE_SEED_DATA: the row, an option the modules are given,
// the stream kind (0 connector or test stand, 1 row module) and the
// subscriber's queue, which the subscriber keeps and pops.
struct DataProcLiveSeedStartPacket {
  int32_t type;
  int32_t row;
  int32_t option;
  int32_t kind;
  GAsyncQueue* queue;
};

// PROC_CMD_STOP_LIVE_SEED_DATA: the subscriber's queue.
struct DataProcLiveSeedStopPacket {
  int32_t type;
  GAsyncQueue* queue;
};

// PROC_CMD_START_CALIBRATION and PROC_CMD_CANCEL_CALIBRATION: the kind; a
// start of kind 23 carries a second value.
struct DataProcCalibrationPacket {
  int32_t type;
  int32_t kind;
  int32_t second;
};

// A command with N 32-bit values: the parameters of a test's start, the
// check kind of PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK.
template <std::size_t N>
struct DataProcValuesPacket {
  int32_t type;
  std::array<int32_t, N> values;
};

inline constexpr std::size_t kRowFlagCount = 54;

// PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST: one byte per row,
// nonzero when the row is selected.
struct DataProcRowFlagsPacket {
  int32_t type;
  uint8_t rows[kRowFlagCount];
};

// PROC_CMD_START_KDOSE_PUMP_CALIBRATION: the screen's start counter, the
// product and the two rate points (gpa, mph).
struct DataProcPumpCalibrationPacket {
  int32_t type;
  uint32_t id;
  uint32_t product;
  float min_rate;
  float min_speed;
  float max_rate;
  float max_speed;
};

// PROC_CMD_UPDATE_STORED_TEST_FIELD: zero-terminated texts; the failure
// text (may be empty) is shown when the write is refused.
struct DataProcTestFieldPacket {
  int32_t type;
  std::array<char, 32> column;
  std::array<char, 64> value;
  std::array<char, 128> failure;
};

// PROC_CMD_CLEAR_TEST_LOG: the display's two identifiers and the key of
// the popup that covers the wait.
struct DataProcClearTestLogPacket {
  int32_t type;
  int32_t display_serial;
  int32_t display_version;
  int32_t popup_group;
  int32_t popup_number;
};

// PROC_CMD_SET_SERIAL_NUMBER and PROC_CMD_SET_KV_SERIAL_NUMBER.
struct DataProcSerialNumberPacket {
  int32_t type;
  uint32_t serial_number;
};

// PROC_CMD_GYRO_OFFSET: 1 starts the offset procedure, 2 and others set
// its state; the value goes to the row modules with a start.
struct DataProcGyroOffsetPacket {
  int32_t type;
  int32_t request;
  int16_t value;
};

// PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE.
struct DataProcSetupValuePacket {
  int32_t type;
  uint8_t value;
};

// One row of the gyro and acceleration test's log: the seconds since the
// test started (0 or less starts a new file), the test stage (0 idle,
// 1 straight, 2 right, 3 left, 4 pass, 5 fail), the speeds in mph, the
// headings in degrees, the gyro turn rate in degrees per second (0 when
// not valid) and the forward acceleration in G.
struct GyroAccelTestRow {
  float seconds;
  int32_t stage;
  float radar_speed_mph;
  float gps_speed_mph;
  float gps_heading;
  float gyro_heading;
  float gyro_turn_rate;
  float forward_acceleration;
};

// PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV.
struct DataProcGyroAccelPacket {
  int32_t type;
  GyroAccelTestRow row;
};
static_assert(sizeof(DataProcGyroAccelPacket) == 36);

inline bool data_proc_packet_carries_config(int32_t type) {
  return type >= PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET && type <= PROC_CMD_CHANGE_CONFIG;
}

// A command message constructed in place after its packet type.
template <DataProcCommand Type, typename Command>
struct DataProcCommandPacket {
  using Message = Command;
  int32_t type = Type;
  Command command;
};

using SystemCommandPacket = DataProcCommandPacket<PROC_CMD_SYSTEM_COMMAND, veltrin::protobuf::SystemCommand>;
using VariableRateCommandPacket =
    DataProcCommandPacket<PROC_CMD_VARIABLE_RATE_COMMAND, veltrin::protobuf::VariableRateCommand>;
using SwathCommandPacket = DataProcCommandPacket<PROC_CMD_SWATH_COMMAND, veltrin::protobuf::SwathCommand>;
using DownForceCommandPacket = DataProcCommandPacket<PROC_CMD_DOWN_FORCE_COMMAND, veltrin::protobuf::DownForceCommand>;

// A command packet of the data processing inbox with an empty command, to
// be filled and posted (or released).
template <typename Packet>
Packet* new_data_proc_command_packet() {
  return new (ThreadComm::data_proc_in_alloc(sizeof(Packet))) Packet();
}

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_data_proc_packet(void* packet) {
  const int32_t type = *static_cast<const int32_t*>(packet);
  if (data_proc_packet_carries_config(type)) std::destroy_at(static_cast<DataProcConfigPacket*>(packet));
  switch (type) {
    case PROC_CMD_SYSTEM_COMMAND:
      std::destroy_at(static_cast<SystemCommandPacket*>(packet));
      break;
    case PROC_CMD_VARIABLE_RATE_COMMAND:
      std::destroy_at(static_cast<VariableRateCommandPacket*>(packet));
      break;
    case PROC_CMD_SWATH_COMMAND:
      std::destroy_at(static_cast<SwathCommandPacket*>(packet));
      break;
    case PROC_CMD_DOWN_FORCE_COMMAND:
      std::destroy_at(static_cast<DownForceCommandPacket*>(packet));
      break;
    case PROC_CMD_CREATE_FIELD:
      std::destroy_at(static_cast<DataProcNewFieldPacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
