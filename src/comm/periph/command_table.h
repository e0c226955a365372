// The row-bus command table: for each command id its name, the reply
// bucket its answer lands in (-1 none) and its time-out in seconds. A
// command is five bytes: the id, then four parameter bytes.
#pragma once

#include <cstdint>

namespace Comm {

enum PeriphCommand : uint8_t {
  PERIPH_CMD_NO_COMMAND = 0,
  TK_CMD_GET_CALC_DATA = 1,
  TK_CMD_GET_RUM_DATA = 2,
  TK_CMD_GET_LIVE_SEED = 3,
  TK_CMD_GET_SNAPSHOT = 4,
  TK_CMD_TAKE_SNAPSHOT = 5,
  TK_CMD_TAKE_SNAPSHOT_1R = 6,
  TK_CMD_GET_NEW_SEED = 7,
  PERIPH_CMD_RESET = 8,
  TK_CMD_SET_AVERAGING_WINDOW_SIZE = 9,
  TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD = 10,
  TK_CMD_GET_SYSTEM_CONFIG = 11,
  PERIPH_CMD_SEND_FIRMWARE = 12,
  TK_CMD_SEND_RUM_FIRMWARE = 13,
  TK_CMD_SET_MP_THRESHOLDS = 14,
  TK_CMD_SET_ACTIVE_ROWS = 15,
  TK_CMD_LS_START = 16,
  TK_CMD_GET_VOLTAGE = 17,
  TK_CMD_SET_PRIMARY_POPULATION_SET_POINT = 18,
  TK_CMD_SET_OTHER_POPULATION_SET_POINT = 19,
  TK_CMD_SEND_ROW_TRANSITIONS = 20,
  TK_CMD_SET_ROW_ON_DELAY = 21,
  TK_CMD_SET_ROW_OFF_DELAY = 22,
  TK_CMD_REPORT_SEED_TRANSITIONS = 23,
  TK_CMD_GET_SYSTEM_CONFIG2 = 24,
  TK_CMD_SEND_GM_FIRMWARE = 25,
  TK_CMD_GET_CALC_DATA2 = 26,
  // The down-force module's: its configuration block (whose first byte is
  // this id again) and its data poll.
  KV_CMD_SEND_KV_DATA = 34,
  KV_CMD_GET_KV_DATA = 35,
  KV_CMD_TEST_COMMAND = 36,
  KV_CMD_GET_KV_LOG_DATA = 37,
  KV_CMD_SET_KV_SERIAL_NUMBER = 38,
  KV_CMD_GET_KV_SERIAL_NUMBER = 39,
  KV_CMD_SEND_KV_CLEAR_TIMER = 40,
  SV_CMD_SEND_SV_DATA = 50,
  SV_CMD_GET_SV_DATA = 51,
  CX_CMD_GET_CX_DATA = 60,
  CX_CMD_METER_MOTOR_COMMANDS = 61,
  CX_CMD_VACUUM_MOTOR_COMMANDS = 62,
  CX_CMD_TEST_COMMANDS = 63,
  CX_CMD_SET_REAL_TIME_CLOCK = 64,
};

// Ids 0 to 64 are known; 65 and above are refused.
inline constexpr int kPeriphCommandCount = 65;
inline constexpr int kNoReplyBucket = -1;

struct PeriphCommandInfo {
  // "" for the ids without a name.
  const char* name;
  int reply_bucket;
  int timeout_s;
};

// The entry of id; nullptr outside 0 to 64.
const PeriphCommandInfo* periph_command_info(int id);

}  // namespace Comm
