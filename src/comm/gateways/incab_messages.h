// The message keys of the in-cab link (the id word's low 28 bits, group 0).
#pragma once

#include <cstdint>

namespace Comm {

enum InCabMessage : uint32_t {
  INCAB_PGN_422_RESET_INCAB = 0x1000000,
  INCAB_PGN_422_UPDATE_INCAB = 0x1000001,
  INCAB_PGN_SET_INCAB_GPS_VELOCITY = 0x2000001,
  INCAB_PGN_SET_INCAB_RADAR_SCALING = 0x2000002,
  INCAB_PGN_SEND_INCAB_DATA = 0x2000003,
  INCAB_PGN_SEND_POWERUP_STATUS = 0x2000004,
  INCAB_PGN_SET_POWERUP_STATE = 0x2000005,
  INCAB_PGN_SEND_CAN_STATS = 0x2000006,
  INCAB_PGN_SEND_EVENT_CODES = 0x2000007,
  INCAB_PGN_SET_HEX_SHAFT_MAPPING = 0x2000009,
  INCAB_PGN_SEND_NOMINAL_SPACING = 0x200000A,
  INCAB_PGN_SEND_SPECIAL_RSP_CODE = 0x20000FE,
  INCAB_PGN_GENERIC_DEBUG_MESSAGE = 0x20000FF,
  // Sent by the module, of no use to the display.
  INCAB_IGNORED_MESSAGE = 0x2000100,
};

// The key of an id word: sub << 24 | pgn.
constexpr uint32_t incab_message_key(uint32_t id) { return id & 0x0FFFFFFFu; }

}  // namespace Comm
