// The driver of the meter test stand's row module: one SRM at address 32
// with two kRotor drives and a Vellox belt behind it, on the gateway bus.
// It acts only in the test-stand system mode. It addresses the module
// through the daisy chain, resets it, updates its firmware, boots it, then
// keeps it configured, drives its meter motors and reports its status
// messages as module 0 of the planter. Data communication thread only.
//
// States: DAISY_CHAIN (addressing) -> RESET_BEFORE_UPDATE (a device reset
// each second until the module identifies) -> FIRMWARE_UPDATE (until the
// module's firmware is current) -> BOOT (a boot message each 100 ms until
// the module answers) -> RUNNING. A failed boot, a restart of the module
// while running, reset and entering the test-stand mode go back to
// DAISY_CHAIN.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "comm/datasets/srm_daisy_chain.h"
#include "comm/drivers/cx_cycle_test.h"
#include "comm/drivers/cx_motor_control.h"
#include "comm/drivers/cx_stand.h"
#include "comm/drivers/cx_stand_config.h"
#include "comm/drivers/cx_stand_reports.h"
#include "comm/drivers/delayed_flag.h"
#include "comm/drivers/driver.h"
#include "comm/periodic_timer.h"
#include "comm/periph/srm_device_table.h"
#include "comm/programmer/firmware_programmer.h"

class ClockSource;

namespace Comm {

class DcPoster;

enum CxUltraSrmState : int {
  CXULTRA_SRM_STATE_UNINITIALIZED = 0,
  CXULTRA_SRM_STATE_DAISY_CHAIN,
  CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE,
  CXULTRA_SRM_STATE_FIRMWARE_UPDATE,
  CXULTRA_SRM_STATE_BOOT,
  CXULTRA_SRM_STATE_RUNNING,
};

// "CXULTRA_SRM_STATE_RUNNING" ...; "<Bad>" outside the enumeration.
const char* cx_ultra_srm_state_name(int state);

class CXUltraSrm final : public Driver, public CxStand {
 public:
  static constexpr int kModuleAddress = kFirstSrmAddress;

  struct Services {
    ClockSource& clock;
    DcPoster& poster;
    // Asks for every planter module to be reset (the cycle test).
    std::function<void()> request_module_reset;
  };

  // Disabled, system mode 0, in DAISY_CHAIN.
  explicit CXUltraSrm(Services services);

  // Driver.
  void collect_periph_status(PeriphStats& stats) override;
  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return state_ == CXULTRA_SRM_STATE_RUNNING; }
  // The motor command of COMM_IN_SUB_CX; everything else is ignored.
  void handle_command(ThreadComm::CommInPacket& command) override;
  int first_address() const override { return kModuleAddress; }
  int last_address() const override { return kModuleAddress; }
  void register_filters(BusRs422& bus) override;

  // CxStand.
  void handle_motor_command(const ThreadComm::CommInPacket& command) override;
  void set_motor_on(int on) override;

  // Entering the test-stand mode from another resets the driver.
  void set_system_mode(int mode);

  CxUltraSrmState state() const { return state_; }
  bool enabled() const { return enabled_; }
  const CxStandConfig& config() const { return config_; }
  const CxMotorControl& motor_control() const { return motors_; }
  const CxCycleTest& cycle_test() const { return cycle_test_; }

 private:
  enum Programmer : std::size_t { kSrmProgrammer = 0, kKrotorProgrammer = 1, kVelloxProgrammer = 2 };
  static constexpr std::size_t kProgrammers = 3;

  bool active() const;
  void set_state(CxUltraSrmState new_state);
  void restart_daisy_chain();
  CxStandPresence presence() const;
  const SrmTableEntry& module_entry() const { return table_[0]; }

  // Receive path.
  void process_running(int64_t now_us, uint32_t key, std::span<const uint8_t> packet);
  void process_boot_response(std::span<const uint8_t> data);
  void take_srm_status(int64_t now_us, std::span<const uint8_t> data);
  void take_krotor_status(int64_t now_us, std::span<const uint8_t> data);
  void take_krotor_diagnostics(int64_t now_us, std::span<const uint8_t> data);
  void take_vellox_status(int64_t now_us, std::span<const uint8_t> data);
  void take_vellox_diagnostics(int64_t now_us, std::span<const uint8_t> data);
  void take_request(int64_t now_us, std::span<const uint8_t> data);
  void take_identify(int64_t now_us, std::span<const uint8_t> data);

  // Transmit schedule.
  void update_presence(int64_t now_us);
  void expire_samples(int64_t now_us);
  int next_message(int64_t now_us, std::span<uint8_t> packet);
  int daisy_chain_message(int64_t now_us, std::span<uint8_t> packet);
  int boot_message(int64_t now_us, std::span<uint8_t> packet);
  int running_message(int64_t now_us, std::span<uint8_t> packet);

  ClockSource& clock_;
  DcPoster& poster_;
  CxStandReporter reporter_;
  bool enabled_ = false;
  int system_mode_ = 0;
  CxUltraSrmState state_ = CXULTRA_SRM_STATE_UNINITIALIZED;

  SrmDaisyChain daisy_;
  SrmDeviceTable table_{};
  std::array<FirmwareProgrammer, kProgrammers> programmers_;
  PeriodicTimer reset_timer_;
  PeriodicTimer boot_timer_;

  CxStandSample srm_status_;
  CxDriveSamples krotor_status_;
  CxDriveSamples krotor_diagnostics_;
  CxStandSample vellox_status_;
  CxStandSample vellox_diagnostics_;
  std::array<DelayedFlag, kCxStandDrives> krotor_present_;
  DelayedFlag vellox_present_;

  CxStandConfig config_;
  CxMotorControl motors_;
  CxCycleTest cycle_test_;
};

}  // namespace Comm
