// Reads a Lintrel module's configuration block by block (serial number,
// then blocks 1 to 6) and posts it whole to the data processing thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class ClockSource;

namespace ThreadComm {
struct DcSvConfigPacket;
}

namespace Comm {

class DcPoster;

class LnmGetConfig {
 public:
  LnmGetConfig(int lnm_index, DcPoster &poster, ClockSource &clock);
  ~LnmGetConfig();

  void start();
  std::optional<uint8_t> step();                  // the block to request with INCAB_PGN_CAN_LNM_GET_EEPROM (0x13)
  void receive(std::span<const uint8_t> answer);  // INCAB_PGN_CAN_LNM_SEND_EEPROM data
  void idle();                                    // back to state 0, dropping the packet
  int state() const { return state_; }

 private:
  int lnm_index_;
  DcPoster &poster_;
  ClockSource &clock_;
  int state_ = 0;
  std::unique_ptr<ThreadComm::DcSvConfigPacket> packet_;
  int64_t start_us_ = 0;
};

}  // namespace Comm
