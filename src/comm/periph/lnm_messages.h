// The message keys of the Lintrel module traffic (group 15 InCab packets
// behind the in-cab module) and the least data each received message needs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Comm {

// The keys need 32 bits: 0x1F000 is 126976, and a 16-bit type would cut it to 0xF000.
enum LnmMessage : uint32_t {
  INCAB_PGN_CAN_RESET_PERIPHERAL = 0x00,
  INCAB_PGN_CAN_UPDATE_PERIPHERAL = 0x01,
  INCAB_PGN_CAN_PERIPHERAL_VERSION = 0x02,
  INCAB_PGN_CAN_UPDATE_FEEDBACK = 0x03,
  INCAB_PGN_CAN_JUMP_TO_FIRMWARE = 0x04,
  INCAB_PGN_CAN_LNM_SET_SWATH_DATA = 0x10,
  INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA = 0x11,
  INCAB_PGN_CAN_LNM_SET_EEPROM = 0x12,
  INCAB_PGN_CAN_LNM_GET_EEPROM = 0x13,
  INCAB_PGN_CAN_LNM_SEND_EEPROM = 0x14,
  INCAB_PGN_CAN_LNM_DU_HEARTBEAT = 0x15,
  INCAB_PGN_CAN_LNM_SEND_EEPROM_ECHO = 0x16,
  INCAB_PGN_CAN_LNM_DU_TNOMINAL = 0x17,
  LNM_MSG_CONNECTED = 0xEE,
  // This key, the next one and the debug text are written in decimal among hexadecimal neighbours:
  // 432 is 0x1B0, 433 is 0x1B1 and 464 is 0x1D0.
  LNM_MSG_CAN_TEST_START = 432,
  LNM_MSG_CAN_TEST_SEQUENCE = 433,
  LNM_MSG_DEBUG_TEXT = 464,
  INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA = 0x1F000,
  INCAB_PGN_CAN_LNM_SEND_SWATH_DATA = 0x1F001,
  INCAB_PGN_CAN_LNM_SEND_TRANSITION_DATA = 0x1F002,
  // The numbering has gaps, 0x1F003 here and 0x1F006 further down, so the keys cannot be walked by
  // counting up.
  INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA = 0x1F004,
  INCAB_PGN_CAN_LNM_SEND_EVENT_CODE_DATA = 0x1F005,
  INCAB_PGN_CAN_LNM_SEND_TO_SECONDARY_LNM_DATA = 0x1F007,
  INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY = 0x1F008,
  INCAB_PGN_CAN_LNM_SEND_DETERMINED_STARTUP_PWM = 0x1F009,
  INCAB_PGN_CAN_LNM_SEND_HISTORY_DATA1 = 0x1F00A,
  INCAB_PGN_CAN_LNM_SEND_HISTORY_DATA2 = 0x1F00B,
  INCAB_PGN_CAN_LNM_SEND_ACCEL_AND_GYRO = 0x1FA00,
};

// Least data of the received messages.
inline constexpr std::size_t kLnmVersionBytes = 5;
inline constexpr std::size_t kLnmFeedbackBytes = 4;
// More than the 8 data bytes of one classic CAN frame, as are the swath, 50 Hz, event-code and
// history sizes; the version, feedback and start-up sizes are below that.
inline constexpr std::size_t kLnmControlMessageBytes = 48;
inline constexpr std::size_t kLnmSwathMessageBytes = 24;
inline constexpr std::size_t kLnm50HzMessageBytes = 48;
inline constexpr std::size_t kLnmEventCodeBytes = 10;
inline constexpr std::size_t kLnmStartupPwmBytes = 3;
inline constexpr std::size_t kLnmHistoryBytes = 58;

}  // namespace Comm
