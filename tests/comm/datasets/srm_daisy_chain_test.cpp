// The daisy-chain addressing against simulated SRM chains and scripted answers.
#include "comm/datasets/srm_daisy_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/sim_srm_chain.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using Comm::SimPacket;
using Comm::SrmDaisyChain;
using Comm::SrmDeviceTable;
using Comm::SrmTableEntry;
using State = Comm::SrmDaisyChain::State;

constexpr int64_t kDaisyStepUs = 10'000;

SrmTableEntry daisy_entry(uint64_t serial, uint16_t flags) {
  return {static_cast<uint32_t>(serial), static_cast<uint16_t>(serial >> 32), flags};
}

// A daisy-status answer from address with a serial of data_length bytes (6 hold all of it).
std::vector<uint8_t> daisy_answer(uint8_t address, uint64_t serial, std::size_t data_length = 8) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data_length + 2, 0);
  packet[1] = static_cast<uint8_t>(data_length);
  Comm::set_j1939_pgn(packet, Comm::kSrmDaisyStatusKey);
  Comm::set_incab_id(packet, Comm::incab_id(packet) | uint32_t{15} << 28 | uint32_t{address} << 16);
  for (std::size_t i = 0; i < std::min<std::size_t>(data_length, 6); ++i) {
    packet[Comm::kIncabHeaderLength + i] = static_cast<uint8_t>(serial >> (8 * i));
  }
  return packet;
}

// A daisy chain wired to a simulated chain, stepped in 10 ms frames: each
// frame hands the modules' answers to the daisy chain and sends what it has.
class DaisyChainTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  void configure(int rows = 2) {
    planter.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    daisy.set_result_table(&result);
    daisy.set_periph_config(previous);
    daisy.set_planter_config(planter);
  }

  void frame() {
    SimPacket in{};
    while (chain.next_packet(static_cast<uint64_t>(now), in)) {
      if (daisy.daisy_receive(in, now)) last_answer_us = now;
    }
    SimPacket out{};
    while (const std::size_t length = daisy.daisy_get_request(out, now)) {
      sent.emplace_back(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));
      chain.receive(sent.back());
      while (chain.next_packet(static_cast<uint64_t>(now), in)) {
        if (daisy.daisy_receive(in, now)) last_answer_us = now;
      }
    }
  }

  // Steps frames until the run completes; the time it completed.
  int64_t run_to_completion(int64_t limit_us = 10'000'000) {
    while (!daisy.is_complete() && now < limit_us) {
      frame();
      if (!daisy.is_complete()) now += kDaisyStepUs;
    }
    return now;
  }

  std::vector<uint32_t> sent_keys() const {
    std::vector<uint32_t> keys;
    for (const auto& packet : sent) keys.push_back(Comm::can_key(Comm::incab_id(packet)));
    return keys;
  }

  std::vector<std::vector<uint8_t>> sent_with_key(uint32_t key) const {
    std::vector<std::vector<uint8_t>> found;
    for (const auto& packet : sent) {
      if (Comm::can_key(Comm::incab_id(packet)) == key) found.push_back(packet);
    }
    return found;
  }

  int64_t now = 0;
  int64_t last_answer_us = -1;
  std::vector<int32_t> shorts;
  std::vector<SrmDeviceTable> stored;
  SrmDeviceTable result{};
  SrmDeviceTable previous{};
  veltrin::config::PlanterConfig planter;
  SrmDaisyChain daisy{0, [this](int32_t detail) { shorts.push_back(detail); },
                      [this](const SrmDeviceTable& table) { stored.push_back(table); }};
  Comm::SimSrmChain chain;
  std::vector<std::vector<uint8_t>> sent;
};

TEST_F(DaisyChainTest, ThreeModulesGetAddressesInChainOrderAndTheRunEnds) {
  ScopedOption log(opt::d_srm, 1);
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u}) chain.add(serial, Comm::FirmwareVersion{});
  configure();

  const int64_t done = run_to_completion();

  ASSERT_TRUE(daisy.is_complete());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(chain.module(i).addressed()) << i;
    EXPECT_EQ(chain.module(i).address(), 32 + i) << i;
    EXPECT_EQ(result[i], daisy_entry(0x1001 + i, Comm::kSrmEntryPresent | Comm::kSrmEntryFound)) << i;
  }
  EXPECT_FALSE(result[3].present());
  EXPECT_EQ(daisy.last_address(), 34);
  // The first module waits out four request periods; the run ends after
  // three unanswered requests and a fourth period.
  EXPECT_EQ(last_answer_us, 810'000);
  EXPECT_EQ(done - last_answer_us, 600'000);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], result);

  const std::vector<uint32_t> keys = sent_keys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), Comm::kResetAllControllersKey);
  const auto set_addresses = sent_with_key(Comm::kSrmSetAddressKey);
  ASSERT_EQ(set_addresses.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto data = Comm::incab_data(set_addresses[i]);
    EXPECT_EQ(
        std::vector<uint8_t>(data.begin(), data.end()),
        (std::vector<uint8_t>{static_cast<uint8_t>(0x01 + i), 0x10, 0, 0, 0, 0, static_cast<uint8_t>(32 + i), 0}));
    EXPECT_EQ(Comm::pdu_specific(Comm::incab_id(set_addresses[i])), 32 + i);
  }

  const std::vector<std::string> lines = take_log_lines();
  for (const char* line : {"SRM: detected new SRM 00001001, assigning address 20\n",
                           "SRM: detected new SRM 00001002, assigning address 21\n",
                           "SRM: detected new SRM 00001003, assigning address 22\n",
                           "SRM: daisy chain state transition: STATE_REQUEST -> STATE_COMPLETE\n"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(DaisyChainTest, ARunStartedOverAfterTwoAddressesAddressesTheWholeChainAgain) {
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u, 0x1004u}) chain.add(serial, Comm::FirmwareVersion{});
  configure();
  while (daisy.last_address() < 33 && now < 2'000'000) {
    frame();
    now += kDaisyStepUs;
  }
  ASSERT_TRUE(chain.module(1).addressed());

  // As the driver's reset does.
  daisy.restart();
  run_to_completion(now + 10'000'000);

  ASSERT_TRUE(daisy.is_complete());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(chain.module(i).address(), 32 + i) << i;
    EXPECT_EQ(result[i], daisy_entry(0x1001 + i, Comm::kSrmEntryPresent | Comm::kSrmEntryFound)) << i;
  }
  EXPECT_FALSE(result[4].present());
}

TEST_F(DaisyChainTest, RequestsFollowTheResetEveryPeriodAndAnEmptyChainEndsAfterFourPeriods) {
  configure();
  std::vector<int64_t> request_times;
  while (!daisy.is_complete() && now < 2'000'000) {
    const std::size_t before = sent.size();
    frame();
    for (std::size_t i = before; i < sent.size(); ++i) {
      if (Comm::can_key(Comm::incab_id(sent[i])) == Comm::kRequestDaisyStatusKey) request_times.push_back(now);
    }
    if (!daisy.is_complete()) now += kDaisyStepUs;
  }
  EXPECT_EQ(request_times, (std::vector<int64_t>{200'000, 400'000, 600'000}));
  EXPECT_EQ(now, 800'000);
  EXPECT_EQ(daisy.last_address(), 31);
  EXPECT_EQ(result, SrmDeviceTable{});
}

TEST_F(DaisyChainTest, NothingIsSentBeforeBothConfigurationsOrBeforeTheHoldOff) {
  daisy.set_result_table(&result);
  daisy.set_planter_config(planter);
  SimPacket out{};
  EXPECT_EQ(daisy.daisy_get_request(out, 0), 0u);
  EXPECT_EQ(daisy.state(), State::kWaitForConfig);

  daisy.set_periph_config(previous);
  daisy.hold_off_until(5'000'000);
  EXPECT_EQ(daisy.daisy_get_request(out, 4'999'999), 0u);
  EXPECT_EQ(daisy.state(), State::kPrebootDelay);
  const std::size_t length = daisy.daisy_get_request(out, 5'000'000);
  EXPECT_EQ(length, 11u);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(out)), Comm::kResetAllControllersKey);
  EXPECT_EQ(Comm::incab_data(out)[0], 1);

  std::array<uint8_t, 10> small{};
  SrmDaisyChain other(0, [](int32_t) {});
  other.start();
  EXPECT_EQ(other.daisy_get_request(small, 0), 0u);
  EXPECT_EQ(other.state(), State::kReboot);
}

TEST_F(DaisyChainTest, AModuleThatMissesItsAddressGetsTheSetAddressAgain) {
  configure();
  SimPacket out{};
  daisy.daisy_get_request(out, 0);
  for (int64_t t : {200'000, 400'000, 600'000}) {
    ASSERT_GT(daisy.daisy_get_request(out, t), 0u);
    ASSERT_TRUE(daisy.daisy_receive(daisy_answer(40, 0x55AA), t));
  }
  EXPECT_EQ(daisy.daisy_get_request(out, 800'000), 0u);
  EXPECT_EQ(daisy.state(), State::kSetAddress);
  ASSERT_GT(daisy.daisy_get_request(out, 800'000), 0u);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(out)), Comm::kSrmSetAddressKey);

  // The module answers again with the serial just addressed.
  ASSERT_TRUE(daisy.daisy_receive(daisy_answer(40, 0x55AA), 810'000));
  EXPECT_EQ(daisy.state(), State::kSetAddress);
  ASSERT_GT(daisy.daisy_get_request(out, 810'000), 0u);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(out)), Comm::kSrmSetAddressKey);
  EXPECT_EQ(Comm::pdu_specific(Comm::incab_id(out)), 40);
  EXPECT_EQ(Comm::incab_data(out)[6], 32);
  EXPECT_EQ(daisy.last_address(), 32);
}

TEST_F(DaisyChainTest, ADuplicateSerialRestartsTheProcedure) {
  ScopedOption log(opt::d_srm, 0);
  configure();
  SimPacket out{};
  daisy.daisy_get_request(out, 0);
  for (int64_t t : {200'000, 400'000, 600'000}) {
    daisy.daisy_get_request(out, t);
    daisy.daisy_receive(daisy_answer(32, 0xA), t);
  }
  daisy.daisy_get_request(out, 800'000);
  daisy.daisy_get_request(out, 800'000);
  daisy.daisy_receive(daisy_answer(32, 0xB), 800'000);
  ASSERT_EQ(daisy.last_address(), 33);
  daisy.daisy_get_request(out, 800'000);
  take_log_lines();

  daisy.daisy_receive(daisy_answer(32, 0xA), 810'000);

  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SRM: WARNING: The daisy chain procedure detected a duplicate "
                                     "serial number. Restarting the procedure from the beginning.\n"});
  EXPECT_EQ(daisy.last_address(), 31);
  EXPECT_EQ(result, SrmDeviceTable{});
  // Both configurations are still there, so the next call starts over with a reset.
  ASSERT_GT(daisy.daisy_get_request(out, 820'000), 0u);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(out)), Comm::kResetAllControllersKey);
}

TEST_F(DaisyChainTest, AKnownModuleAbsentNowStaysPresentButNotFound) {
  previous[0] = daisy_entry(0x1001, Comm::kSrmEntryPresent | Comm::kSrmEntryFound);
  previous[4] = daisy_entry(0x9999, Comm::kSrmEntryPresent | Comm::kSrmEntryFound | Comm::kSrmEntryBootMark | 0x0180);
  chain.add(0x1001, Comm::FirmwareVersion{});
  configure();
  run_to_completion();

  EXPECT_EQ(result[0], daisy_entry(0x1001, Comm::kSrmEntryPresent | Comm::kSrmEntryFound));
  EXPECT_EQ(result[4], daisy_entry(0x9999, Comm::kSrmEntryPresent | 0x0180));
  EXPECT_FALSE(result[1].present());
}

struct DaisyShortCase {
  const char* name;
  int stored_index;  // where the previous table knows the first serial; -1 none
  uint32_t rows;
  bool with_planter;
  veltrin::config::PlanterConfig_Planter::DriveSystem drive;
  int32_t detail;
};

TEST_F(DaisyChainTest, TwoFirstAnswersReportAShortWithItsPlace) {
  using Planter = veltrin::config::PlanterConfig_Planter;
  const DaisyShortCase cases[] = {
      {"unknown serials", -1, 4, true, Planter::DRIVE_SYSTEM_KROTOR, Comm::kShortDetailShorted | 0xFF},
      {"no planter configuration", 3, 4, false, Planter::DRIVE_SYSTEM_KROTOR, Comm::kShortDetailShorted | 3},
      {"module serving a row", 3, 4, true, Planter::DRIVE_SYSTEM_KROTOR,
       Comm::kShortDetailShorted | Comm::kShortDetailHasRow | 2 << 8 | 3},
      {"last module", 54, 4, true, Planter::DRIVE_SYSTEM_KROTOR,
       Comm::kShortDetailShorted | Comm::kShortDetailHasRow | 53 << 8 | 54},
      {"first module", 0, 4, true, Planter::DRIVE_SYSTEM_KROTOR,
       Comm::kShortDetailShorted | Comm::kShortDetailFirstModule},
      {"kSort drive", 1, 4, true, Planter::DRIVE_SYSTEM_KSORT,
       Comm::kShortDetailShorted | Comm::kShortDetailHasRow | Comm::kShortDetailTwoTankDrive | 1},
      {"wPrism drive", -1, 4, true, Planter::DRIVE_SYSTEM_WPRISM,
       Comm::kShortDetailShorted | Comm::kShortDetailTwoTankDrive | 0xFF},
  };
  for (const DaisyShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    shorts.clear();
    SrmDeviceTable table{};
    SrmDeviceTable known{};
    known[5] = daisy_entry(0x7777, Comm::kSrmEntryPresent);
    if (c.stored_index >= 0) known[static_cast<std::size_t>(c.stored_index)] = daisy_entry(0xB, Comm::kSrmEntryPresent);
    SrmDaisyChain run(0, [this](int32_t detail) { shorts.push_back(detail); });
    run.set_result_table(&table);
    run.set_periph_config(known);
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(c.rows);
    config.mutable_planter()->set_drive_system(c.drive);
    if (c.with_planter) {
      run.set_planter_config(config);
    } else {
      run.start();
    }
    SimPacket out{};
    run.daisy_get_request(out, 0);
    run.daisy_get_request(out, 200'000);
    ASSERT_TRUE(run.daisy_receive(daisy_answer(32, 0xA), 200'000));
    ASSERT_TRUE(run.daisy_receive(daisy_answer(32, 0xB), 200'000));

    EXPECT_EQ(shorts, std::vector<int32_t>{c.detail});
    EXPECT_TRUE(run.is_complete());
    // The run keeps what was known, now counted as found.
    EXPECT_EQ(table[5], daisy_entry(0x7777, Comm::kSrmEntryPresent | Comm::kSrmEntryFound));
  }
}

TEST_F(DaisyChainTest, TwoSimulatedModulesAnsweringTogetherAreAShort) {
  chain.add(0x1001, Comm::FirmwareVersion{});
  configure();
  // A second head of the chain: it answers every request as if first.
  Comm::SrmSimPeriph twin(1, 0x2002, Comm::FirmwareVersion{});
  SimPacket out{};
  SimPacket in{};
  while (!daisy.is_complete() && now < 2'000'000) {
    while (const std::size_t length = daisy.daisy_get_request(out, now)) {
      const std::span<const uint8_t> packet(out.data(), length);
      chain.receive(packet);
      twin.receive(packet, true);
    }
    while (chain.next_packet(static_cast<uint64_t>(now), in) || twin.next_packet(static_cast<uint64_t>(now), in)) {
      daisy.daisy_receive(in, now);
    }
    now += kDaisyStepUs;
  }
  ASSERT_EQ(shorts.size(), 1u);
  EXPECT_EQ(shorts[0] & Comm::kShortDetailShorted, Comm::kShortDetailShorted);
  EXPECT_EQ(daisy.last_address(), 31);
  EXPECT_FALSE(chain.module(0).addressed());
}

TEST_F(DaisyChainTest, DamagedOrForeignPacketsAreNotTaken) {
  configure();
  SimPacket out{};
  daisy.daisy_get_request(out, 0);
  std::vector<uint8_t> truncated = daisy_answer(32, 0xA);
  truncated.resize(12);
  std::vector<uint8_t> other_key = daisy_answer(32, 0xA);
  Comm::set_j1939_pgn(other_key, 0xE0);
  const std::vector<std::vector<uint8_t>> packets = {
      {}, {0, 8, 0, 0}, truncated, daisy_answer(32, 0xA, 5), daisy_answer(32, 0xA, 0), other_key};
  for (const auto& packet : packets) EXPECT_FALSE(daisy.daisy_receive(packet, 200'000)) << packet.size();
  daisy.daisy_get_request(out, 200'000);
  for (int64_t t : {400'000, 600'000, 800'000}) daisy.daisy_get_request(out, t);
  EXPECT_TRUE(daisy.is_complete());
  EXPECT_EQ(daisy.last_address(), 31);
  // A six-byte serial is enough.
  EXPECT_TRUE(daisy.daisy_receive(daisy_answer(32, 0xA, 6), 900'000));
}

}  // namespace
