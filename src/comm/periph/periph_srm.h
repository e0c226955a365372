// One row module on the row bus: brings it out of reset into its
// application, follows its firmware update, asks it what it found on its
// row, notices when it disappears, stages its motor commands, runs the CAN
// test and reports its status entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/drivers/srm_config_collector.h"
#include "comm/periodic_timer.h"
#include "comm/periph/periph.h"
#include "comm/periph/srm_config_slot.h"
#include "comm/periph/srm_planter_setup.h"

namespace ThreadComm {
struct ModuleRowMap;
class comm_in_can_test;
class comm_in_srm_motor_control;
}
namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

class SrmDeviceHost;
struct SrmTableEntry;

enum SrmState : int {
  SRM_STATE_UNINITIALIZED = 0,
  SRM_STATE_RESET,
  SRM_STATE_FIRMWARE_UPDATE,
  SRM_STATE_BOOT,
  SRM_STATE_CONFIG,
  SRM_STATE_RUNNING,
  SRM_STATE_ERROR,
};

// "SRM_STATE_RESET" ...; "<Bad>" outside the enumeration.
const char* srm_state_name(int state);
// The statistics state a device in state reports.
int srm_stats_state(int state);

class PeriphSrm : public Periph {
 public:
  static constexpr int kFirstAddress = 32;
  static constexpr int64_t kResetPeriodUs = 1'000'000;
  static constexpr int64_t kBootPeriodUs = 100'000;
  static constexpr int64_t kGiveUpPeriodUs = 10'000'000;
  // A longer gap between two requests is time the display did not ask (its
  // thread stood): it does not count toward giving up.
  static constexpr int64_t kAskingGapUs = 1'000'000;

  // Starts in RESET; entry is the module's identity, kept by the driver,
  // whose flags take what the module reports it found.
  PeriphSrm(SrmDeviceHost& host, int srm_index, const ThreadComm::ModuleRowMap& row_map, SrmTableEntry& entry,
            int64_t now_us);

  void set_state(SrmState new_state, int64_t now_us);
  SrmState state() const { return state_; }

  // Builds at most one request into packet; its length, 0 for none.
  int get_request(std::span<uint8_t> packet, int64_t now_us);

  // Fills the configuration messages from the planter; changed ones become due.
  void configure_from_planter(const veltrin::config::PlanterConfig& config);
  const SrmPlanterSetup& setup() const { return setup_; }

  // Handles one packet the module sent.
  void process_packet(std::span<const uint8_t> packet, int64_t now_us);

  // Sends the test values to the module once; the first module (index 0)
  // also sends echo bursts of the given size, one call in each
  // burst-size + 1 sending nothing.
  void set_can_test_config(const ThreadComm::comm_in_can_test& command);
  // The two port enables of the Kalvorn port message from the module row's
  // flag byte (bit 2 and bit 0, each set to disable); due to be sent.
  void update_port_enables(std::span<const uint8_t, kSrmPlanterRows> row_flags);

  // Motor commands (RUNNING only): stages the five commands of a set for its
  // fix; row_status holds each row's status value (hundredths). A set older
  // than the current fix, and each staged command it replaces unsent, count
  // in stale.
  void update_motor_commands(const ThreadComm::comm_in_srm_motor_control& command,
                             std::span<const uint16_t, kSrmPlanterRows> row_status, uint32_t& stale);
  // True in RUNNING while a command is staged for the current fix or an older one.
  bool has_due_motor_command() const;
  // Makes fix_time_us the current fix: its commands may go out, older ones
  // are dropped and counted in missed.
  void expire_motor_commands(int64_t fix_time_us, uint32_t& missed);

  void enable(int on);
  void reset();
  bool enabled() const { return enabled_; }

  void append_status_entries(PeriphStats& stats) override;

  // Unexpected resets of the module and of the modules it carries.
  struct LocalResets {
    uint32_t krotor = 0;
    uint32_t vellox = 0;
    uint32_t kdose = 0;
    uint32_t firmer = 0;
    uint32_t retrovel = 0;
  };
  uint32_t reset_count() const { return resets_; }
  const LocalResets& local_resets() const { return local_resets_; }
  // Echo sequence numbers missed, as the display counts them.
  uint32_t echo_errors() const { return echo_errors_; }
  bool duplicate_seen() const { return duplicate_; }

  // Set by the driver for a simulated module.
  bool fake = false;

 private:
  struct ConfigSlots {
    SrmConfigSlot<170, 10> general;
    SrmConfigSlot<175, 8> kalvorn_port;
    SrmConfigSlot<169, 38> krotor;
    SrmConfigSlot<171, 2> seed_sensor;
    SrmConfigSlot<173, 8> ravelt;
    SrmConfigSlot<201, 2> ravelt_sensor;
    SrmConfigSlot<215, 12> firmer;
    std::array<SrmConfigSlot<153, 34>, kSrmLiquidProducts> kdose;
    SrmConfigSlot<71, 8> retrovel;
    SrmConfigSlot<51, 6> wprism;
  };

  // Motor slots: 0 and 1 the meter drives, 2 the insecticide drive, 3 and
  // 4 the liquid pumps.
  static constexpr int kMotors = 5;
  struct MotorSlot {
    int64_t fix_us = 0;  // the fix the staged command is for; 0 for none
    uint32_t word0 = 0;  // bits 0-2 motor, 3-5 mode, 14-31 first speed
    uint32_t word1 = 0;  // bits 0-17 second speed, 18-31 distance
    bool stopped = false;  // the last command sent had no speed
  };
  struct CanTest {
    int32_t burst_size = 0;
    int32_t value_a = 0;
    int32_t value_b = 0;
    bool pending = false;
    int32_t sent_in_burst = 0;
    uint32_t next_sequence = 0;
  };

  int build_on_demand(std::span<uint8_t> packet);
  int build_can_test_config(std::span<uint8_t> packet);
  int build_echo(std::span<uint8_t> packet);
  int send_motor_command(std::span<uint8_t> packet);
  bool motor_active(int motor, int row) const;
  void stage_motor(int motor, int row, const ThreadComm::comm_in_srm_motor_control& command,
                   std::span<const uint16_t, kSrmPlanterRows> row_status);
  int send_leading_config(std::span<uint8_t> packet);
  int send_config(std::span<uint8_t> packet);
  void force_config(int format);
  int build_state_request(std::span<uint8_t> packet, int64_t now_us);
  int finish_header(std::span<uint8_t> packet, int length) const;
  bool is_present();
  int build_firmware_versions(std::span<uint8_t> packet);
  void on_identify(std::span<const uint8_t> data, int64_t now_us);
  void on_echo(std::span<const uint8_t> data, int64_t now_us);
  void on_local_reset(std::span<const uint8_t> data);
  void on_boot_response(std::span<const uint8_t> data, int64_t now_us);
  void on_request(std::span<const uint8_t> data);
  void publish_high_speed_aux(std::span<const uint8_t> data, int64_t now_us) const;
  void on_test_response(uint32_t key, std::span<const uint8_t> data, int64_t now_us);
  void on_voltage_current_response(std::span<const uint8_t, 8> data, int64_t now_us);
  void on_air_purge_response(std::span<const uint8_t, 8> data, int64_t now_us);
  void on_force_response(int32_t dc_type, std::span<const uint8_t, 8> data, int64_t now_us);
  void on_high_speed_data(std::span<const uint8_t, 8> data, std::size_t length, int64_t now_us);
  void on_gyro_offset(std::span<const uint8_t, 8> data, int64_t now_us);

  SrmDeviceHost& host_;
  const ThreadComm::ModuleRowMap& row_map_;
  const SrmTableEntry& entry_;
  SrmConfigCollector collector_;
  SrmState state_ = SRM_STATE_UNINITIALIZED;
  bool enabled_ = true;
  bool configured_ = false;
  PeriodicTimer reset_timer_{kResetPeriodUs};
  PeriodicTimer boot_timer_{kBootPeriodUs};
  PeriodicTimer give_up_timer_{kGiveUpPeriodUs};
  int64_t last_request_us_ = 0;
  uint32_t resets_ = 0;
  SrmPlanterSetup setup_;
  ConfigSlots slots_;
  LocalResets local_resets_;
  bool duplicate_ = false;
  bool versions_requested_ = false;
  uint32_t expected_echo_ = 0;
  uint32_t echo_errors_ = 0;
  CanTest can_test_;
  int64_t command_fix_us_ = 0;  // the fix the GPS time message went out for last
  std::array<MotorSlot, kMotors> motors_;
};

}  // namespace Comm
