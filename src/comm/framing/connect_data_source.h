// The framing source of the Connect gateway link: reads one packet in at
// most two steps (the 2-byte header word, then the rest of the length it
// announces), never reading past the packet, and sends packets unchanged.
//
// The link has no start byte: after a bad header word the source drops one
// byte at a time, reading the next, until the two bytes held make a
// plausible header word (version 1, length 12 to 76). The bytes dropped
// are logged once the hunt ends and counted for the link's description.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "comm/framing/connect_packet.h"
#include "comm/sources/data_source.h"

namespace Comm {

class ConnectDataSource final : public DataSource {
 public:
  // The inner source is not owned and must outlive this one.
  explicit ConnectDataSource(DataSource& inner) : inner_(inner) {}

  // One packet; 0 while it is incomplete; -1 when buffer is not exactly 76
  // bytes, when the inner source failed, or when a bad header word starts
  // a hunt for the next plausible one (each read hunts through at most 76
  // bytes).
  int read(std::span<uint8_t> buffer) override;
  // Sends the packet as it is; returns what the inner source returns.
  int write(std::span<const uint8_t> packet) override;
  bool get_baud_rate(int& bits_per_second) override { return inner_.get_baud_rate(bits_per_second); }
  // "Connect link: N bytes dropped", all bytes dropped since construction.
  std::string describe() const override;

 private:
  // Reads up to wanted held bytes; false when the inner source failed.
  bool fill_to(std::size_t wanted);
  uint16_t header_word() const { return static_cast<uint16_t>(packet_[0] | (packet_[1] << 8)); }
  // Logs why the held header word is bad; at the start of a hunt only.
  void log_bad_header_word() const;
  // Drops held bytes one at a time until a plausible header word is held,
  // the inner source has no more, or 76 bytes were dropped.
  void hunt();
  // Logs the bytes a hunt dropped once a plausible header word is held.
  void end_hunt();

  DataSource& inner_;
  std::array<uint8_t, kConnectMaxPacketLength> packet_{};
  std::size_t held_ = 0;
  std::size_t hunt_dropped_ = 0;
  uint64_t dropped_ = 0;
};

}  // namespace Comm
