// The Tessik Connector driver: up to four connectors (#1A, #1B, #2A, #2B),
// reached either on the RS-485 row bus, where the bus asks each connector's
// record in its time slots, or behind the in-cab gateway. It brings them up
// after every reset, finds out which exist, polls the running ones, and
// reports what it found to the readiness and the planter features. All of
// it runs on the data communication thread.
//
// Bring-up, per connector: RESET -> DETECTION -> DETECTION_DONE ->
// GET_SYS_CONFIG -> SET_ACTIVE_ROWS -> GET_SYS_CONFIG_DONE -> RUNNING, with
// firmware updates (TK_UPDATE, RUM_UPDATE, GM_UPDATE) on the way, each of
// which ends in a reset of all. The driver state follows the slowest
// connector; when all present connectors have their configuration the
// start-up decision either retries a missing #1A (three times) or runs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "comm/datasets/row_unit_data_message.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/tessik_conn_data.h"
#include "comm/drivers/tessik_conn_firmware.h"
#include "comm/drivers/tessik_conn_types.h"
#include "comm/drivers/tk_readiness.h"
#include "comm/drivers/tk_row_map.h"
#include "comm/drivers/tk_traffic_sim.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/periph_tessik_conn.h"
#include "comm/periph/rs485_periph.h"
#include "platform/clock_source.h"

namespace ThreadComm {
class comm_in_tk_set_population_set_points_cmd;
}

namespace Comm {

class DcPoster;
class PlanterFeatureStatus;
class Rs485Registry;

class TessikConn final : public Driver, private Rs485PeriphHooks {
 public:
  // Everything outside the driver it acts on; unset functions and null
  // pointers stand for parts the link does not have.
  struct Services {
    ClockSource& clock;
    DcPoster& poster;
    const CommModes& modes;
    TkReadiness* readiness = nullptr;
    PlanterFeatureStatus* features = nullptr;
    // The in-cab module's power-up pair of a connector (port = index).
    std::function<void(int connector, uint8_t first, uint8_t second)> set_powerup;
    // Restarts the row bus's slot cycle.
    std::function<void()> restart_row_cycle;
    // The row bus's slot count in simulation mode.
    std::function<bool(int count)> set_sim_slot_count;
    // Prepares (true) or resets (false) the live-seed peripheral.
    std::function<void(bool prepare)> live_seed_periph;
    // Hands a whole packet to the gateway bus (the time beacon).
    std::function<void(std::span<const uint8_t> packet)> send_gateway_packet;
    // Seed and row-unit data: the GUI's new-seed and row-status packets.
    TkGuiSink* gui = nullptr;
    // The GPS time reference from the cycle's average seed time.
    std::function<void(unsigned average_time, int64_t time_us)> set_time_reference{};
    // The row modules rather than the connectors deliver the row-unit data.
    std::function<bool()> row_module_source{};
    // The planter has electric drives.
    std::function<bool()> electric_drives{};
    // A ready packet was posted since the last reset.
    std::function<bool()> ready_sent{};
    // The simulated row table of the demo.
    std::function<std::span<const int32_t>()> demo_rows{};
    // Hands the gateway driver the drive numbers of the hex shafts, one nibble each.
    std::function<void(const std::array<uint8_t, 6>& nibbles)> send_hex_shaft;
    // Resets the Nimbrel module simulation.
    std::function<void()> reset_nbm_sim;
    // Where the connector, RUM and Glimora images are read.
    std::string firmware_dir = "./firmware";
  };

  // Gateway mode unless the link is the display-unit gateway's; ends with reset().
  explicit TessikConn(Services services);
  // Gives up the firmware programming lock if an update still held it.
  ~TessikConn() override;

  void set_bus_kind(int kind) override;
  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  // Sets connector index's present flag (value 0 or 1).
  void set_periph_value(int value, int index) override;
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupRs485; }
  int id_sub() const override { return 0; }
  // True while the driver runs.
  bool is_ready() const override;
  void handle_command(ThreadComm::CommInPacket& command) override;

  // Registers the four connector records with the row bus (#1A and #1B on
  // channel A, #2A and #2B on channel B) and resets all. Always true.
  bool tessik_conn_init(Rs485Registry& registry);

  const TkConnector& connector(int index) const { return *connectors_.at(static_cast<std::size_t>(index)); }
  int driver_state() const { return driver_state_; }
  // The legacy demo's data set; it names the down-force module's simulation files too.
  const std::string& sim_data_set() const { return sim_data_set_; }
  // Switches the recorded traffic to a down-force mode (0 to 3; others refused).
  void set_sim_nbm_mode(int mode) { sim_.tk_sim_set_nbm_mode(mode); }
  int mode() const { return mode_; }
  bool enabled() const { return enabled_; }

 private:
  friend struct TkDriverTestAccess;

  // Row-bus hooks of every connector record.
  void on_response(rs485_periph& periph) override;
  bool get_request(rs485_periph& periph) override;
  void on_error(rs485_periph& periph, int reason) override;
  void fill_status(rs485_periph& periph, std::span<uint8_t> record) override;
  // Legacy demo: the recorded connector traffic answers instead of connectors.
  bool has_sim() const override { return true; }
  int sim_read(rs485_periph& periph, std::span<uint8_t> buffer) override;
  void sim_write(rs485_periph& periph, std::span<const uint8_t> frame) override;

  TkConnector& connector_of(const rs485_periph& periph);
  int64_t now_us() const { return s_.clock.monotonic_us(); }
  int64_t log_time() const { return s_.clock.wall_us(); }

  // States and the driver's state machine (tessik_conn.cpp).
  // The RESET lines are logged for the first resets, or always in detail.
  bool reset_log_on() const;
  void reset_all();
  void set_state(TkConnector& connector, int state);
  void set_all_states(int state);
  void set_driver_state(int state);
  bool any_in(int state) const;
  bool all_in(int state) const;
  int count_present() const;
  void state_step();
  void startup_decision();
  void call_ready(bool reset);
  void dump_connector(int index) const;

  // Row-bus requests (tessik_conn_requests.cpp).
  void running_request(TkConnector& connector);
  void send_time_beacon(int beacon);
  // True when the queue gave an entry.
  bool take_queued_commands(TkConnector& connector);
  std::array<uint8_t, 4> active_row_codes(const TkConnector& connector) const;

  // Legacy demo (tessik_conn_sim.cpp): once the wait after a reset of all
  // is over, configures the connectors from the recorded traffic.
  void legacy_demo_step();

  // Row-bus answers (tessik_conn_responses.cpp).
  void reset_answer(TkConnector& connector, int length);
  void system_config_answer(TkConnector& connector, std::span<const uint8_t> data);
  // Seed data answers (tessik_conn_data_answers.cpp): a running connector's
  // new-seed answer (bucket 0) with its voltage and peak spacing; a gateway
  // packet of the seed data, false for other message numbers.
  void new_seed_answer(TkConnector& connector, std::span<const uint8_t> answer);
  bool gateway_seed_data(TkConnector& connector, int message, std::span<const uint8_t> data);

  // Firmware updates (tessik_conn_firmware.cpp): after a reset answer in
  // DETECTION with the versions reported, true when an update of the
  // connector was started; the request of a connector in an update state
  // and the answer to it; through the gateway the next block to send (0
  // none) and an answer from connector index.
  bool start_update_if_needed(TkConnector& connector, std::span<const uint8_t> report);
  bool firmware_request(TkConnector& connector);
  void firmware_answer(TkConnector& connector, int command, std::span<const uint8_t> data);
  // A channel code asking for a RUM (2) or Glimora (5) update whose image is loaded.
  bool module_update_due(uint8_t code) const;
  int firmware_gateway_packet(std::span<uint8_t> packet);
  void firmware_gateway_answer(int connector, int key, std::span<const uint8_t> data);
  TKFirmwareUpdate& updater_for(const TkConnector& connector);
  int tk_page_gateway_packet(std::span<uint8_t> packet);
  int rum_gateway_packet(TkConnector& connector, std::span<uint8_t> packet);
  void tk_firmware_answer(TkConnector& connector, std::span<const uint8_t> data);
  void rum_firmware_answer(TkConnector& connector, std::span<const uint8_t> data);
  // Stops the connector image update of connector, or of every connector
  // in TK_UPDATE when null, and reports it.
  void fail_tk_update(TkConnector* connector);
  void count_rum_errors(TkConnector& connector, int errors);
  void post_rum_update_status();
  // Holds the firmware programming lock while any connector is in an update state.
  void hold_programming_lock();

  // Gateway passes (tessik_conn_gateway.cpp): the packet for one connector
  // by its state, the bring-up cycle, the active rows, the shut-down of
  // connectors never detected, the low-priority step, and the checks of a
  // packet before it goes out; answers by message number.
  int serve_connector(TkConnector& connector, std::span<uint8_t> packet);
  int bring_up_packet(TkConnector& connector, std::span<uint8_t> packet);
  int active_rows_packet(const TkConnector& connector, std::span<uint8_t> packet) const;
  void shut_down_undetected();
  void running_visit(TkConnector& connector);
  int low_priority_packet(std::span<uint8_t> packet);
  int hand_out(std::span<uint8_t> packet, int length) const;
  void gateway_answer(TkConnector& connector, uint32_t id, std::span<const uint8_t> data);
  void gateway_reset_answer(TkConnector& connector, std::span<const uint8_t> data);
  void gateway_stats(TkConnector& connector, std::span<const uint8_t> data);

  // A special response code of an answer (tessik_conn_responses.cpp).
  void special_code(TkConnector& connector, int code);

  // Commands (tessik_conn_commands.cpp).
  void apply_row_map(const ThreadComm::TkStartupRecord& record);
  // The row bus's periph registry takes every change at once, so a full
  // reset has no pending periph changes to hand it.
  void reset_command(bool full_reset, const ThreadComm::TkStartupRecord& record);
  void set_mp_thresholds(const std::array<uint8_t, 3>& thresholds);
  void set_down_force_low_threshold(int row, int threshold);
  void set_population_set_points(const ThreadComm::comm_in_tk_set_population_set_points_cmd& command);
  void start_seed_transitions_from_gui();

  // Gateway low-priority queues (tessik_conn_gateway_queue.cpp): a packet
  // with key, address byte and data on connector's queue.
  void queue_gateway(TkConnector& connector, uint16_t key, uint8_t address, std::span<const uint8_t> data = {});
  // A packet to every connector, on #1A's queue.
  void queue_gateway_all(uint16_t key, std::span<const uint8_t> data = {});

  // Snapshots (tessik_conn_snapshot.cpp).
  void take_snapshot(int section, int length);
  void snapshot_queue_check();
  // Row bus: the next fetch command of the connector's active snapshot.
  std::optional<TkCommand> snapshot_command(TkConnector& connector);
  // Gateway: queues the next fetch unless one is awaited for under 3 s.
  void gateway_snapshot_fetch(TkConnector& connector);
  // A fetched chunk: row bus chunk 0 with both halves, gateway chunk 0 (A) or 1 (B).
  void snapshot_data(TkConnector& connector, std::span<const uint8_t> data, int chunk);
  void finish_snapshot_chunk(TkConnector& connector);
  int first_valid_channel(const TkConnector& connector, int from) const;

  // Live seed, the live-seed peripheral and seed transitions (tessik_conn_live_seed.cpp).
  void start_live_seed(int row, int sequence);
  void stop_live_seed();
  void live_seed_data(const TkConnector& connector, std::span<const uint8_t> data);
  void ls_periph_data(std::span<const uint8_t> data);
  void seed_transitions(const TkConnector& connector, std::span<const uint8_t> data);

  Services s_;
  std::array<std::unique_ptr<TkConnector>, kTkConnectors> connectors_;
  std::array<std::unique_ptr<PeriphTessikConn>, kTkConnectors> records_;
  TkRowMap map_;
  int mode_ = kTkModeGateway;
  bool enabled_ = false;
  int driver_state_ = TK_DRIVER_STATE_RESET;
  int64_t enable_us_ = 0;
  int64_t detection_start_us_ = 0;
  // Times #1A was missing when the configuration finished, and resets counted.
  int detection_failures_ = 0;
  int reset_count_ = 0;
  bool initialized_ = false;
  // A TkSeedTransitionState.
  int seed_transition_state_ = TK_SEED_TRANSITIONS_NONE;
  // The row map has been handed to the gateway.
  bool config_handed_over_ = false;
  // Row-bus answers counted towards a running system-configuration refresh.
  int answers_counted_ = 0;
  // Gateway mode: when the start-up decision first found every connector configured.
  std::optional<int64_t> startup_decision_us_;
  bool gm_updates_allowed_ = false;
  // Snapshot requests (section, length) waiting, oldest first; the open
  // snapshot packet (allocated once) and the samples it has received.
  std::deque<std::pair<int, int>> snapshot_requests_;
  std::vector<uint8_t> snapshot_packet_;
  int snapshot_samples_ = 0;
  // The live-seed peripheral's parts being gathered.
  std::array<uint8_t, 176> ls_buffer_{};
  // Per planter row: down-force calibration and load-sensor flags.
  std::array<RowLoadConfig, kTkMapRows> row_loads_{};
  uint8_t virtual_incab_status_ = 0;
  bool seed_demo_ = true;
  TkFirmwareWork fw_{s_.firmware_dir};
  // Gateway passes: the connector served next (4: the low-priority queues),
  // when the last pass ended, and when the running configuration refresh last fired.
  int pass_index_ = 0;
  int64_t pass_end_us_ = s_.clock.monotonic_us();
  int64_t running_config_us_ = s_.clock.monotonic_us();
  // Legacy demo: the recorded traffic, the request each connector last
  // sent it, its data set, and when the wait after a reset of all ends.
  TkTrafficSim sim_;
  std::array<TkSimRequest, kTkConnectors> sim_requests_{};
  std::string sim_data_set_;
  std::optional<int64_t> legacy_demo_due_us_;
  // The seed and row-unit data of the running connectors.
  TkSeedData data_;
};

}  // namespace Comm
