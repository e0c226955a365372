// The production-line test: the Wi-Fi order, the three checks and the
// result packet, with the programs stood in for.
#include "comm/gateways/manufacturing_test.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using Comm::ManufacturingTest;

class FakeRunner final : public Comm::CommandRunner {
 public:
  std::optional<std::string> output_of(const std::vector<std::string>& argv) override {
    asked.push_back(argv);
    const auto found = outputs.find(argv.at(0));
    if (found == outputs.end()) return std::nullopt;
    return found->second;
  }
  void start(const std::vector<std::string>& argv) override { started.push_back(argv); }

  std::map<std::string, std::string> outputs;
  std::vector<std::vector<std::string>> asked;
  std::vector<std::vector<std::string>> started;
};

// Runs the checks at once on the calling thread.
std::future<uint8_t> run_inline(std::function<uint8_t()> work) {
  std::promise<uint8_t> promise;
  promise.set_value(work());
  return promise.get_future();
}

std::vector<uint8_t> result_data(ManufacturingTest& test) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  const int length = test.build_mfg_result(packet);
  if (length <= 0) return {};
  const auto data = Comm::incab_data(std::span<const uint8_t>(packet).first(static_cast<std::size_t>(length)));
  return {data.begin(), data.end()};
}

class ManufacturingTestTest : public testing::Test {
 protected:
  ManufacturingTestTest() { take_log_lines(); }
  ~ManufacturingTestTest() override { take_log_lines(); }
};

TEST_F(ManufacturingTestTest, OnlyTheWifiNumberStartsTheAccessPoint) {
  FakeRunner runner;
  ManufacturingTest test(&runner, run_inline);
  struct Case {
    uint32_t key;
    bool wifi;
  };
  const Case cases[] = {{0x1C8, true}, {0xC8, false}, {0x1C9, false}, {0x1C7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(test.check_wifi_request(c.key), c.wifi);
  }
  ASSERT_EQ(runner.started.size(), 1u);
  EXPECT_EQ(runner.started[0], (std::vector<std::string>{"/bin/systemctl", "start", "hostapd"}));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Enabling Wifi ...\n"});
}

TEST_F(ManufacturingTestTest, WithoutARunnerNothingIsRunAndTheResultCarriesOnlyTheStatusBits) {
  ScopedOption x86(opt::x86, 1);
  ASSERT_EQ(Comm::mfg_command_runner(), nullptr);
  ManufacturingTest test(nullptr);
  EXPECT_TRUE(test.check_wifi_request(Comm::kEnableWifiKey));
  EXPECT_TRUE(result_data(test).empty()) << "no result before a run";

  test.run_mfg_test(0xFF);
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  const int length = test.build_mfg_result(packet);
  ASSERT_EQ(length, 52);
  const uint32_t id = Comm::incab_id(packet);
  EXPECT_EQ(Comm::pdu_format(id), 201);
  EXPECT_EQ(Comm::data_page(id), 1);
  std::vector<uint8_t> expected(Comm::kMfgResultSize, 0);
  expected[1] = 3;
  expected[2] = 1;
  expected[3] = 225;
  expected[Comm::kMfgFlagsOffset] = 0x03;
  const auto data = Comm::incab_data(std::span<const uint8_t>(packet).first(static_cast<std::size_t>(length)));
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), expected);
  EXPECT_TRUE(result_data(test).empty()) << "the result is sent once";
}

TEST_F(ManufacturingTestTest, EachCheckSetsItsBitWhenItsProgramPrintsItsText) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> outputs;
    uint8_t flags;
  };
  const Case cases[] = {
      {"all pass",
       {{"/bin/dmesg", "i2c: at24 3-0050: 256 byte eeprom"},
        {"/usr/bin/test-mfi", "device 0x200 ok"},
        {"/sbin/ifconfig", "eth0 ...\nwlan0 ..."}},
       0x38},
      {"eeprom only", {{"/bin/dmesg", "at24 3"}, {"/usr/bin/test-mfi", "0x100"}, {"/sbin/ifconfig", "eth0"}}, 0x20},
      {"mfi and wireless", {{"/usr/bin/test-mfi", "0x200"}, {"/sbin/ifconfig", "wlan0"}}, 0x18},
      {"no programs", {}, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunner runner;
    runner.outputs = c.outputs;
    ManufacturingTest test(&runner, run_inline);
    test.run_mfg_test(0x01);
    const std::vector<uint8_t> data = result_data(test);
    ASSERT_EQ(data.size(), Comm::kMfgResultSize);
    EXPECT_EQ(data[Comm::kMfgFlagsOffset], c.flags | 0x01);
    EXPECT_EQ(runner.asked, (std::vector<std::vector<std::string>>{{"/bin/dmesg"}, {"/usr/bin/test-mfi"}, {"/sbin/ifconfig"}}));
  }
}

TEST_F(ManufacturingTestTest, TheResultWaitsForTheChecksAndForRoom) {
  FakeRunner runner;
  std::promise<uint8_t> checks;
  int launches = 0;
  ManufacturingTest test(&runner, [&](std::function<uint8_t()>) {
    ++launches;
    return checks.get_future();
  });
  test.run_mfg_test(0);
  test.run_mfg_test(0);
  EXPECT_EQ(launches, 1) << "a test still running is left to finish";
  EXPECT_TRUE(result_data(test).empty());

  checks.set_value(Comm::kMfgFlagWireless);
  std::array<uint8_t, 51> small{};
  EXPECT_EQ(test.build_mfg_result(small), 0);
  const std::vector<uint8_t> data = result_data(test);
  ASSERT_EQ(data.size(), Comm::kMfgResultSize);
  EXPECT_EQ(data[Comm::kMfgFlagsOffset], Comm::kMfgFlagWireless);
}

}  // namespace
