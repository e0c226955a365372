// The programmer of one module type and one image: the state machine that
// erases the listed modules, sends the image block by block, tells them
// the image's check value and resets them. Used only by FirmwareProgrammer.
//
// Every step starts with its step timer due at once: the step's messages go
// out, are resent after one and two periods, and on the fourth firing the
// step ends whatever the acknowledgements (erase and program steps then
// give up on the silent modules). A step ends early when every awaited
// module acknowledges. Leaving WAIT_FOR_LOCK takes the process-wide
// programming lock; entering COMPLETED gives it back.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>

#include "comm/firmware/firmware.h"
#include "comm/framing/incab_packet.h"
#include "comm/programmer/firmware_programmer.h"

namespace Comm {

// The acknowledged messages of the response packets, as 24-bit PGNs.
inline constexpr uint32_t kPgnBootloaderErase = 0x00E100;
inline constexpr uint32_t kPgnBootloaderProgram = 0x00E200;
inline constexpr uint32_t kPgnBootloaderStop = 0x00E300;
inline constexpr uint32_t kPgnLocalBusErase = 0x00B600;
inline constexpr uint32_t kPgnLocalBusProgram = 0x00B800;
inline constexpr uint32_t kPgnLocalBusStop = 0x00B900;

// Response status: done, in progress; anything else failed.
inline constexpr int kResponseDone = 0;
inline constexpr int kResponseInProgress = 2;

class FirmwareProgrammerImpl {
 public:
  using Packet = std::array<uint8_t, kIncabMaxPacketLength>;

  // The states; the values and names are logged.
  enum State : int32_t {
    STATE_WAIT_FOR_LOCK = 0,
    STATE_WAIT_FOR_START = 1,
    STATE_OPEN_FIRMWARE = 2,
    STATE_BEGIN_ERASE = 3,
    STATE_ERASE = 4,
    STATE_NEXT_BLOCK = 5,
    STATE_PROGRAM = 6,
    STATE_STOP = 7,
    STATE_RESET = 8,
    STATE_COMPLETED = 9,
  };
  static const char* state_name(int32_t state);

  FirmwareProgrammerImpl(bool local_bus, int device_type, std::shared_ptr<Firmware> image);
  ~FirmwareProgrammerImpl();
  FirmwareProgrammerImpl(const FirmwareProgrammerImpl&) = delete;
  FirmwareProgrammerImpl& operator=(const FirmwareProgrammerImpl&) = delete;

  void set_state(int32_t state, int64_t now_us);
  void advance(int64_t now_us);
  // Runs the machine once and writes the next queued packet into packet;
  // its length, or 0 when none is queued or it does not fit.
  int tick(std::span<uint8_t> packet, int64_t now_us);

  // Takes a module into the run; refused (and logged) while a run is under way.
  void add_device(int address, const FirmwareDevice& entry);
  // Marks address acknowledged; true when every awaited module has. An
  // address outside the run is ignored (false).
  bool device_acked(int address);
  void process_response(int address, uint32_t pgn, int status, int64_t now_us);

  void complete(int64_t now_us) { set_state(STATE_COMPLETED, now_us); }
  void restart(int64_t now_us);
  bool has_device(int address) const { return devices_.contains(address); }

  bool is_idle() const;
  int progress() const;
  void set_program_timeout(int64_t timeout_us) { program_timeout_us_ = timeout_us; }

  int32_t state() const { return state_; }
  int device_type() const { return device_type_; }
  const FirmwareVersion& version() const { return version_; }
  // The image has bytes to send and a version: only then may modules be taken.
  bool image_usable() const { return image_usable_; }

 private:
  // Fires when now reaches the deadline and then moves the deadline past
  // now by whole periods: a late caller gets one firing, not one per period.
  struct StepTimer {
    int64_t deadline_us = 0;
    int64_t period_us = 1'000'000;
    bool fired(int64_t now_us);
  };

  void start_step_timer(int32_t state, int64_t now_us);
  void enter_completed(int64_t now_us);
  // Every module without an acknowledgement becomes unresponsive; true
  // when at least one acknowledged.
  bool mark_unresponsive();
  void send_state_messages(int64_t now_us);
  void queue_message(int number, int destination, std::span<const uint8_t> data);
  void open_firmware(int64_t now_us);
  void read_next_block(int64_t now_us);
  void send_erase_keep_alive(int64_t now_us);
  uint32_t expected_response() const;

  int32_t state_ = STATE_COMPLETED;
  std::shared_ptr<Firmware> image_;
  std::unique_ptr<FirmwareReader> reader_;
  bool local_bus_;
  int device_type_;
  StepTimer step_timer_;
  int64_t keep_alive_deadline_us_ = 0;
  int send_count_ = 0;
  Packet block_packet_{};
  uint32_t block_address_ = 0;
  int64_t programming_start_us_ = 0;
  int64_t program_timeout_us_ = 100'000;
  std::map<int, FirmwareDevice> devices_;
  std::deque<Packet> send_queue_;
  FirmwareVersion version_;
  int32_t image_size_ = 0;
  bool image_usable_ = false;
  int32_t bytes_done_ = 0;
  int64_t erase_start_us_ = 0;
  bool holds_lock_ = false;
};

}  // namespace Comm
