// The row-bus command table.
#include "comm/periph/command_table.h"

#include <array>

namespace Comm {
namespace {

// Shorthand for the rows below. They must stand in id order, because the lookup uses the id as the
// index: row n describes the command whose enum value is n. The unnamed rows keep the places of
// ids 27 to 33, 41 to 49 and 52 to 59; removing one would shift the entries after it. Too few rows
// would still compile, and the missing ones at the end would get a null name, bucket 0 and
// time-out 0.
constexpr int kNone = kNoReplyBucket;

// Every command waits one second for its answer except the reset, which the
// bus gives up on after its first failed read.
constexpr std::array<PeriphCommandInfo, kPeriphCommandCount> kCommands = {{
    {"PERIPH_CMD_NO_COMMAND", kNone, 1},
    {"TK_CMD_GET_CALC_DATA", 1, 1},
    {"TK_CMD_GET_RUM_DATA", 1, 1},
    {"TK_CMD_GET_LIVE_SEED", 2, 1},
    {"TK_CMD_GET_SNAPSHOT", 1, 1},
    {"TK_CMD_TAKE_SNAPSHOT", kNone, 1},
    {"TK_CMD_TAKE_SNAPSHOT_1R", kNone, 1},
    {"TK_CMD_GET_NEW_SEED", 0, 1},
    {"PERIPH_CMD_RESET", kNone, 0},
    {"TK_CMD_SET_AVERAGING_WINDOW_SIZE", kNone, 1},
    {"TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD", kNone, 1},
    {"TK_CMD_GET_SYSTEM_CONFIG", 1, 1},
    {"PERIPH_CMD_SEND_FIRMWARE", 1, 1},
    {"TK_CMD_SEND_RUM_FIRMWARE", 1, 1},
    {"TK_CMD_SET_MP_THRESHOLDS", kNone, 1},
    {"TK_CMD_SET_ACTIVE_ROWS", kNone, 1},
    {"TK_CMD_LS_START", kNone, 1},
    {"TK_CMD_GET_VOLTAGE", kNone, 1},
    {"TK_CMD_SET_PRIMARY_POPULATION_SET_POINT", kNone, 1},
    {"TK_CMD_SET_OTHER_POPULATION_SET_POINT", kNone, 1},
    {"TK_CMD_SEND_ROW_TRANSITIONS", kNone, 1},
    {"TK_CMD_SET_ROW_ON_DELAY", kNone, 1},
    {"TK_CMD_SET_ROW_OFF_DELAY", kNone, 1},
    {"TK_CMD_REPORT_SEED_TRANSITIONS", 2, 1},
    {"TK_CMD_GET_SYSTEM_CONFIG2", kNone, 1},
    {"TK_CMD_SEND_GM_FIRMWARE", 1, 1},
    {"TK_CMD_GET_CALC_DATA2", 1, 1},
    {"", kNone, 1},  // 27
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},  // 30
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"KV_CMD_SEND_KV_DATA", kNone, 1},
    {"KV_CMD_GET_KV_DATA", 1, 1},
    {"KV_CMD_TEST_COMMAND", 0, 1},
    {"KV_CMD_GET_KV_LOG_DATA", 1, 1},
    {"KV_CMD_SET_KV_SERIAL_NUMBER", kNone, 1},
    {"KV_CMD_GET_KV_SERIAL_NUMBER", 2, 1},
    {"KV_CMD_SEND_KV_CLEAR_TIMER", kNone, 1},  // 40
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"SV_CMD_SEND_SV_DATA", kNone, 1},  // 50
    {"SV_CMD_GET_SV_DATA", 1, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"", kNone, 1},
    {"CX_CMD_GET_CX_DATA", 0, 1},  // 60
    {"CX_CMD_METER_MOTOR_COMMANDS", kNone, 1},
    {"CX_CMD_VACUUM_MOTOR_COMMANDS", kNone, 1},
    {"CX_CMD_TEST_COMMANDS", kNone, 1},
    {"CX_CMD_SET_REAL_TIME_CLOCK", kNone, 1},
}};

}  // namespace

// A non-null result means only that the id is in range, not that it names a command: id 27 gives
// an entry with an empty name, no bucket and one second. The pointer leads into the constant
// table, so it stays valid for the whole run and is not the caller's to free.
const PeriphCommandInfo* periph_command_info(int id) {
  // Both bounds are tested while id is still signed; cast first, -1 would become a huge index.
  if (id < 0 || id >= kPeriphCommandCount) return nullptr;
  return &kCommands[static_cast<std::size_t>(id)];
}

}  // namespace Comm
