// The display-unit gateway (DUG) driver, the gateway driver of the omap
// mode. It brings the DUG out of reset through its bootloader, lets its
// programmers update the DUG and the in-cab controller behind it (IC2),
// watches that the DUG keeps talking, turns the DUG's reports into packets
// for the data processing and planter control threads, and sends the DUG
// the radar scaling, GPS velocity, hex-shaft mapping and backlight that
// other threads command. Data communication thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "comm/drivers/driver.h"
#include "comm/firmware/firmware.h"
#include "comm/gateways/gateway_programmer.h"
#include "comm/gateways/manufacturing_test.h"
#include "comm/periph/periph.h"
#include "event/event_subscription.h"

class ClockSource;

namespace Comm {

class DcPoster;

// The DUG's own image and the IC2's image as the DUG carries it.
inline constexpr FirmwareDescriptor kDugImage = {"./firmware/dug.hex", kFirmwareKindC2000, 0x320002, 0x33BFFF,
                                                 0x11, 0x15, 0x19, 0, 0, 0};
inline constexpr FirmwareDescriptor kDugIc2Image = {"./firmware/ic2.hex", kFirmwareKindDsPic33, 0x4000, 0x15800,
                                                    0xD1F8, 0xD1FA, 0xD1FB, 0xD1FD, 0xD1FE, 0xD1FF};
inline constexpr int kDugDeviceType = 208;
inline constexpr int kIc2DeviceType = 112;

struct DugProgrammers {
  // Bootloader dialect, the DUG itself.
  std::unique_ptr<GatewayProgrammer> dug;
  // Local-bus dialect, the IC2 behind the DUG.
  std::unique_ptr<GatewayProgrammer> ic2;
};

// The two programmers over the DUG's images.
inline DugProgrammers make_dug_programmers() {
  return {std::make_unique<FirmwareGatewayProgrammer>(false, kDugDeviceType, kDugImage),
          std::make_unique<FirmwareGatewayProgrammer>(true, kIc2DeviceType, kDugIc2Image)};
}

enum DugState {
  DUG_STATE_OFF = 0,
  DUG_STATE_RESET,
  DUG_STATE_FIRMWARE_UPDATE,
  DUG_STATE_LOST_RESET,
  DUG_STATE_LOST_FIRMWARE_UPDATE,
  DUG_STATE_BOOTING,
  DUG_STATE_RUNNING,
  DUG_STATE_COUNT
};

// "DUG_STATE_OFF" ...; "<Bad>" for any other value.
const char* dug_state_name(int state);

class Dug final : public Driver, public Periph {
 public:
  static constexpr int kAddress = 13;
  static constexpr int kLostNotificationCode = 14;
  static constexpr int64_t kReadyAfterUs = 400'000;
  static constexpr int64_t kLostAfterUs = 5'000'000;
  static constexpr int64_t kResetRequestPeriodUs = 1'000'000;

  // The clock and poster must outlive the driver. mfg_runner may be null:
  // the manufacturing test then runs no program.
  Dug(ClockSource& clock, DcPoster& poster, DugProgrammers programmers, CommandRunner* mfg_runner);
  ~Dug() override;

  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupCan; }
  int id_sub() const override { return -1; }
  // RUNNING for more than 0.4 s.
  bool is_ready() const override;
  // In-cab sub-commands 0 (radar calibration), 1 (GPS), 2 (hex shaft), 4 (backlight).
  void handle_command(ThreadComm::CommInPacket& command) override;
  int first_address() const override { return kAddress; }
  int last_address() const override { return kAddress; }

  // The DUG's basic record, then the IC2's.
  void append_status_entries(PeriphStats& stats) override;

  DugState state() const { return state_; }
  int status() const { return status_; }
  int dug_restarts() const { return dug_restarts_; }
  int ic2_restarts() const { return ic2_restarts_; }

 private:
  void change_state(DugState next, int64_t now_us);
  void handle_packet(std::span<const uint8_t> packet, int64_t now_us);
  void handle_running_packet(uint32_t key, std::span<const uint8_t> packet, int64_t now_us);
  void handle_identify(std::span<const uint8_t> data);
  void handle_request(std::span<const uint8_t> data);
  void handle_dug_data(std::span<const uint8_t> data, int64_t now_us);
  void handle_can_stats(std::span<const uint8_t> data);
  void handle_event_codes(std::span<const uint8_t> data);
  void handle_echo(std::span<const uint8_t> data);
  void handle_clm_stats(std::span<const uint8_t> data);
  void handle_status(std::span<const uint8_t> data);
  void check_lost(int64_t now_us);
  // The first packet of the send list, or 0.
  int build_next(std::span<uint8_t> packet, int64_t now_us);
  void post(std::span<const uint8_t> body);
  int64_t log_time() const;

  ClockSource& clock_;
  DcPoster& poster_;
  DugProgrammers programmers_;
  ManufacturingTest mfg_;
  veltrin::event::EventSubscription events_;

  DugState state_ = DUG_STATE_RESET;
  int status_ = 1;
  bool enabled_ = false;
  int64_t running_since_us_ = 0;
  int64_t last_data_us_ = 0;
  int64_t last_valid_data_us_ = 0;
  int64_t last_reset_request_us_ = 0;
  int dug_restarts_ = 0;
  int ic2_restarts_ = 0;

  float radar_pulses_ = 75.0f;
  float radar_speed_ = 1.0f;
  bool radar_valid_ = false;
  bool send_radar_ = false;
  float gps_speed_mph_ = 0;
  uint8_t gps_flag0_ = 0;
  uint8_t gps_flag1_ = 0;
  bool send_gps_ = false;
  std::array<uint8_t, 3> hex_shaft_{};
  bool send_hex_shaft_ = false;
  uint8_t backlight_mode_ = 0;
  uint16_t backlight_value_ = 0;
  uint16_t backlight_level_ = 0;
  bool backlight_configured_ = false;
  bool send_backlight_ = false;
  bool send_versions_ = false;
  uint64_t echo_expected_ = 0;
  uint64_t echo_errors_ = 0;
  uint64_t echo_counter_ = 0;
  int64_t last_echo_us_ = 0;
  uint8_t event_code_ = 0;
};

}  // namespace Comm
