// The LiveSeed peripheral: an RS-485 module on bus 0 that reports the seed
// events of up to 16 rows. Discovery registers it (with enable_all_live_seed),
// the Tessik Connector driver enables and disables it, and each of its
// answers becomes a DC_PACKET_TYPE_LS_LIVE_SEED packet. Data communication
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/periph/rs485_periph.h"
#include "packets/dc_live_seed_packets.h"

namespace Comm {

class DcPoster;
class Rs485Registry;

// Where the answer lies in the response frame: the 16 per-row byte lengths
// in the header, and the entries as the second data block.
inline constexpr std::size_t kLsRowLengthsOffset = 3;
inline constexpr std::size_t kLsData2LengthOffset = 22;
inline constexpr std::size_t kLsEntriesOffset = kRs485ResponseHeaderSize;

// The packet of a response frame (any bytes): each row's entry count is its
// byte length / 4, cut so that all counts together never ask for more
// entries than the second data block holds (at most 36); entries beyond
// those held are 0.
ThreadComm::DcLsLiveSeedPacket make_ls_live_seed_packet(std::span<const uint8_t> response, int64_t time_us);

class LiveSeedPeriph final : public Rs485PeriphHooks {
 public:
  static constexpr int kAddress = 3;
  static constexpr int kChannel = 0;
  static constexpr std::array<int, 6> kSlots = {5, 8, 14, 17, 20, 23};

  explicit LiveSeedPeriph(DcPoster& poster);

  // Registers the periph in its slots with the frame length frame_len_ms;
  // the first time only it logs that the module is initialised. Always true.
  bool ls_init(Rs485Registry& registry);
  // Polls it from now on, at first with the frame length init_frame_len_ms.
  void ls_enable();
  void ls_disable();

  // Posts the live-seed packet of the answer (dumped with d_ls).
  void on_response(rs485_periph& periph) override;
  // Asks with the default command; always a request.
  bool get_request(rs485_periph& periph) override;
  // A time-out is logged and counted, and the periph stays active.
  void on_error(rs485_periph& periph, int reason) override;
  // Running on bus 0, no progress, count 0.
  void fill_status(rs485_periph& periph, std::span<uint8_t> record) override;

  rs485_periph& periph() { return periph_; }
  int timeout_count() const { return timeout_count_; }

 private:
  DcPoster& poster_;
  rs485_periph periph_;
  bool initialised_ = false;
  int timeout_count_ = 0;
};

}  // namespace Comm
