// The data processing commands that carry a message (system, variable-rate,
// swath and down-force commands) on any bytes: the first byte picks the
// command, the second gives the planter's row count, the rest is the
// message. Whatever it holds, no index or mode outside its range reaches an
// object, and the packet and what the command posts are released.
#include <cstdint>
#include <cstdlib>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "fuzz/support/fuzz_support.h"
#include "proto/bounded_parse.h"

namespace {

// Calls abort directly, so the checks also work in builds where assert is compiled out.
void require(bool holds) {
  if (!holds) std::abort();
}

// Absent indexes arrive as -1.
bool index_ok(int32_t index, int32_t max) { return index >= -1 && index <= max; }

// Each override checks its arguments and then calls the recording base class, so the handler still
// gets the base's behaviour and answers. Rates, amounts and levels are passed on unchecked; just
// indexes, modes and list sizes are held to a range.
class CheckedCommandServices : public RecordingCommandServices {
 public:
  explicit CheckedCommandServices(int32_t rows) : rows_(rows) {}

  void system_info_set_system_mode(int32_t mode) override {
    // The mode is signed here, so both ends need a check.
    require(mode >= 0 && mode <= 4);
    RecordingCommandServices::system_info_set_system_mode(mode);
  }
  void counters_set_tank_level(int32_t index, double value) override {
    require(index == 0 || index == 1);
    RecordingCommandServices::counters_set_tank_level(index, value);
  }
  void manual_vr_set_vr_mode(uint32_t mode) override {
    // The mode is unsigned, so one bound is enough: a -1 converted on the way arrives as
    // 4294967295 and fails.
    require(mode <= 4);
    RecordingCommandServices::manual_vr_set_vr_mode(mode);
  }
  void manual_vr_set_hybrid_mode(uint32_t mode) override {
    require(mode <= 2);
    RecordingCommandServices::manual_vr_set_hybrid_mode(mode);
  }
  void manual_vr_set(int32_t section, int32_t tank, double rate, bool send_gui) override {
    // Either index may be -1 here, for a section or tank the message left out.
    require(index_ok(section, 9) && index_ok(tank, 1));
    RecordingCommandServices::manual_vr_set(section, tank, rate, send_gui);
  }
  void manual_vr_adjust(int32_t section, int32_t tank, double amount) override {
    require(index_ok(section, 9) && index_ok(tank, 1));
    RecordingCommandServices::manual_vr_adjust(section, tank, amount);
  }
  double manual_vr_get(int32_t section, int32_t tank) override {
    // Unlike the setters above, a read has to name tank 0 or 1; the section may still be -1.
    require(index_ok(section, 9) && tank >= 0 && tank <= 1);
    return RecordingCommandServices::manual_vr_get(section, tank);
  }
  void liquid_set_vr_mode(LiquidProduct product, uint32_t mode) override {
    require(mode <= 4);
    RecordingCommandServices::liquid_set_vr_mode(product, mode);
  }
  void kdose_flow_set_mode(int32_t product, uint32_t mode) override {
    require(index_ok(product, 1) && mode <= 4);
    RecordingCommandServices::kdose_flow_set_mode(product, mode);
  }
  void kdose_flow_set_rate(int32_t section, int32_t product, float rate) override {
    // Sections run to 53 here, against 9 for the manual rates above.
    require(index_ok(section, 53) && index_ok(product, 1));
    RecordingCommandServices::kdose_flow_set_rate(section, product, rate);
  }
  void kdose_flow_adjust_rate(int32_t section, int32_t product, float amount) override {
    require(index_ok(section, 53) && index_ok(product, 1));
    RecordingCommandServices::kdose_flow_adjust_rate(section, product, amount);
  }
  void insecticide_set_mode(uint32_t mode) override {
    require(mode <= 4);
    RecordingCommandServices::insecticide_set_mode(mode);
  }
  void insecticide_set_rate(int32_t section, float rate) override {
    require(index_ok(section, 53));
    RecordingCommandServices::insecticide_set_rate(section, rate);
  }
  void insecticide_adjust_rate(int32_t section, float amount) override {
    require(index_ok(section, 53));
    RecordingCommandServices::insecticide_adjust_rate(section, amount);
  }
  void swath_control_set_mode(uint32_t mode) override {
    require(mode <= 4);
    RecordingCommandServices::swath_control_set_mode(mode);
  }
  void swath_control_set_section(int32_t section, bool planting) override {
    // No -1 is accepted: an absent section must be dropped or resolved before this call.
    require(section >= 0 && section <= 53);
    RecordingCommandServices::swath_control_set_section(section, planting);
  }
  void swath_control_set_all_sections(std::span<const bool> planting) override {
    // The list holds 2 to 54 entries, which matches section indexes 0 to 53.
    require(planting.size() >= 2 && planting.size() <= 54);
    RecordingCommandServices::swath_control_set_all_sections(planting);
  }
  void down_force_set_row_zero_offset(int32_t row, int32_t offset) override {
    // Both upper limits matter. With 16 rows, row 16 fails the row count; with 80 rows, row 60
    // passes the count but fails the limit of 53. With 0 rows, no row is accepted.
    require(row >= 0 && row <= 53 && row < rows_);
    RecordingCommandServices::down_force_set_row_zero_offset(row, offset);
  }
  void down_force_stop_ignoring_row(int32_t row) override {
    require(row >= 0 && row <= 53 && row < rows_);
    RecordingCommandServices::down_force_stop_ignoring_row(row);
  }

 private:
  // Comes from the input's second byte, so it is 0 to 255 and can exceed the 54 rows the
  // down-force calls accept.
  int32_t rows_;
};

// Builds one packet of the chosen type, parses the message into it and hands it to the handler.
// Ownership goes with the handle call, so the packet must not be touched or released here
// afterwards.
template <typename Packet>
void run(const uint8_t* data, std::size_t size, CheckedCommandServices& services) {
  auto* packet = new_data_proc_command_packet<Packet>();
  // A message that does not parse never reaches the handler, so the packet has to be released here
  // or it would leak.
  if (!veltrin::protobuf::parse_bounded(data, size, &packet->command)) {
    release_data_proc_packet(packet);
    return;
  }
  // The state is new for each message, so a result cannot depend on earlier inputs.
  CommandState state;
  DataProcCommands().handle(packet, state, services);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Both leading bytes are read below. An input of exactly two bytes goes on with an empty
  // message.
  if (size < 2) return 0;
  CheckedCommandServices services(data[1]);
  veltrin::config::PlanterConfig config;
  // The same byte went to the checker above, so its row checks use the count that the handler sees
  // in the configuration.
  config.mutable_planter()->set_num_rows(data[1]);
  services.set_config(config);
  // The remainder maps every first byte to a command: 6 gives 2, a swath command.
  switch (data[0] % 4) {
    case 0:
      run<SystemCommandPacket>(data + 2, size - 2, services);
      break;
    case 1:
      run<VariableRateCommandPacket>(data + 2, size - 2, services);
      break;
    case 2:
      run<SwathCommandPacket>(data + 2, size - 2, services);
      break;
    default:
      run<DownForceCommandPacket>(data + 2, size - 2, services);
      break;
  }
  fuzz::drain_debug_log();
  return 0;
}
