// The adapter of the display-unit gateway link: turns the DUG frames of its
// framing source into InCab packets for the gateway bus, and the bus's
// InCab packets into DUG frames sent as the display (source address 3).
//
// The id word of a packet read: group 15, pgn from the PDU format and PDU
// specific bytes, the source address, data page (bit 26) from flags bit 0
// and the CAN bus bit (27) from flags bit 5; priority and the upper bus bits
// are not carried. A frame written takes its priority from id bits 16-18.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/sources/data_source.h"

namespace Comm {

// The DUG frame's own bytes around its data: 7 header bytes and the CRC.
inline constexpr std::size_t kDugFrameOverhead = 9;
// The display's source address on the DUG link.
inline constexpr uint8_t kDugDisplayAddress = 3;

class Dug2InCab final : public DataSource {
 public:
  // The framing source is not owned and must outlive the adapter.
  explicit Dug2InCab(DataSource& framing) : framing_(framing) {}

  // One InCab packet (its length) from the next frame; 0 when there is
  // none, when buffer is smaller than the largest packet (74 bytes) or when
  // the frame's length field is shorter than its header and CRC: such a
  // frame is logged and dropped.
  int read(std::span<uint8_t> buffer) override;
  // Sends the packet as a DUG frame; the frame length, or 0 when the
  // packet is not whole or the framing source refused the frame.
  int write(std::span<const uint8_t> packet) override;
  bool get_handle(int& handle) override { return framing_.get_handle(handle); }

 private:
  DataSource& framing_;
};

}  // namespace Comm
