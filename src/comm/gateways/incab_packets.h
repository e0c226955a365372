// How the in-cab driver lays out what it sends: an InCab packet with its
// length byte, id word and data (the framing adds the start byte and the
// CRCs), and the byte view of the packets it posts.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

namespace Comm {

// Writes an InCab packet of data with the id word; its length, or 0 with
// nothing written when it does not fit in out or the data is over 64 bytes.
int put_incab_message(std::span<uint8_t> out, uint32_t id, std::span<const uint8_t> data);

// The bytes of a plain packet record, to post.
template <typename Packet>
  requires std::is_trivially_copyable_v<Packet>
std::span<const uint8_t> packet_body_bytes(const Packet& packet) {
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

}  // namespace Comm
