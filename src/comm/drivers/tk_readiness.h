// What the Tessik Connector driver tells the communication readiness: that
// no connector answered at all, or what the connectors found.
#pragma once

#include <array>
#include <cstdint>

namespace Comm {

// Per connector a status byte, then per connector its hardware version,
// then per connector and channel the channel's planter row or sensor byte.
inline constexpr int kTkReadyInfoSize = 72;
inline constexpr int kTkReadyRows = 54;

using TkReadyInfo = std::array<uint8_t, kTkReadyInfoSize>;
// Per planter row the sensor code of the channel serving it.
using TkReadyRows = std::array<uint8_t, kTkReadyRows>;

class TkReadiness {
 public:
  virtual ~TkReadiness() = default;
  virtual void tk_all_timeout() = 0;
  // reset: the report follows a reset of the connectors; handed_over: the
  // row map has been handed to the gateway.
  virtual void tk_ready(const TkReadyInfo& info, const TkReadyRows& rows, bool reset, bool handed_over) = 0;
};

}  // namespace Comm
