// One configuration message of a row module: its payload, the copy last
// sent, and whether it is due (changed, or asked for) and may be sent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/framing/incab_packet.h"

namespace Comm {

template <uint32_t Key, std::size_t N>
class SrmConfigSlot {
 public:
  static constexpr uint32_t kKey = Key;

  void set_pending() { pending_ = true; }
  void set_force() { force_ = true; }
  void enable() { enabled_ = true; }
  bool pending() const { return pending_; }
  bool forced() const { return force_; }

  // Writes the message when it is due: forced, or pending with a payload
  // other than the one last sent. Its length; 0 when nothing is due or the
  // packet cannot hold it (the slot then stays due).
  int send(std::span<uint8_t> packet) {
    if (!enabled_) return 0;
    if (!force_ && (!pending_ || payload == last_sent_)) {
      pending_ = false;
      return 0;
    }
    const int length = write_can_message(packet, Key, payload);
    if (length == 0) return 0;
    pending_ = false;
    force_ = false;
    last_sent_ = payload;
    return length;
  }

  std::array<uint8_t, N> payload{};

 private:
  std::array<uint8_t, N> last_sent_{};
  bool pending_ = false;
  bool force_ = false;
  bool enabled_ = false;
};

}  // namespace Comm
