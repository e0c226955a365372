// The adapter of the Connect gateway link: turns the packets of its
// framing source into InCab packets for the gateway bus, and the bus's
// InCab packets into Connect packets sent from address 0.
//
// The id word of a packet read: group 15, the source address, the message
// id's PDU format, as PDU specific the message id's own byte for a PDU2
// message and the destination address otherwise, data page (bit 26) from
// the message id and the CAN bus bit (27) from bit 0 of the bus byte. A
// packet written carries message id page * 65536 + format * 256 (+ PDU
// specific for PDU2), the PDU specific byte as destination and the
// priority of id bits 16-18.
#pragma once

#include <span>

#include "comm/sources/data_source.h"

namespace Comm {

class Connect2InCab final : public DataSource {
 public:
  // The framing source is not owned and must outlive the adapter.
  explicit Connect2InCab(DataSource& framing) : framing_(framing) {}

  // One InCab packet (its length) from the next Connect packet; the
  // framing source's failure (negative) as it is; 0 when there is none,
  // when buffer is not exactly 74 bytes, or when the packet's data count is
  // above 64 or runs past its length: such a packet is logged and dropped.
  int read(std::span<uint8_t> buffer) override;
  // Sends the packet as a Connect packet; the framing source's result, or
  // 0 when the packet is not whole.
  int write(std::span<const uint8_t> packet) override;
  bool get_handle(int& handle) override { return framing_.get_handle(handle); }

 private:
  DataSource& framing_;
};

}  // namespace Comm
