// The in-cab module driver, the gateway driver of the in-cab link. It
// resets the module and learns its firmware version, brings the firmware
// up to date through InCabFirmwareUpdate, keeps the module told the
// power-up state of its six ports, sends it the radar scaling, GPS speed
// and hex-shaft mapping, and turns its reports into packets for the data
// processing and planter control threads.
//
// States: RESET asks the module to reset every 100 ms until it answers
// with its version; then UPDATE while an update runs (back to RESET when
// done), or WAIT_FOR_FIRMWARE until the first report makes it RUNNING.
// RUNNING without a power-up status for 5 s becomes LOST_RESET, which the
// next radar report (or reset answer) ends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "comm/drivers/driver.h"
#include "comm/gateways/incab_firmware_update.h"
#include "comm/periph/periph.h"
#include "platform/clock_source.h"

namespace Comm {

class DcPoster;

enum InCabState : int {
  INCAB_STATE_POWERON = 0,
  INCAB_STATE_RESET,
  INCAB_STATE_UPDATE,
  INCAB_STATE_WAIT_FOR_FIRMWARE,
  INCAB_STATE_LOST_RESET,
  INCAB_STATE_RUNNING,
};

// "INCAB_STATE_POWERON" ...; "<Bad>" outside 0 to 5.
const char* incab_state_name(int state);

inline constexpr char kInCabImageFile[] = "./firmware/incab.hex";
inline constexpr int kInCabImageSize = 0x40000;
// The module's ports: four connectors, the down-force module, live seed.
inline constexpr int kInCabPorts = 6;
// The failure code of a failed in-cab update.
inline constexpr int kInCabUpdateFailureCode = 6;

class InCab final : public Driver, public Periph {
 public:
  // Whether the readiness tracker has reported the link ready.
  using LinkReady = std::function<bool()>;

  // Loads kInCabImageFile; starts in RESET, disabled.
  InCab(ClockSource& clock, DcPoster& poster, LinkReady link_ready);

  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupGateway; }
  int id_sub() const override { return -1; }
  // RUNNING for more than 0.4 s.
  bool is_ready() const override;
  void handle_command(ThreadComm::CommInPacket& command) override;

  void append_status_entries(PeriphStats& stats) override;

  // The pair the module is to hold for port 0 to 5; other ports are ignored.
  void set_powerup_state(int port, uint8_t first, uint8_t second);

  InCabState state() const { return state_; }

 private:
  using PortPairs = std::array<uint8_t, 2 * kInCabPorts>;

  void set_state(InCabState next);

  // Read side, one per message.
  void on_reset_answer(std::span<const uint8_t> data);
  void on_update_answer(std::span<const uint8_t> data);
  void on_incab_data(std::span<const uint8_t> data);
  void on_powerup_status(std::span<const uint8_t> data);
  void on_can_stats(std::span<const uint8_t> data);
  void on_event_codes(std::span<const uint8_t> data);
  void on_nominal_spacing(std::span<const uint8_t> data);
  void on_special_response(std::span<const uint8_t> data);
  void on_unexpected_reset();

  // Write side: each returns the packet's length, or 0 with nothing written.
  int next_update_packet(std::span<uint8_t> packet);
  int next_running_packet(std::span<uint8_t> packet);
  int powerup_state_packet(std::span<uint8_t> packet);

  void start_update();
  void abandon_update();

  ClockSource& clock_;
  DcPoster& poster_;
  LinkReady link_ready_;
  int64_t created_us_;

  InCabState state_ = INCAB_STATE_RESET;
  bool enabled_ = false;
  ImageVersion detected_;
  PortPairs powerup_wanted_{};
  PortPairs powerup_reported_{};

  float radar_pulses_ = 75.0f;
  float radar_speed_ = 1.0f;
  bool send_radar_ = false;
  float gps_speed_mph_ = 0;
  uint8_t gps_flag0_ = 0;
  uint8_t gps_flag1_ = 0;
  bool send_gps_ = false;
  std::array<uint8_t, 3> hex_shaft_{};
  bool send_hex_shaft_ = false;

  uint8_t event_code_ = 0;
  bool reset_requested_ = false;
  int unexpected_resets_ = 0;
  std::array<uint8_t, 7> can_stats_bus_a_{};

  int64_t running_since_us_ = 0;
  int64_t last_sent_us_ = 0;
  int64_t last_reset_ask_us_ = 0;
  int64_t last_powerup_state_us_ = 0;
  int64_t last_powerup_status_us_ = 0;
  int64_t last_spacing_us_ = 0;

  InCabFirmwareUpdate update_;
};

}  // namespace Comm
