// The link to the meter test stand's controller on the row bus: it resets
// the controller and reads its firmware version, has its firmware updated
// when the display carries another one, then asks for its status at every
// slot, forwards the status and the live seed lists to the data processing
// thread, and passes the operator's commands to the controller through a
// low-priority command queue. It tells the test stand's row-module driver
// whether the meter motor runs and hands it every test-stand command. Data
// communication thread only.
//
// States: RESET (reset command each slot) -> valid reset reply -> UPDATE
// when the image differs (firmware blocks each slot), else RUNNING (status
// request each slot, plus queued commands). UPDATE ends in RUNNING after
// the last block or the 51st failed block. A reset (start, communication
// reset, an unexpected reset notice, four give-ups of the bus in a row)
// returns to RESET.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "comm/firmware/cx_firmware_update.h"
#include "comm/periph/rs485_periph.h"
#include "platform/clock_source.h"
#include "thread_comm/queue_packet.h"

namespace Comm {

class CxStand;
class DcPoster;
class Rs485Registry;

enum CxState : int {
  CX_STATE_RESET = 0,
  CX_STATE_UPDATE,
  CX_STATE_RUNNING,
};

// The state's name as logged; "<Bad>" outside the three.
const char* cx_state_name(int state);

// Command id, then four parameter bytes.
using CxCommand = std::array<uint8_t, kRs485CommandSize>;

class CxLink final : public Rs485PeriphHooks {
 public:
  struct Services {
    ClockSource& clock;
    DcPoster& poster;
    // Told each time the link enters RUNNING; may be empty.
    std::function<void()> ready;
  };

  explicit CxLink(Services services);
  CxLink(const CxLink&) = delete;
  CxLink& operator=(const CxLink&) = delete;

  // Registers the record on channel 1; the first call also creates the
  // command queue and loads the firmware image. Then resets. Always true.
  bool cx_init(Rs485Registry& registry);
  // Back to RESET with the start-up frame length, a reset notice expected.
  void cx_reset();
  // A command of the COMM_IN_SUB_CX family; the stand driver gets it after.
  void cx_process_command(const ThreadComm::CommInPacket& command);
  // The test stand's row-module driver, or nullptr.
  void cx_set_stand_driver(CxStand* stand) { stand_ = stand; }
  // Where the firmware image is read from at the first cx_init.
  void set_image_path(std::string path) { update_.set_path(std::move(path)); }
  // The simulated controller that answers in simulation, or nullptr.
  void set_simulated_controller(Rs485SimModule* controller) { simulated_ = controller; }

  rs485_periph& periph() { return periph_; }
  int state() const { return periph_.state; }
  int unexpected_resets() const { return unexpected_resets_; }
  bool live_seed_on() const { return live_seed_on_; }
  // Commands waiting in the queue; 0 before the first cx_init.
  std::size_t queued_commands() const { return queue_ ? queue_->size() : 0; }
  int firmware_progress() const { return update_.progress(); }

  void on_response(rs485_periph& periph) override;
  bool get_request(rs485_periph& periph) override;
  void on_error(rs485_periph& periph, int reason) override;
  void fill_status(rs485_periph& periph, std::span<uint8_t> record) override;
  bool has_sim() const override { return simulated_ != nullptr; }
  int sim_read(rs485_periph& periph, std::span<uint8_t> buffer) override;
  void sim_write(rs485_periph& periph, std::span<const uint8_t> frame) override;

 private:
  friend struct CxLinkTestAccess;

  void cx_set_state(int state);
  int64_t log_time() { return s_.clock.wall_us(); }
  void firmware_request();
  void queued_requests();

  void special_code(int code);
  void reset_reply();
  void firmware_reply();
  void status_reply();
  void live_seed();

  Services s_;
  rs485_periph periph_;
  CxFirmwareUpdate update_;
  int error_run_ = 0;
  // Exists from the first init on.
  std::optional<std::deque<CxCommand>> queue_;
  bool live_seed_on_ = false;
  int unexpected_resets_ = 0;
  bool reset_expected_ = false;
  CxStand* stand_ = nullptr;
  Rs485SimModule* simulated_ = nullptr;
};

}  // namespace Comm
