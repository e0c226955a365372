// The driver of the planter's control module (CPM) at J1939 address 128:
// weight management, the planter-wide Kalvorn supply, vacuum and blower
// pressure control. It asks the module to reset until its bootloader
// identifies itself, lets the firmware programmer bring it to the carried
// image, boots it and then watches its status message: silent for 5 s, the
// module counts as lost and the reset requests begin again. Its reports go
// to the data processing thread, three force events to the event bus and
// its marks to the planter-feature table; its configuration messages come
// from a CpmConfigSource. Everything runs on the data communication thread.
//
// States: RESET (reset requests each second; OFF after 10 s without an
// answer) -> FIRMWARE_UPDATE (identify received) -> RUNNING (programmer
// done, boot sent) -> LOST_RESET (5 s silent) -> LOST_FIRMWARE_UPDATE
// (identify received) -> RUNNING. An identify in OFF or RUNNING is an
// unexpected reset and leads to LOST_FIRMWARE_UPDATE.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "comm/drivers/driver.h"
#include "comm/periodic_timer.h"
#include "comm/periph/periph.h"
#include "comm/programmer/firmware_programmer.h"

class ClockSource;

namespace Comm {

class CpmConfigSource;
class DcPoster;
class PlanterFeatureStatus;

enum CpmState : int {
  CPM_STATE_OFF = 0,
  CPM_STATE_RESET,
  CPM_STATE_FIRMWARE_UPDATE,
  CPM_STATE_LOST_RESET,
  CPM_STATE_LOST_FIRMWARE_UPDATE,
  CPM_STATE_RUNNING,
};

// "CPM_STATE_OFF" ...; "<Bad>" outside the enumeration.
const char* cpm_state_name(int state);

inline constexpr int kCpmAddress = 128;
// The module type the control module's bootloader names in its identify,
// which selects its programmer.
inline constexpr int kCpmDeviceType = 0x21;

class Cpm final : public Driver, public Periph {
 public:
  // What the driver shares with the data communication thread; all outlive it.
  struct Links {
    ClockSource& clock;
    DcPoster& poster;
    PlanterFeatureStatus& features;
    CpmConfigSource& config;
  };

  // Leaves the driver disabled, in RESET.
  explicit Cpm(const Links& links);
  ~Cpm() override;

  // Driver.
  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return state_ == CPM_STATE_RUNNING; }
  // COMM_IN_SUB_CPM goes to the configuration source; other types are ignored.
  void handle_command(ThreadComm::CommInPacket& command) override;
  int first_address() const override { return kCpmAddress; }
  int last_address() const override { return kCpmAddress; }
  void register_filters(BusRs422& gateway_bus) override;

  // Periph: one basic record while the list has room.
  void append_status_entries(PeriphStats& stats) override;

  CpmState state() const { return state_; }
  bool enabled() const { return enabled_; }
  // Losses and unexpected restarts since the last reset.
  int lost_count() const { return lost_count_; }

 private:
  // One received message the driver handles by its key.
  struct Received {
    int64_t time_us;
    int source;
    std::span<const uint8_t> packet;
    std::span<const uint8_t> data;
  };
  using Handler = void (Cpm::*)(const Received&);
  // A null handler ignores the message.
  struct MessageRule {
    uint32_t key;
    std::size_t min_length;
    Handler handler;
  };

  void set_state(CpmState new_state, int64_t now_us);
  bool updating() const { return state_ == CPM_STATE_FIRMWARE_UPDATE || state_ == CPM_STATE_LOST_FIRMWARE_UPDATE; }
  bool resetting() const { return state_ == CPM_STATE_RESET || state_ == CPM_STATE_LOST_RESET; }

  // Transmit schedule (cpm_write.cpp).
  int next_message(int64_t now_us, std::span<uint8_t> out);
  void check_reset_timeout(int64_t now_us);
  void check_disappeared(int64_t now_us);

  // Receive dispatch (cpm_read.cpp).
  void dispatch(int64_t now_us, std::span<const uint8_t> packet);
  static const MessageRule* rule_for(uint32_t key);
  // True, with the time noted, when more than min_gap_us passed since the last forward.
  static bool forward_due(std::optional<int64_t>& last_us, int64_t now_us, int64_t min_gap_us);
  void on_true_speed(const Received& message);
  void on_accels(const Received& message);
  void on_lift_commands(const Received& message);
  void on_status(const Received& message);
  void on_cnh_status(const Received& message);
  void on_wheel_weights(const Received& message);
  void on_applied_force(const Received& message);
  void on_vac_ccs_status(const Received& message);
  void on_pcs_status(const Received& message);
  void on_identify(const Received& message);
  void on_request(const Received& message);

  static const MessageRule kMessageRules[];

  ClockSource& clock_;
  DcPoster& poster_;
  PlanterFeatureStatus& features_;
  CpmConfigSource& config_;

  bool enabled_ = false;
  CpmState state_ = CPM_STATE_RESET;
  int lost_count_ = 0;
  int64_t reset_time_us_ = 0;
  int64_t last_heard_us_ = 0;
  PeriodicTimer keep_alive_;
  PeriodicTimer reset_request_;
  // Never forwarded yet: the first one always goes.
  std::optional<int64_t> last_true_speed_us_;
  std::optional<int64_t> last_accels_us_;
  std::optional<int64_t> last_cnh_status_us_;
  FirmwareProgrammer programmer_;
};

}  // namespace Comm
