// The framing source of the Connect gateway link: reads one packet in at
// most two steps (the 2-byte header word, then the rest of the length it
// announces), never reading past the packet, and sends packets unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/framing/connect_packet.h"
#include "comm/sources/data_source.h"

namespace Comm {

class ConnectDataSource final : public DataSource {
 public:
  // The inner source is not owned and must outlive this one.
  explicit ConnectDataSource(DataSource& inner) : inner_(inner) {}

  // One packet; 0 while it is incomplete; -1 when buffer is not exactly 76
  // bytes, when the inner source failed, or when the header word is bad
  // (its bytes are dropped and the next read starts a new packet).
  int read(std::span<uint8_t> buffer) override;
  // Sends the packet as it is; returns what the inner source returns.
  int write(std::span<const uint8_t> packet) override;
  bool get_baud_rate(int& bits_per_second) override { return inner_.get_baud_rate(bits_per_second); }

 private:
  // Reads up to wanted held bytes; false when the inner source failed.
  bool fill_to(std::size_t wanted);

  DataSource& inner_;
  std::array<uint8_t, kConnectMaxPacketLength> packet_{};
  std::size_t held_ = 0;
};

}  // namespace Comm
