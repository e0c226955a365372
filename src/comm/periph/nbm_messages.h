// The message numbers of the gateway packets exchanged with the down-force
// module behind the in-cab module (group 1, sub 1). The reset, firmware and
// statistics messages are shared with the connectors (tk_messages.h).
#pragma once

#include <cstdint>

namespace Comm {

enum NbmMessage : uint16_t {
  INCAB_PGN_485_NBM_SET_PLANTER_SETUP = 0x80,
  INCAB_PGN_485_NBM_SEND_CTRL_DATA_1 = 0x81,
  INCAB_PGN_485_NBM_SEND_CTRL_DATA_2 = 0x82,
  INCAB_PGN_485_NBM_GET_LOG_DATA = 0x84,
  INCAB_PGN_485_NBM_SET_SERIAL_NUMBER = 0x85,
  INCAB_PGN_485_NBM_GET_SERIAL_NUMBER = 0x86,
  INCAB_PGN_485_NBM_SEND_CLEAR_TIMER = 0x87,
  INCAB_PGN_485_NBM_SEND_SPECIAL_RESP = 0x88,
};

// Id bits 24 to 31 of every packet handed to the module: group 1, sub 1.
inline constexpr uint32_t kNbmIdTopBits = 0x11;

}  // namespace Comm
