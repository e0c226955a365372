// One Lintrel module (LNM #1 to #4) on the module CAN bus, reached through
// the in-cab module. The record brings its module out of reset, has its
// firmware updated when it differs from the image, starts the application
// and then feeds it configuration, variable-rate/GPS and swath commands and
// a heartbeat, while it hands the module's reports to its Lintrel data
// record. It notices a silent module, an unexpected module reset and a
// module it cannot serve.
//
// States: POWERON --enable--> RESET --version--> WAIT_FOR_FIRMWARE (or
// UPDATE, back to RESET after the last block; or ERROR for LNM #3/#4);
// WAIT_FOR_FIRMWARE --control/swath/50 Hz data--> RUNNING. Above RESET a
// 10 s silence goes back to RESET with a popup.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "comm/periph/periph.h"
#include "config/change_set/config_ref.h"

class ClockSource;

namespace ThreadComm {
class LoggingFile;
class comm_in_can_test;
class comm_in_sv_events;
}  // namespace ThreadComm

namespace Comm {

class DcPoster;
class LintrelDataRecord;
class LnmFirmwareUpdate;
class LnmGetConfig;

enum LnmState : int {
  LNM_STATE_POWERON = 0,
  LNM_STATE_RESET,
  LNM_STATE_UPDATE,
  LNM_STATE_WAIT_FOR_FIRMWARE,
  LNM_STATE_RUNNING,
  LNM_STATE_ERROR,
};

// "LNM_STATE_RESET" ...; "<Bad>" outside the enumeration.
const char* lnm_state_name(int state);
// The statistics state a record in state reports.
int lnm_stats_state(int state);

struct PeriphLnmLinks {
  ClockSource& clock;
  DcPoster& poster;
  // Shows a translated message; null shows it through comm_ui_link().
  std::function<void(const std::string&)> popup;
  // The image the module's firmware is compared with and updated from.
  std::string firmware_path = "./firmware/lnm.hex";
};

class PeriphLnm final : public Periph {
 public:
  static constexpr int kModules = 4;
  static constexpr int kFirstAddress = 4;
  static constexpr int kBus = 2;
  static constexpr int64_t kResetPeriodUs = 1'000'000;
  static constexpr int64_t kJumpPeriodUs = 100'000;
  static constexpr int64_t kHeartbeatPeriodUs = 1'000'000;
  static constexpr int64_t kLostConnectionUs = 10'000'000;
  static constexpr int64_t kResetCountDelayUs = 120'000'000;
  static constexpr std::size_t kHistoryBytes = 58;
  static constexpr std::size_t kDebugTextMax = 63;

  // Record index (0 to 3) with its data record; loads the image version.
  PeriphLnm(int lnm_index, PeriphLnmLinks links, std::unique_ptr<LintrelDataRecord> data);
  ~PeriphLnm() override;

  // The next packet for the module written into packet; its length, or 0.
  int get_write_data(std::span<uint8_t> packet);
  // One InCab packet received from the module's address.
  void process(std::span<const uint8_t> packet);

  // Empties the queues and goes to POWERON, expecting a reset notification.
  void reset();
  // The driver's enable: a disabled record is reset first; then RESET.
  void enable(int on);
  void set_state(LnmState new_state);

  LnmState state() const { return state_; }
  bool enabled() const { return enabled_ != 0; }
  // True once after a state change.
  bool take_state_changed();

  // Appends a copy of an events command to the queue (driver: RUNNING only).
  void queue_events(const ThreadComm::comm_in_sv_events& command);
  // A new planter configuration: its blocks go out at the next RUNNING frames.
  void set_config(veltrin::config::ConfigRef config);
  void set_quick_start(int value) { quick_start_ = value; }
  void set_demo_flow(bool on) { demo_flow_ = on; }
  // Keeps the test command; its start message goes out next in RUNNING.
  void start_can_test(const ThreadComm::comm_in_can_test& command);
  // The writer of this module's Lintrel data log, null to stop.
  void set_history_log(ThreadComm::LoggingFile* writer);

  void append_status_entries(PeriphStats& stats) override;

  int unexpected_resets() const { return unexpected_resets_; }
  int logging() const { return logging_; }
  bool demo_flow() const { return demo_flow_; }
  int quick_start() const { return quick_start_; }
  std::size_t queued_events() const { return events_.size(); }
  LnmGetConfig& config_reader() { return *config_reader_; }
  LintrelDataRecord& data_record() { return *data_; }
  LnmFirmwareUpdate& firmware() { return *firmware_; }

 private:
  struct CanTest {
    int32_t burst_size = 0;
    int32_t value_a = 0;
    int32_t value_b = 0;
    bool start_pending = false;
    uint32_t last_received = 0;
    uint32_t next_sent = 0;
    int32_t sent_in_burst = 0;
  };
  using Packet = std::array<uint8_t, 74>;

  int64_t now() const;
  int64_t log_time() const;

  // periph_lnm_write.cpp
  int write_running(std::span<uint8_t> packet, int64_t now_us);
  int send(std::span<uint8_t> packet, uint32_t key, std::span<const uint8_t> data);
  int send_queued(std::span<uint8_t> packet);
  int send_can_test_start(std::span<uint8_t> packet);
  int send_can_test_sequence(std::span<uint8_t> packet);
  void queue_config_blocks();
  void queue_config_requests();
  void check_lost_connection(int64_t now_us);
  // Posts the update failure and waits for the module's application.
  void give_up_update();

  // periph_lnm_read.cpp
  void on_version(std::span<const uint8_t> data);
  void on_can_test_sequence(std::span<const uint8_t> data);
  void on_debug_text(std::span<const uint8_t> data);
  void on_module_data(uint32_t key, std::span<const uint8_t> data);
  void on_reset_notify();
  void on_history_part1(std::span<const uint8_t> data);
  void on_history_part2(std::span<const uint8_t> data);
  void on_firmware_feedback(std::span<const uint8_t> data);

  PeriphLnmLinks links_;
  LnmState state_ = LNM_STATE_POWERON;
  int enabled_ = 0;
  int64_t last_send_us_ = 0;
  int64_t last_receive_us_ = 0;
  int64_t creation_us_ = 0;
  int64_t last_heartbeat_us_ = 0;
  int64_t last_gps_fix_us_ = 0;
  bool send_config_ = false;
  bool config_received_ = false;
  veltrin::config::ConfigRef config_;
  std::deque<std::unique_ptr<ThreadComm::comm_in_sv_events>> events_;
  std::deque<Packet> send_queue_;
  std::unique_ptr<ThreadComm::comm_in_sv_events> pending_;
  std::unique_ptr<LnmGetConfig> config_reader_;
  std::unique_ptr<LintrelDataRecord> data_;
  std::unique_ptr<LnmFirmwareUpdate> firmware_;
  std::array<uint8_t, 5> detected_version_{};
  int logging_ = 0;
  std::array<uint8_t, kHistoryBytes> history_{};
  bool expecting_reset_ = false;
  int unexpected_resets_ = 0;
  ThreadComm::LoggingFile* history_log_ = nullptr;
  int quick_start_ = 0;
  bool demo_flow_ = false;
  bool state_changed_ = false;
  CanTest can_test_;
};

}  // namespace Comm
