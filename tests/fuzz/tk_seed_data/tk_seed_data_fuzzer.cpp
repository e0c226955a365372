// The Tessik Connectors' seed data with any answers: the row map, the mode,
// the demo and the options come from the input, then each step hands one
// connector any bytes as a calculation, row-unit, new-seed or row-status
// answer, or any voltage or peak-spacing reading, with the clock moved on
// by any amount. Nothing is read or written out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/drivers/tessik_conn_data.h"
#include "comm/link/dc_post.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace {

// Drives Comm::TkSeedData directly with answers drawn from the fuzz input. The setup first draws
// the row map, connectors, options and demo rows, many of them from ranges that run past both ends
// of the normal values. Each pass of the loop then moves the clock, picks one connector and hands
// it one kind of answer. The connectors and the clock live for the whole run, so later answers
// meet the state left by earlier ones. There are no checks here on results: a run fails only by
// crashing or by a sanitizer report.
class TkSeedClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

// Needed only to build the connectors. The loop calls the seed data itself, so no request or
// response has to pass through these hooks.
class TkSeedHooks final : public Comm::Rs485PeriphHooks {
 public:
  void on_response(Comm::rs485_periph&) override {}
  bool get_request(Comm::rs485_periph&) override { return false; }
  void on_error(Comm::rs485_periph&, int) override {}
  void fill_status(Comm::rs485_periph&, std::span<uint8_t>) override {}
};

// Pairs with tk_seed_post: memory from ::operator new must go back through ::operator delete. A
// posted record is freed at once and its contents are not looked at.
void* tk_seed_alloc(std::size_t size) { return ::operator new(size); }
void tk_seed_post(void* record) { ::operator delete(record); }

// Indexed by actions 0 to 6 in the loop, so adding or removing an entry means moving the action
// numbers there too.
constexpr Comm::TkCalcAnswer kTkSeedKinds[] = {
    Comm::TkCalcAnswer::Records, Comm::TkCalcAnswer::Part1, Comm::TkCalcAnswer::Part2, Comm::TkCalcAnswer::Data2,
    Comm::TkCalcAnswer::Data2b,  Comm::TkCalcAnswer::Rum,   Comm::TkCalcAnswer::Done};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  TkSeedClock clock;
  TkSeedHooks hooks;
  Comm::DcPoster poster({tk_seed_alloc, tk_seed_post});
  Comm::CommModes modes;
  modes.simulation_mode = provider.ConsumeBool() ? 1 : 0;
  modes.simulation_file = provider.ConsumeBool();
  // The options are globals that outlive a run. Setting them from the input each time keeps an
  // input's result independent of the inputs before it.
  opt::send_companion_data = provider.ConsumeBool() ? 1 : 0;
  opt::d_calcdata = provider.ConsumeBool() ? 1 : 0;
  opt::d_newseed = opt::d_calcdata;
  Comm::TkRowMap map;
  // The count is drawn apart from the tables below, so it can be -1, zero or more than the rows
  // marked active.
  map.row_count = provider.ConsumeIntegralInRange<int>(-1, 60);
  for (uint8_t& active : map.row_active) active = provider.ConsumeBool() ? 1 : 0;
  for (int& primary : map.primary_connector) primary = provider.ConsumeIntegralInRange<int>(-1, 4);
  std::array<std::unique_ptr<Comm::TkConnector>, Comm::kTkConnectors> connectors;
  for (int i = 0; i < Comm::kTkConnectors; ++i) {
    auto connector = std::make_unique<Comm::TkConnector>(hooks, i, "TK" + std::to_string(i));
    connector->periph.active = provider.ConsumeBool();
    connector->hardware_version = provider.ConsumeIntegralInRange<int>(0, 60);
    for (int32_t& row : connector->channel_row) row = provider.ConsumeIntegralInRange<int32_t>(-2, 60);
    for (int32_t& code : connector->hex_shaft_code) code = provider.ConsumeIntegralInRange<int32_t>(-1, 4);
    for (int32_t& shaft : connector->shaft_list) shaft = provider.ConsumeIntegralInRange<int32_t>(-2, 5);
    connectors[static_cast<std::size_t>(i)] = std::move(connector);
  }
  int mode = provider.ConsumeIntegralInRange<int>(0, 1);
  std::array<RowLoadConfig, Comm::kTkMapRows> loads{};
  bool seed_demo = provider.ConsumeBool();
  uint8_t switch_byte = provider.ConsumeIntegral<uint8_t>();
  // The length is independent of the map's row count: 10 entries can meet a map of 40 rows, and an
  // empty list is possible.
  std::vector<int32_t> demo_rows(provider.ConsumeIntegralInRange<std::size_t>(0, 60), 0);
  for (int32_t& entry : demo_rows) entry = provider.ConsumeBool() ? 1 : 0;
  // The lambdas hold references to modes and demo_rows, which are declared earlier and so outlive
  // seed_data.
  Comm::TkSeedData seed_data({.clock = clock,
                              .poster = poster,
                              .set_time_reference = [](unsigned, int64_t) {},
                              .row_module_source = [&] { return modes.simulation_file; },
                              .electric_drives = [] { return false; },
                              .ready_sent = [] { return true; },
                              .demo_rows = [&] { return std::span<const int32_t>(demo_rows); }},
                             {connectors, map, modes, mode, loads, seed_demo, switch_byte});
  // Ends because the clock step takes at least one byte from the input on each pass.
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 2'000'000);
    Comm::TkConnector& connector = *connectors[provider.ConsumeIntegralInRange<std::size_t>(0, 3)];
    connector.periph.slot = provider.ConsumeIntegralInRange<int>(0, 30);
    connector.periph.receive_time_us = clock.now_us;
    const int action = provider.ConsumeIntegralInRange<int>(0, 10);
    // ConsumeBytes returns fewer bytes than asked for when the input runs short, so an answer can
    // be cut at any length, down to empty.
    const std::vector<uint8_t> bytes =
        provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 160));
    if (action < 7) {
      seed_data.calc_data(connector, kTkSeedKinds[action], bytes);
    } else if (action == 7) {
      seed_data.new_seed(connector, bytes);
    } else if (action == 8) {
      seed_data.row_status(connector, provider.ConsumeIntegralInRange<int>(-1, 2), bytes);
    } else if (action == 9) {
      // Drawn once beforehand because the call passes it twice, as the optional value and as the
      // plain one.
      const uint8_t type = provider.ConsumeIntegral<uint8_t>();
      seed_data.voltage(connector, provider.ConsumeBool() ? std::optional<uint8_t>(type) : std::nullopt, type,
                        provider.ConsumeIntegral<uint8_t>());
    } else {
      seed_data.peak_spacing(connector, provider.ConsumeIntegralInRange<uint8_t>(0, 10),
                             provider.ConsumeIntegral<uint8_t>());
    }
    // The second flag is drawn only if the first is true. Clearing in mid-run lets later answers
    // arrive on emptied data with the same connectors.
    if (provider.ConsumeBool() && provider.ConsumeBool()) seed_data.clear();
  }
  fuzz::drain_debug_log();
  return 0;
}
