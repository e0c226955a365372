// The driver of the Connect gateway, the gateway module of the option
// connect. It brings the Connect out of reset (a device reset once a second
// until its bootloader identifies itself), watches that it keeps sending
// its radar and switch data, turns that data into packets for the data
// processing and planter control threads, answers its requests for the
// radar scaling, the GPS velocity and the firmware versions, and lets the
// firmware programmer update the Connect and the in-cab controller behind
// it. The Connect's packets are known by their source address 13 alone.
#pragma once

#include <cstdint>
#include <span>

#include "comm/drivers/driver.h"
#include "comm/periph/periph.h"
#include "comm/programmer/firmware_programmer.h"
#include "comm/programmer/one_second_timer.h"
#include "platform/clock_source.h"

namespace Comm {

class DcPoster;

class Connect final : public Driver, public Periph {
 public:
  enum State : int {
    CONNECT_STATE_OFF = 0,
    CONNECT_STATE_RESET,
    CONNECT_STATE_LOST_RESET,
    CONNECT_STATE_BOOTING,
    CONNECT_STATE_RUNNING,
  };

  static constexpr int kAddress = 13;

  // Loads the Connect, Connect recovery and in-cab controller images.
  Connect(ClockSource& clock, DcPoster& poster);

  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupCan; }
  int id_sub() const override { return -1; }
  // True once running for more than 0.4 s.
  bool is_ready() const override;
  void handle_command(ThreadComm::CommInPacket& command) override;
  int first_address() const override { return kAddress; }
  int last_address() const override { return kAddress; }

  // The Connect's and the in-cab controller's basic records.
  void append_status_entries(PeriphStats& stats) override;

  State state() const { return state_; }
  // 1 reset, 2 lost or switch data stale, 4 running with fresh switch data.
  int status() const { return status_; }
  // Losses and unexpected restarts since the last reset.
  int lost_count() const { return lost_count_; }

 private:
  void change_state(State to, int64_t now_us);
  void handle_packet(uint32_t key, std::span<const uint8_t> packet, std::span<const uint8_t> data, int64_t now_us);
  void handle_request(std::span<const uint8_t> data);
  void handle_data(std::span<const uint8_t> data, int64_t now_us);
  void log_can_stats(std::span<const uint8_t> data) const;
  void log_debug_message(std::span<const uint8_t> data) const;
  // Builds the next packet into out; its length, 0 for none.
  int build_next(std::span<uint8_t> out, int64_t now_us);

  ClockSource& clock_;
  DcPoster& poster_;
  FirmwareProgrammer programmer_;
  State state_ = CONNECT_STATE_RESET;
  int status_ = 1;
  bool enabled_ = false;
  OneSecondTimer reset_timer_;
  int64_t running_since_us_ = 0;
  int64_t last_data_us_ = 0;
  int64_t last_valid_data_us_ = 0;
  int lost_count_ = 0;
  int ic2_restart_count_ = 0;
  float radar_pulses_ = 75.0f;
  float radar_speed_ = 1.0f;
  bool radar_valid_ = false;
  bool radar_send_ = false;
  float gps_speed_mph_ = 0.0f;
  uint8_t gps_flag_ = 0;
  bool gps_send_ = false;
  bool versions_requested_ = false;
};

}  // namespace Comm
