// The gateway-side periph record of one Tessik Connector: connector 0 to 3
// (#1A, #1B, #2A, #2B). It reports the state of the connector's row-bus
// record and the statistics counters the connector sends about itself,
// both kept by the Tessik Connector driver in a TkConnectorView.
#pragma once

#include <array>
#include <cstdint>

#include "comm/periph/periph.h"
#include "comm/periph/rs485_periph.h"

namespace Comm {

struct TkConnectorView {
  // The connector's row-bus record; nullptr while the driver has none.
  rs485_periph* periph = nullptr;
  // The connector's own counters: tx, rx, wrong, crc1, crc2, crc3, over,
  // norep, timeout, retry, delay.
  std::array<uint16_t, 11> counters{};
};

class PeriphTessikConn : public Periph {
 public:
  static constexpr int kConnectorCount = 4;

  // connector 0 to 3 becomes the index; name, bus and side follow from it.
  explicit PeriphTessikConn(int connector);

  // The driver's view of this connector; the record does not own it.
  void set_view(const TkConnectorView* view) { view_ = view; }

  // Updates present from the row-bus record's active flag and, while a
  // record is free, appends one 25-byte RS-485 entry.
  void append_status_entries(PeriphStats& stats) override;

  // 0 for the A connector of a pair, 1 for the B connector.
  int side = 0;

 private:
  const TkConnectorView* view_ = nullptr;
};

}  // namespace Comm
