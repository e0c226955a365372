// Builders of the gateway links' packets and frames for the tests, through
// the code under test (the tests of that code check it against fixed bytes).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "comm/framing/byte_stuffing.h"
#include "comm/framing/dug_frame.h"
#include "comm/framing/incab_packet.h"

using WireBytes = std::vector<uint8_t>;

// A complete InCab packet.
inline WireBytes incab_packet(uint32_t id, const WireBytes& data) {
  WireBytes packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2));
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_incab_id(packet, id);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  Comm::complete_incab_packet(packet);
  return packet;
}

// The frame stuffed for the wire.
inline WireBytes stuffed(const WireBytes& frame) {
  WireBytes wire(Comm::stuffed_capacity(frame.size()));
  wire.resize(Comm::stuff_bytes(frame, wire));
  return wire;
}

// A complete DUG frame with the given length field (9 + data size unless
// told otherwise) and id bytes.
inline WireBytes dug_frame(const WireBytes& data, uint8_t source = 0x20, uint8_t specific = 0xB9, uint8_t format = 0xF2,
                       uint8_t flags = 0x2D) {
  WireBytes frame(9 + data.size());
  frame[1] = static_cast<uint8_t>(frame.size());
  frame[2] = static_cast<uint8_t>(frame.size() >> 8);
  frame[3] = source;
  frame[4] = specific;
  frame[5] = format;
  frame[6] = flags;
  std::copy(data.begin(), data.end(), frame.begin() + 7);
  Comm::complete_dug_frame(frame);
  return frame;
}

// A frame from the wire, unstuffed.
inline WireBytes unstuffed(const WireBytes& wire) {
  Comm::Unstuffer unstuffer;
  WireBytes frame;
  for (const uint8_t byte : wire) {
    uint8_t out = 0;
    if (unstuffer.take(byte, out)) frame.push_back(out);
  }
  return frame;
}

inline WireBytes joined(std::initializer_list<WireBytes> parts) {
  WireBytes all;
  for (const WireBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
