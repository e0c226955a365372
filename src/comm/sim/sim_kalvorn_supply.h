// The control module's (CPM) Kalvorn lift commands as the simulated
// modules send them: no lift force commanded or applied, the steady
// hydraulic supply pressure of a healthy system and status 0 (the bar's
// Kalvorn lift is there, as the display expects of every Kalvorn planter).
#pragma once

#include <cstdint>

#include "comm/sim/sim_periph.h"

namespace Comm {

inline constexpr uint16_t kSimKalvornSupplyPsi = 2200;

// PGN 0xF2A2 with kSimKalvornSupplyPsi in bytes 4-5.
SimPacket sim_kalvorn_supply_report();

}  // namespace Comm
