// Packets of the planter control inbox. Release them with
// release_planter_control_packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "packets/planter_control_map_packets.h"
#include "thread_comm/message_pool.h"

enum PlanterControlInType : int32_t {
  // The system mode (PlanterControlValuePacket).
  PLANTER_CONTROL_IN_SYSTEM_MODE = 1,
  // Operator modes and manual rates (planter_control_mode_packets.h).
  PLANTER_CONTROL_IN_SWATH_CONTROL_MODE = 2,
  PLANTER_CONTROL_IN_SEEDING_VR_MODE = 3,
  PLANTER_CONTROL_IN_LIQUID_VR_MODE = 4,
  PLANTER_CONTROL_IN_KDOSE_VR_MODE = 5,
  PLANTER_CONTROL_IN_INSECTICIDE_VR_MODE = 6,
  PLANTER_CONTROL_IN_HYBRID_CONTROL_MODE = 7,
  // A GPS unit's fix (laid out by the GPS unit, a plain record).
  PLANTER_CONTROL_IN_GPS_DATA = 8,
  // The gateway's radar speed, pulses and switch state.
  PLANTER_CONTROL_IN_INCAB_STATUS = 9,
  // Per-row new seeds, nominal spacing, spacing quality, planting word.
  PLANTER_CONTROL_IN_NEW_SEED_DATA = 10,
  // The gateway's nominal-spacing report.
  PLANTER_CONTROL_IN_SPACING = 11,
  // Per-row planting flags (PlanterControlRowBytesPacket).
  PLANTER_CONTROL_IN_ROW_PLANTING = 12,
  // Per planter row the new seeds the Tessik Connectors counted.
  PLANTER_CONTROL_IN_NEW_SEEDS = 13,
  // A Lintrel module's swath state with its latest control and 50 Hz data.
  PLANTER_CONTROL_IN_LNM_SWATH_STATE = 14,
  // Per planter row the speed source of the module serving it.
  PLANTER_CONTROL_IN_SRM_STATUS = 15,
  // Per planter row and drive group the electric drive state and speed.
  PLANTER_CONTROL_IN_SRM_EDRIVE_STATUS = 16,
  // The configuration to work with from now on.
  PLANTER_CONTROL_IN_CONFIG = 17,
  // The selected field (none: the default field); the thread also applies
  // its configuration again and rereads its debug switches.
  PLANTER_CONTROL_IN_FIELD_CHANGE = 18,
  // The display settings the thread works with: the units and the planter
  // model setting.
  PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING = 19,
  // Maps to work with (planter_control_map_packets.h).
  PLANTER_CONTROL_IN_INITIALIZE_MAP_VR = 20,
  PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE = 21,
  PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH = 22,
  // Open and close the GPS data log; no payload.
  PLANTER_CONTROL_IN_ENABLE_GPS_LOGGING = 23,
  PLANTER_CONTROL_IN_DISABLE_GPS_LOGGING = 24,
  // Drop a map and answer on the sender's queue (PlanterControlResetMapPacket).
  PLANTER_CONTROL_IN_RESET_MAP = 25,
  // Start the swath trace files again; no payload.
  PLANTER_CONTROL_IN_RESET_SWATH_LOG = 26,
  // One-value commands (PlanterControlValuePacket).
  PLANTER_CONTROL_IN_PLANTER_FLIP = 27,
  PLANTER_CONTROL_IN_RADAR_CALIBRATION = 28,
  // A Lintrel module's speed source, lift state, module speed and height.
  PLANTER_CONTROL_IN_LNM_VR_DATA = 29,
  // Which Lintrel and Nimbrel modules are active (PlanterControlLnmPresencePacket).
  PLANTER_CONTROL_IN_LNM_PRESENCE = 30,
  // A row module's planter section and height.
  PLANTER_CONTROL_IN_SRM_PLANTER_HEIGHT = 31,
  // Start or stop a calibration or test of the meter auto-load calibration.
  PLANTER_CONTROL_IN_START_CAL_OR_TEST = 32,
  PLANTER_CONTROL_IN_STOP_CAL_OR_TEST = 33,
  // Calibration rows and section states (planter_control_mode_packets.h).
  PLANTER_CONTROL_IN_ROW_TABLE = 34,
  PLANTER_CONTROL_IN_CAL_ROWS = 35,
  PLANTER_CONTROL_IN_ROW_MASK = 36,
  // One-value settings (PlanterControlValuePacket, PlanterControlSetPointPacket).
  PLANTER_CONTROL_IN_CAL_HOLD = 37,
  // The health checks' names of the same packets: the motor outputs and
  // their flags (PlanterControlRowTablePacket), the clutch outputs with
  // their mode (PlanterControlCalRowsPacket), the sensor outputs
  // (PlanterControlValuePacket).
  PLANTER_CONTROL_IN_TEST_MOTOR_OUTPUTS = PLANTER_CONTROL_IN_ROW_TABLE,
  PLANTER_CONTROL_IN_TEST_CLUTCH_OUTPUTS = PLANTER_CONTROL_IN_CAL_ROWS,
  PLANTER_CONTROL_IN_TEST_SENSOR_OUTPUTS = PLANTER_CONTROL_IN_CAL_HOLD,
  PLANTER_CONTROL_IN_POPULATION_SET_POINT = 38,
  PLANTER_CONTROL_IN_LIQUID_SWITCH = 39,
  PLANTER_CONTROL_IN_DEMO_MODE = 40,
  // The planter-feature summary.
  PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS = 41,
  // Per-row lift status and value bytes from the auxiliary sensors.
  PLANTER_CONTROL_IN_ROW_LIFT_STATUS = 42,
  // The prescription's check-strip locations (PlanterControlCheckStripPacket).
  PLANTER_CONTROL_IN_SET_FENDRIX_INFO = 43,
  // The system clock was set; no payload.
  PLANTER_CONTROL_IN_SYSTEM_CLOCK_CHANGED = 44,
  // Cancel the check strip under way; no payload.
  PLANTER_CONTROL_IN_CANCEL_CHECK_STRIP = 45,
  // A row module's gyro yaw, at most every 100 ms.
  PLANTER_CONTROL_IN_SRM_GYRO = 46,
  // Start or stop the auto-load calibration's quick start.
  PLANTER_CONTROL_IN_AUTOLOAD = 47,
  // The control module's ground speed and lift byte.
  PLANTER_CONTROL_IN_CPM_DATA = 48,
};

struct PlanterControlConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING; nothing to release.
struct PlanterControlDisplayConfigPacket {
  int32_t type;
  int32_t display_units;
  int32_t use_new_pivot_modeling;
  uint16_t tank_swap_interval;
};

struct PlanterControlFieldChangePacket {
  int32_t type;
  std::unique_ptr<veltrin::protobuf::ClientFarmFieldSingleConfig> field;
};

// PLANTER_CONTROL_IN_START_CAL_OR_TEST (784 bytes, zeroed but for what is
// given): the calibration or test id, its speed (-1 for none) and its
// parameters: per row the two drive targets (kRotor: revolutions per
// second), rates, ramp flags, the tested rows and the insecticide meter
// speed.
inline constexpr int kStartCalRows = 54;
struct PlanterControlStartCalPacket {
  int32_t type;
  int32_t id;
  float speed;  // mph
  int32_t tank;
  float ramp_s;
  float targets[kStartCalRows][2];
  int32_t second_value;
  float rates[kStartCalRows];
  uint8_t ramp_flags[kStartCalRows];
  uint8_t tested_rows[kStartCalRows];
  float insecticide_rpm;
};
static_assert(offsetof(PlanterControlStartCalPacket, speed) == 8);
static_assert(offsetof(PlanterControlStartCalPacket, targets) == 20);
static_assert(offsetof(PlanterControlStartCalPacket, second_value) == 452);
static_assert(offsetof(PlanterControlStartCalPacket, tested_rows) == 726);
static_assert(offsetof(PlanterControlStartCalPacket, insecticide_rpm) == 780);
static_assert(sizeof(PlanterControlStartCalPacket) == 784);

// PLANTER_CONTROL_IN_STOP_CAL_OR_TEST.
struct PlanterControlStopCalPacket {
  int32_t type;
  int32_t id;
};

// PLANTER_CONTROL_IN_AUTOLOAD: 1 or 0 for each request.
struct PlanterControlAutoloadPacket {
  int32_t type;
  int32_t start;
  int32_t stop;
};

// PLANTER_CONTROL_IN_SRM_GYRO (32 bytes, zero-filled): the strongest yaw
// readings (degrees x 100) and the most serious status since the last
// packet, whether each yaw is fresh, and the program-clock times of the
// latest readings. yaw_b comes from modules that carry a second gyro.
struct PlanterControlSrmGyroPacket {
  int32_t type;
  int16_t yaw_a;
  uint8_t status;
  uint8_t valid_a;
  int64_t time_a;
  int64_t time_b;
  int16_t yaw_b;
  int16_t valid_b;
};
static_assert(offsetof(PlanterControlSrmGyroPacket, yaw_a) == 4);
static_assert(offsetof(PlanterControlSrmGyroPacket, status) == 6);
static_assert(offsetof(PlanterControlSrmGyroPacket, valid_a) == 7);
static_assert(offsetof(PlanterControlSrmGyroPacket, time_a) == 8);
static_assert(offsetof(PlanterControlSrmGyroPacket, time_b) == 16);
static_assert(offsetof(PlanterControlSrmGyroPacket, yaw_b) == 24);
static_assert(offsetof(PlanterControlSrmGyroPacket, valid_b) == 26);
static_assert(sizeof(PlanterControlSrmGyroPacket) == 32);

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_planter_control_packet(void* packet) {
  switch (*static_cast<const int32_t*>(packet)) {
    case PLANTER_CONTROL_IN_CONFIG:
      std::destroy_at(static_cast<PlanterControlConfigPacket*>(packet));
      break;
    case PLANTER_CONTROL_IN_FIELD_CHANGE:
      std::destroy_at(static_cast<PlanterControlFieldChangePacket*>(packet));
      break;
    case PLANTER_CONTROL_IN_INITIALIZE_MAP_VR:
      std::destroy_at(static_cast<PlanterControlPrescriptionMapPacket*>(packet));
      break;
    case PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE:
      std::destroy_at(static_cast<PlanterControlPlantableMapPacket*>(packet));
      break;
    case PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH:
      std::destroy_at(static_cast<PlanterControlSwathMapPacket*>(packet));
      break;
    case PLANTER_CONTROL_IN_RESET_MAP:
      std::destroy_at(static_cast<PlanterControlResetMapPacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
