// The RS-485 periph registry: slot allocation and its warnings, the
// statistics windows, discovery between connectors and test stand, and the
// statistics entries.
#include "comm/periph/rs485_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/periph/periph_stats.h"
#include "comm/rs485_test_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

class Rs485RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  ManualClock clock;
  Comm::CommModes modes;
  RecordingHooks hooks;
  Comm::rs485_periph tk_a{hooks, "TK #1A", 0x1F, Comm::PERIPH_TYPE_TK, 0};
  Comm::rs485_periph tk_b{hooks, "TK #1B", 0x2F, Comm::PERIPH_TYPE_TK, 1};
};

TEST_F(Rs485RegistryTest, PutsThePeriphInEachFreeSlotAskedFor) {
  ScopedOption verbose(opt::d_rs485, 1);
  Comm::Rs485Registry registry(modes, clock);
  const int a_slots[] = {0, 3, 5};
  registry.add_rs485_periph(tk_a, 1, a_slots);
  const int b_slots[] = {5, 25, -1, 6};
  registry.add_rs485_periph(tk_b, 1, b_slots);
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{
                "adding RS485 periph TK #1A, address=31, bus=1\n",
                "adding RS485 periph TK #1B, address=47, bus=1\n",
                "Warning, trying to allocate slot 5 on RS485 Bus #1 for TK #1B, but its already used by TK #1A\n",
                "Warning, TK #1B requested slot 25, but max slot count is 25\n",
                "Warning, TK #1B requested slot -1, but max slot count is 25\n",
            }));
  EXPECT_EQ(registry.periph_in_slot(1, 5), &tk_a);
  EXPECT_EQ(registry.periph_in_slot(1, 6), &tk_b);
  EXPECT_EQ(registry.periph_in_slot(1, 3), &tk_a);
  EXPECT_EQ(registry.periph_in_slot(0, 3), nullptr);
  EXPECT_EQ(registry.periph_in_slot(1, 25), nullptr);
  EXPECT_EQ(registry.periph_in_slot(1, -1), nullptr);
  EXPECT_EQ(registry.periph_in_slot(2, 0), nullptr);
  EXPECT_EQ(tk_b.channel, 1);
  EXPECT_EQ(registry.periphs(), (std::vector<Comm::rs485_periph*>{&tk_a, &tk_b}));
}

TEST_F(Rs485RegistryTest, RefusesAChannelOtherThanAOrB) {
  Comm::Rs485Registry registry(modes, clock);
  const int slots[] = {0};
  registry.add_rs485_periph(tk_a, 2, slots);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Warning, TK #1A requested bus 2, but bus count is 2\n"});
  EXPECT_TRUE(registry.periphs().empty());
}

TEST_F(Rs485RegistryTest, TheFirstRegistrationGivesTheWindowsTheirSpanAndLaterOnesKeepThem) {
  Comm::Rs485Registry registry(modes, clock);
  const int slots[] = {0};
  registry.add_rs485_periph(tk_a, 0, slots);
  ASSERT_TRUE(tk_a.windows_ready);
  for (const TimeWindowCounter& window : tk_a.windows) EXPECT_EQ(window.max_age(), Comm::kRs485WindowSeconds);
  tk_a.windows[Comm::RS485_WINDOW_SENT].push(100);
  registry.reset_rs485_periphs();
  registry.add_rs485_periph(tk_a, 0, slots);
  tk_a.receive_time_us = 220'000'000;
  registry.prune_rs485_periph_counters();
  EXPECT_EQ(tk_a.windows[Comm::RS485_WINDOW_SENT].count(), 1);
  tk_a.receive_time_us = 221'000'000;
  registry.prune_rs485_periph_counters();
  EXPECT_EQ(tk_a.windows[Comm::RS485_WINDOW_SENT].count(), 0);
}

TEST_F(Rs485RegistryTest, SimulationRegistersTheConnectorDriversOnce) {
  ScopedOption live_seed(opt::enable_all_live_seed, 1);
  modes.simulation_mode = 1;
  std::vector<std::string> calls;
  Comm::Rs485Registry registry(modes, clock,
                               {.tessik_conn = [&] { return calls.push_back("tk"), true; },
                                .kv = [&] { return calls.push_back("kv"), true; },
                                .ls = [&] { return calls.push_back("ls"), true; },
                                .cx = [&] { return calls.push_back("cx"), true; },
                                .fatal = {}});
  for (int i = 0; i < 3; ++i) {
    registry.rs485_discovery();
    clock.advance_us(2'000'000);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"tk", "kv", "ls"}));
  EXPECT_EQ(registry.discovery_mode(), Comm::RS485_DISCOVERY_TK);
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(Rs485RegistryTest, DiscoveryAlternatesOnceASecondWhileNobodyAnswers) {
  ScopedOption discovery(opt::d_discovery, 1);
  std::vector<std::string> calls;
  Comm::Rs485Registry* registry_ptr = nullptr;
  const int slots[] = {4};
  Comm::Rs485Registry registry(modes, clock,
                               {.tessik_conn =
                                    [&] {
                                      calls.push_back("tk");
                                      registry_ptr->add_rs485_periph(tk_a, 0, slots);
                                      return true;
                                    },
                                .kv = [&] { return calls.push_back("kv"), true; },
                                .ls = [&] { return calls.push_back("ls"), true; },
                                .cx = [&] { return calls.push_back("cx"), true; },
                                .fatal = {}});
  registry_ptr = &registry;
  registry.rs485_discovery();
  EXPECT_EQ(registry.periph_in_slot(0, 4), &tk_a);
  clock.advance_us(999'999);
  registry.rs485_discovery();
  EXPECT_EQ(registry.discovery_mode(), Comm::RS485_DISCOVERY_TK);
  clock.advance_us(1);
  registry.rs485_discovery();
  EXPECT_EQ(registry.discovery_mode(), Comm::RS485_DISCOVERY_CXULTRA);
  EXPECT_EQ(registry.periph_in_slot(0, 4), nullptr);
  EXPECT_TRUE(registry.periphs().empty());
  clock.advance_us(1'000'000);
  registry.rs485_discovery();
  EXPECT_EQ(calls, (std::vector<std::string>{"tk", "kv", "cx", "tk", "kv"}));
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"discovery switching to TK ...\n", "discovery switching to cxultra ...\n",
                                      "discovery switching to TK ...\n"}));

  tk_a.responded = true;
  clock.advance_us(5'000'000);
  registry.rs485_discovery();
  EXPECT_EQ(registry.discovery_mode(), Comm::RS485_DISCOVERY_TK);
  EXPECT_EQ(registry.periph_in_slot(0, 4), &tk_a);
}

TEST_F(Rs485RegistryTest, AFailedInitialiserIsFatalAndStopsDiscovery) {
  std::vector<std::string> calls;
  Comm::Rs485Registry registry(modes, clock,
                               {.tessik_conn = [&] { return calls.push_back("tk"), false; },
                                .kv = [&] { return calls.push_back("kv"), true; },
                                .ls = {},
                                .cx = {},
                                .fatal = [&](const char* failure) { calls.push_back(failure); }});
  registry.rs485_discovery();
  EXPECT_EQ(calls, (std::vector<std::string>{"tk", "tessik_conn_init() failed"}));
}

TEST_F(Rs485RegistryTest, StatisticsEntryCarriesTheWindowCounts) {
  Comm::Rs485Registry registry(modes, clock);
  tk_b.active = false;
  hooks.status_bus = 1;
  hooks.status_state = Comm::PERIPH_STATS_STATE_RUNNING;
  hooks.status_resets = 3;
  const int slots[] = {1};
  registry.add_rs485_periph(tk_b, 0, slots);
  // Window w holds w + 1 events.
  for (int window = 0; window < Comm::RS485_WINDOW_COUNT; ++window) {
    for (int i = 0; i <= window; ++i) tk_b.windows[static_cast<std::size_t>(window)].push(50);
  }
  tk_b.receive_time_us = 60'000'000;
  registry.prune_rs485_periph_counters();
  Comm::PeriphStats stats;
  registry.fill_rs485_periph_stats(stats);
  ASSERT_EQ(stats.rs485_count(), 1);
  const Comm::BasicPeriphRecord basic = Comm::read_basic_record(stats.rs485_records());
  EXPECT_FALSE(basic.active);
  EXPECT_EQ(basic.type, Comm::PERIPH_TYPE_TK);
  EXPECT_EQ(basic.index, 1);
  EXPECT_EQ(basic.bus, 1);
  EXPECT_EQ(basic.state, Comm::PERIPH_STATS_STATE_RUNNING);
  EXPECT_EQ(basic.reset_count, 3);
  const Comm::Rs485PeriphCounters counters = Comm::read_rs485_counters(stats.rs485_records());
  EXPECT_EQ(counters.tx, 1u);
  EXPECT_EQ(counters.rx, 2u);
  EXPECT_EQ(counters.error, 3u + 4u + 5u + 6u + 7u + 8u);
  EXPECT_EQ(counters.multislot, 9u);
  EXPECT_EQ(counters.noresponse, 10u);
}

TEST_F(Rs485RegistryTest, StatisticsHoldSevenEntriesAndWarnAboutTheEighth) {
  struct Case {
    bool file_demo;
    int eighth_kind;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {false, Comm::PERIPH_TYPE_NBM, {"WARNING: PeriphStatsArray RS485 is full at periph type 1\n"}},
      {true, Comm::PERIPH_TYPE_NBM, {}},
      {true, Comm::PERIPH_TYPE_CXULTRA, {"WARNING: PeriphStatsArray RS485 is full at periph type 8\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eighth_kind);
    modes.simulation_mode = c.file_demo ? 1 : 0;
    modes.simulation_file = c.file_demo;
    Comm::Rs485Registry registry(modes, clock);
    std::vector<std::unique_ptr<Comm::rs485_periph>> periphs;
    for (int i = 0; i < 8; ++i) {
      periphs.push_back(std::make_unique<Comm::rs485_periph>(hooks, "P", i, i == 7 ? c.eighth_kind : 0, i));
      const int slots[] = {i};
      registry.add_rs485_periph(*periphs.back(), i % 2, slots);
    }
    Comm::PeriphStats stats;
    registry.fill_rs485_periph_stats(stats);
    EXPECT_EQ(stats.rs485_count(), 7);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

}  // namespace
