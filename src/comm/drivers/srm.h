// The driver of the row modules (SRMs) on the gateway bus. It walks the
// daisy chain until every module has an address, waits for the planter
// configuration, creates one device object per module and lets them boot,
// update and configure themselves; then it routes the modules' data into
// the row data sets and sends, one message per call, what the display owes
// the modules. Everything runs on the data communication thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "comm/datasets/srm_daisy_chain.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/srm_command_state.h"
#include "comm/drivers/srm_gyro_relay.h"
#include "comm/drivers/srm_row_data.h"
#include "comm/drivers/system_mode.h"
#include "comm/periodic_timer.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_device_host.h"
#include "comm/periph/srm_device_table.h"
#include "comm/programmer/firmware_programmer.h"
#include "comm/programmer/image_catalogue.h"
#include "config/change_set/config_ref.h"
#include "packets/comm_in_srm_packets.h"

namespace ThreadComm {
struct ModuleRowMap;
}  // namespace ThreadComm

namespace Comm {

class CommReady;
class DataSetRegistry;
struct CommModes;

enum SrmDriverState : int {
  SRM_DRIVER_STATE_UNINITIALIZED = 0,
  SRM_DRIVER_STATE_DAISY_CHAIN,
  SRM_DRIVER_STATE_PLANTER_CONFIG,
  SRM_DRIVER_STATE_BOOTING,
  SRM_DRIVER_STATE_RUNNING,
};

// "SRM_DRIVER_STATE_RUNNING" ...; "<Bad>" outside the enumeration.
const char* srm_driver_state_name(int state);

class Srm final : public Driver, public SrmDeviceHost, private SrmCommandState::DeviceQuery {
 public:
  static constexpr int kFirmwareGroups = 11;
  static constexpr int64_t kEraseHoldOffUs = 20'000'000;

  // What the driver shares with the data communication thread; all outlive it.
  struct Links {
    ClockSource& clock;
    DcPoster& poster;
    ThreadComm::ModuleRowMap& row_map;
    PlanterFeatureStatus& features;
    CommReady& ready;
    DataSetRegistry& data_sets;
    const CommModes& modes;
    // Keeps the device table of each finished daisy-chain run; none keeps nothing.
    SrmDaisyChain::TableSink store_device_table;
  };

  // Leaves the driver disabled, in DAISY_CHAIN.
  explicit Srm(const Links& links);
  ~Srm() override;

  // Driver.
  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return state_ == SRM_DRIVER_STATE_RUNNING; }
  // COMM_IN_SUB_SRM goes to handle_srm_command, COMM_IN_CAN_TEST to the first device.
  void handle_command(ThreadComm::CommInPacket& command) override;
  int first_address() const override { return kFirstSrmAddress; }
  int last_address() const override { return kFirstSrmAddress + kSrmTableEntries; }
  void register_filters(BusRs422& bus) override;

  void handle_srm_command(const ThreadComm::CommInPacket& command);
  // Leaving the test-stand mode resets the driver; in that mode it neither sends nor receives.
  void set_system_mode(int mode);
  // The lost GPS and motor commands since the last call; both counters restart at 0.
  SrmCommandCounters take_counters();

  // SrmDeviceHost.
  void device_state_changed(PeriphSrm& device) override;
  void configuration_changed(PeriphSrm& device) override;
  bool srm_update_finished(int address) override;
  bool any_update_pending(int address) const override;
  bool sub_device_update(SrmSubDevice kind, int address, int& progress) const override;
  std::span<const uint8_t> firmware_versions() override;
  PlanterFeatureStatus& features() override { return features_; }
  DcPoster& poster() override { return poster_; }
  ClockSource& clock() override { return clock_; }

  SrmDriverState state() const { return state_; }
  bool enabled() const { return enabled_; }
  // Indexed by device slot; null for a module whose identity repeats an earlier one.
  const std::vector<std::unique_ptr<PeriphSrm>>& devices() const { return devices_; }
  const SrmDeviceTable& device_table() const { return table_; }
  const SrmDaisyChain& daisy_chain() const { return daisy_; }
  SrmRowData& row_data() { return rows_; }

 private:
  // SrmCommandState::DeviceQuery.
  bool has_due_motor_command() const override;
  void expire_motor_commands(int64_t fix_time_us, uint32_t& missed) override;

  void set_state(SrmDriverState new_state);
  void boot_pass(int64_t now_us);
  bool settled() const;
  void report_ready(bool reset_flag);
  void reset_firmware_groups(int64_t now_us);
  void clear_devices();

  // Receive path.
  bool known_module(int source, int slot) const;
  void process_running(int64_t now_us, std::span<const uint8_t> packet);
  bool route_known(int64_t now_us, int slot, uint32_t key, std::span<const uint8_t> packet);
  void process_other(int64_t now_us, bool known, uint32_t key, std::span<const uint8_t> packet);
  void replay_for_fakes(int64_t now_us, std::span<const uint8_t> packet);

  // Transmit schedule.
  void periodic_posts(int64_t now_us);
  void post_device_table(int64_t now_us);
  int next_message(int64_t now_us, std::span<uint8_t> packet);
  int next_firmware_message(int64_t now_us, std::span<uint8_t> packet);
  int next_device_request(int64_t now_us, std::span<uint8_t> packet);
  int finish_packet(int64_t now_us, std::span<uint8_t> packet, int size);

  // Commands.
  void take_planter_config(const ThreadComm::CommInPacket& command);
  void take_periph_config(const ThreadComm::CommInPacket& command);
  void take_downforce_control(const ThreadComm::CommInPacket& command);
  void take_motor_control(const ThreadComm::CommInPacket& command);
  void take_row_commands(const ThreadComm::CommInPacket& command);
  void hand_stored_commands();

  ClockSource& clock_;
  DcPoster& poster_;
  ThreadComm::ModuleRowMap& row_map_;
  PlanterFeatureStatus& features_;
  CommReady& ready_;
  const CommModes& modes_;

  // Owned here and listed in the base's periph records.
  std::vector<std::unique_ptr<PeriphSrm>> devices_;
  int fake_count_ = 0;
  SrmDriverState state_ = SRM_DRIVER_STATE_UNINITIALIZED;
  bool enabled_ = false;
  int system_mode_ = 0;
  bool planter_config_received_ = false;
  std::size_t round_robin_ = 0;
  bool electric_drives_ = false;
  bool unknown_controller_active_ = false;
  bool firmware_active_ = false;

  // The row data's aux-data sink; polled in every running cycle.
  SrmGyroRelay gyro_relay_;
  SrmRowData rows_;
  SrmCommandState commands_;
  SrmDeviceTable table_{};
  SrmDaisyChain daisy_;
  std::array<FirmwareProgrammer, kFirmwareGroups> groups_;
  std::array<uint8_t, kFirmwareVersionsLength> firmware_versions_{};

  // The newest commands, handed to device objects created later.
  std::optional<veltrin::config::ConfigRef> planter_config_;
  std::optional<ThreadComm::comm_in_srm_downforce_control> downforce_control_;
  std::optional<ThreadComm::comm_in_srm_motor_control> motor_control_;

  PeriodicTimer second_timer_;
  PeriodicTimer tenth_timer_;
  PeriodicTimer data_tick_timer_;
};

}  // namespace Comm
