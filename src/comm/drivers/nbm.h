// The down-force module driver. The module is reached either on the RS-485
// row bus, where it answers on both channels (record A on channel 0 in
// slots 2 and 11, record B on channel 1 in eight slots), or behind the
// in-cab gateway, where only record A is used. The driver brings the module
// out of reset, updates its firmware when the image differs, reads its
// serial number, then polls its data and sends it the configuration block
// and the planter control's commands. All of it runs on the data
// communication thread.
//
// Per record: POWERUP -> (enable) RESET -> (reset answer) UPDATE or
// WAIT_FOR_FIRMWARE -> (first data) GET_SERIAL_NUMBER -> (serial) RUNNING.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "comm/drivers/driver.h"
#include "comm/drivers/nbm_config_block.h"
#include "comm/drivers/nbm_sim.h"
#include "comm/firmware/nbm_firmware_update.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/periph.h"
#include "comm/periph/rs485_periph.h"
#include "packets/dc_nimbrel_packets.h"
#include "platform/clock_source.h"

namespace Comm {

class DcPoster;
class Rs485Registry;

enum NbmState : int {
  NBM_STATE_POWERUP = 0,
  NBM_STATE_RESET = 1,
  NBM_STATE_UPDATE = 2,
  NBM_STATE_WAIT_FOR_FIRMWARE = 3,
  NBM_STATE_GET_SERIAL_NUMBER = 4,
  NBM_STATE_RUNNING = 5,
};

// "NBM_STATE_POWERUP" ...; "<Bad>" for other values.
const char* nbm_state_name(int state);
// The statistics status code of a state: 0 off, 3 reset, 5 update, 4 detected,
// 7 running.
int nbm_status_code(int state);

inline constexpr int kNbmRecordCount = 2;
inline constexpr int kNbmRecordA = 0;
inline constexpr int kNbmRecordB = 1;
// The link counters the module reports through the gateway: tx, rx, wrong,
// crc1, crc2, crc3, over, norep, timeout, retry, delay.
inline constexpr int kNbmLinkCounters = 11;

using NbmCommand = std::array<uint8_t, kRs485CommandSize>;
using NbmGatewayPacket = std::array<uint8_t, kIncabMaxPacketLength>;

// One channel's record; its state is periph.state and the module's
// reported version and CRC are periph.firmware_version.
struct NbmRecord {
  NbmRecord(Rs485PeriphHooks& hooks, const char* name, int index) : periph(hooks, name, 2, 1, index) {
    periph.state = NBM_STATE_RESET;
  }

  rs485_periph periph;
  // Times the bus gave up on the record since its last reset.
  int error_resets = 0;
  int unexpected_resets = 0;
  // Set by a reset: a reset notification is then expected.
  bool expect_reset = true;
  int reset_cycles = 0;
  int progress = 0;
  NbmFirmwareUpdate update;
  // Low-priority commands of the row bus and packets of the gateway, oldest
  // first.
  std::deque<NbmCommand> commands;
  std::deque<NbmGatewayPacket> packets;
};

class Nbm final : public Driver, public Periph, private Rs485PeriphHooks {
 public:
  // Everything outside the driver it acts on; unset functions stand for
  // parts the link does not have.
  struct Services {
    ClockSource& clock;
    DcPoster& poster;
    const CommModes& modes;
    // The in-cab module's power-up pair of the module's port.
    std::function<void(uint8_t state, uint8_t wanted)> set_powerup;
    // Switches the connector simulation to a down-force mode (0 to 3).
    std::function<void(int mode)> set_tk_sim_mode;
    // The data set of the legacy demo, which names the simulation files.
    std::function<std::string()> sim_base_name;
    std::string firmware_file = "./firmware/kv.hex";
    std::string sim_folder = "./simdata";
  };

  // bus_path: kBusKindRs485 or kBusKindGateway. Loads the image's version
  // and resets all records.
  Nbm(int bus_path, Services services);

  void set_bus_kind(int kind) override;
  // Gateway path only.
  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  // Sets the active flag of record index (0 A, 1 B).
  void set_periph_value(int value, int record) override;
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupRs485; }
  int id_sub() const override { return 1; }
  // True when record A or B runs.
  bool is_ready() const override;
  // The planter control's COMM_IN_SUB_KV commands.
  void handle_command(ThreadComm::CommInPacket& command) override;

  void append_status_entries(PeriphStats& stats) override;

  // Registers record B on channel 1 and record A on channel 0 with the row
  // bus and resets all records. Always true.
  bool nbm_init(Rs485Registry& registry);
  // Takes the simulation files of the current demo data set afresh and resets
  // all records.
  void reset_sim();

  const NbmRecord& record(int which) const { return records_.at(static_cast<std::size_t>(which)); }
  bool enabled() const { return enabled_; }
  const NbmConfigBlock& config_block() const { return config_; }
  bool config_pending() const { return config_pending_; }
  bool serial_pending() const { return serial_pending_; }
  const std::array<uint16_t, kNbmLinkCounters>& link_counters() const { return counters_; }
  int unexpected_resets() const { return unexpected_resets_; }

 private:
  friend struct NbmTestAccess;

  // Row-bus hooks of both records (nbm_rs485.cpp).
  void on_response(rs485_periph& periph) override;
  bool get_request(rs485_periph& periph) override;
  void on_error(rs485_periph& periph, int reason) override;
  void fill_status(rs485_periph& periph, std::span<uint8_t> record) override;
  bool has_sim() const override { return true; }
  int sim_read(rs485_periph& periph, std::span<uint8_t> buffer) override;
  void sim_write(rs485_periph& /*periph*/, std::span<const uint8_t> /*frame*/) override {}

  NbmRecord& record_of(const rs485_periph& periph);
  bool gateway() const { return bus_kind() == kBusKindGateway; }
  int64_t now_us() const { return s_.clock.monotonic_us(); }
  int64_t log_time() const { return s_.clock.wall_us(); }

  // States and resets (nbm.cpp).
  void set_state(NbmRecord& record, int state);
  void reset_all_records();
  void reset_record(NbmRecord& record);
  // The first running record, A before B, which takes queued commands;
  // null (logged) when none runs.
  NbmRecord* queue_record();
  void queue_command(const NbmCommand& command);
  void queue_gateway(uint16_t message, std::span<const uint8_t> data);

  // Row-bus requests and answers (nbm_rs485.cpp).
  bool firmware_request(NbmRecord& record);
  void slot2_request(NbmRecord& record);
  bool take_queued_commands(NbmRecord& record);
  void reset_answer(NbmRecord& record, std::span<const uint8_t> data);

  // Firmware updates of both paths (nbm_rs485.cpp): the decision, start, answer
  // and the end.
  bool update_needed(const NbmRecord& record) const;
  bool start_update(NbmRecord& record);
  void firmware_answer(NbmRecord& record, std::span<const uint8_t> data);
  void firmware_result(NbmRecord& record, NbmFirmwareUpdate::Result result);

  // Module answers of both paths (nbm_data.cpp).
  void data_answer(NbmRecord& record, std::span<const uint8_t> data);
  void gateway_data_part(NbmRecord& record, int part, std::span<const uint8_t> data);
  void post_data();
  void log_data_answer(std::span<const uint8_t> data);
  void post_log_data(std::span<const uint8_t> data);
  void serial_answer(NbmRecord& record, std::span<const uint8_t> data);
  void gateway_serial_answer(NbmRecord& record, std::span<const uint8_t> data);
  void post_serial(uint32_t serial);
  void special_code(NbmRecord& record, int code);

  // Commands (nbm_commands.cpp).
  void queue_log_request(int first, int second);
  void queue_clear_timer(int timer);
  void switch_sim_mode();

  // Gateway path (nbm_gateway.cpp).
  int gateway_packet(NbmRecord& record, NbmGatewayPacket& out);
  int running_packet(NbmRecord& record, NbmGatewayPacket& out);
  int firmware_packet(NbmRecord& record, NbmGatewayPacket& out);
  int hand_out(std::span<uint8_t> packet, NbmGatewayPacket& out, int length);
  void gateway_answer(NbmRecord& record, uint32_t id, std::span<const uint8_t> data);
  void gateway_reset_answer(NbmRecord& record, std::span<const uint8_t> data);
  void gateway_stats(std::span<const uint8_t> data);

  Services s_;
  std::array<NbmRecord, kNbmRecordCount> records_;
  bool enabled_ = false;
  bool initialized_ = false;
  NbmConfigBlock config_{};
  bool config_pending_ = false;
  bool serial_pending_ = false;
  uint32_t serial_number_ = 0;
  // The data packet being assembled from the gateway's two parts.
  std::optional<ThreadComm::DcKvDataPacket> open_data_;
  NbmSimFiles sim_;
  // The periph side: state copy, progress, unexpected resets and link counters.
  int periph_state_ = NBM_STATE_POWERUP;
  int progress_ = 0;
  int unexpected_resets_ = 0;
  std::array<uint16_t, kNbmLinkCounters> counters_{};
  // Gateway path: the last packet sent and the last data packet received.
  int64_t last_send_us_ = 0;
  std::optional<int64_t> last_data_us_;
};

}  // namespace Comm
