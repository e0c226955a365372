#include "comm/periph/periph_srm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "comm/periph/periph_stats.h"
#include "options/options.h"
#include "periph_srm_test_support.h"
#include "support/scoped_option.h"

namespace srm_device_test {
namespace {

using Comm::SrmState;
using Keys = std::vector<std::pair<int64_t, uint32_t>>;

constexpr uint32_t kResetKey = 190;
constexpr uint32_t kBootKey = 229;
constexpr uint32_t kRequestKey = 234;

TEST_F(PeriphSrmTest, ResetRequestGoesOutEachSecondToTheModule) {
  EXPECT_EQ(device_.name, "SRM #3");
  EXPECT_EQ(device_.address, 0x22);
  const auto first = request();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->key, kResetKey);
  EXPECT_EQ(first->destination, 0x22);
  EXPECT_EQ(first->data, std::vector<uint8_t>{1});
  clock_.advance_us(10'000);
  EXPECT_EQ(requests_over(3'000'000), (Keys{{990'000, kResetKey}, {1'990'000, kResetKey}, {2'990'000, kResetKey}}));
}

TEST_F(PeriphSrmTest, BootRequestCarriesTheIdentityEachHundredMilliseconds) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  const auto boot = request();
  ASSERT_TRUE(boot.has_value());
  EXPECT_EQ(boot->key, kBootKey);
  EXPECT_EQ(boot->destination, 0x22);
  EXPECT_EQ(boot->data, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0, 0}));
  clock_.advance_us(10'000);
  const Keys sent = requests_over(300'000);
  // The first configuration question goes out between them, 250 ms in.
  EXPECT_EQ(sent, (Keys{{90'000, kBootKey}, {190'000, kBootKey}, {240'000, kRequestKey}, {290'000, kBootKey}}));
}

TEST_F(PeriphSrmTest, GivesUpBootingAfterTenSecondsOnce) {
  const Keys sent = requests_over(12'000'000);
  ASSERT_EQ(sent.size(), 10u);  // seconds 0 to 9, then nothing
  EXPECT_EQ(sent.back().first, 9'000'000);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_ERROR);
  EXPECT_EQ(host_.state_reports, std::vector<SrmState>{Comm::SRM_STATE_ERROR});
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SRM: Giving up booting SRM at address 22\n"});
}

TEST_F(PeriphSrmTest, TimeTheDisplayDidNotAskDoesNotCountTowardGivingUp) {
  requests_over(5'000'000);
  clock_.advance_us(15'000'000);  // the communication thread stood
  requests_over(4'000'000);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_RESET);
  requests_over(2'000'000);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_ERROR);
}

TEST_F(PeriphSrmTest, ConfiguredModuleIsNeverGivenUp) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_CONFIG, clock_.monotonic_us());
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  host_.pending = true;  // present through its firmware update from now on
  requests_over(15'000'000);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_BOOT);
}

TEST_F(PeriphSrmTest, FirmwareUpdateWaitsForTheUpdateToFinishThenBoots) {
  host_.pending = true;
  device_.set_state(Comm::SRM_STATE_FIRMWARE_UPDATE, clock_.monotonic_us());
  EXPECT_TRUE(requests_over(30'000'000).empty());
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_FIRMWARE_UPDATE);
  host_.update_finished = true;
  const auto boot = request();
  ASSERT_TRUE(boot.has_value());
  EXPECT_EQ(boot->key, kBootKey);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_BOOT);
}

TEST_F(PeriphSrmTest, AbsentModuleFallsBackToResetAndCounts) {
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  take_log_lines();
  const auto boot = request();  // the boot request built before the check still goes out
  ASSERT_TRUE(boot.has_value());
  EXPECT_EQ(boot->key, kBootKey);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_RESET);
  EXPECT_EQ(device_.reset_count(), 1u);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SRM #3 has disappeared\n"});
}

TEST_F(PeriphSrmTest, StateTransitionsAreLoggedOnceWithTheOption) {
  ScopedOption srm_log(opt::d_srm, 1);
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SRM #3: state transition: SRM_STATE_RESET -> SRM_STATE_BOOT\n"});
}

TEST_F(PeriphSrmTest, DisabledModuleSendsNothing) {
  device_.enable(0);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"RESET: Srm SRM #3 enable(0)\n", "RESET: Srm SRM #3 reset\n"}));
  EXPECT_TRUE(requests_over(2'000'000).empty());
  device_.enable(1);
  EXPECT_TRUE(request().has_value());
}

struct StatusCase {
  const char* name;
  SrmState state;
  std::map<Comm::SrmSubDevice, int> updates;
  bool krotor_expected;
  bool krotor_present;
  // Records 0 (the module), 1 (kRotor side 0) and 6 (kDose side 0): present, progress, state.
  std::vector<std::tuple<bool, int, int>> records;
};

class PeriphSrmStatusTest : public PeriphSrmTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PeriphSrmStatusTest, ReportsTheModuleAndTheModulesItCarries) {
  const StatusCase& c = GetParam();
  host_.pending = true;
  device_.set_state(c.state, clock_.monotonic_us());
  host_.updates = c.updates;
  auto& features = const_cast<Comm::PlanterFeatures&>(host_.features().features());
  features.ed_srms[0][kIndex].expected = c.krotor_expected;
  features.ed_srms[0][kIndex].present = c.krotor_present;
  Comm::PeriphStats stats;
  device_.append_status_entries(stats);
  ASSERT_EQ(stats.basic_count(), 10);
  const auto records = stats.basic_records();
  const std::vector<int> types = {11, 12, 12, 13, 14, 16, 17, 17, 19, 20};
  for (std::size_t n = 0; n < types.size(); ++n) {
    const Comm::BasicPeriphRecord r = Comm::read_basic_record(records.subspan(n * 5, 5));
    EXPECT_EQ(r.type, types[n]) << n;
    EXPECT_EQ(r.bus, 2) << n;
  }
  const std::vector<std::size_t> picked = {0, 1, 6};
  for (std::size_t n = 0; n < picked.size(); ++n) {
    const Comm::BasicPeriphRecord r = Comm::read_basic_record(records.subspan(picked[n] * 5, 5));
    EXPECT_EQ(std::tuple(r.active, r.update_percent, r.state), c.records[n]) << c.name << " record " << picked[n];
  }
  EXPECT_EQ(Comm::read_basic_record(records.subspan(2 * 5, 5)).index, kIndex * 2 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriphSrmStatusTest,
    ::testing::Values(
        StatusCase{"reset", Comm::SRM_STATE_RESET, {}, false, false, {{false, 0, 3}, {true, 0, 0}, {true, 100, 0}}},
        StatusCase{"update under way",
                   Comm::SRM_STATE_FIRMWARE_UPDATE,
                   {{Comm::SrmSubDevice::kSrm, 40}},
                   false,
                   false,
                   {{true, 40, 5}, {true, 0, 0}, {true, 100, 0}}},
        StatusCase{"update over", Comm::SRM_STATE_BOOT, {}, true, false, {{true, 0, 3}, {true, 0, 3}, {true, 100, 0}}},
        StatusCase{"running, drives there",
                   Comm::SRM_STATE_RUNNING,
                   {{Comm::SrmSubDevice::kKDoseB, 30}},
                   true,
                   true,
                   {{true, 0, 7}, {true, 0, 7}, {true, 30, 5}}},
        StatusCase{"error, drive updating",
                   Comm::SRM_STATE_ERROR,
                   {{Comm::SrmSubDevice::kKRotor, 70}, {Comm::SrmSubDevice::kKDoseA, 90}, {Comm::SrmSubDevice::kKDoseB, 20}},
                   false,
                   false,
                   {{true, 0, 1}, {true, 70, 5}, {true, 20, 5}}}),
    [](const auto& case_info) {
      std::string name = case_info.param.name;
      for (char& ch : name) {
        if (ch == ' ' || ch == ',') ch = '_';
      }
      return name;
    });

TEST_F(PeriphSrmTest, StatusStopsAtAFullRecord) {
  Comm::PeriphStats stats;
  while (stats.basic_count() < Comm::PeriphStats::kMaxBasicRecords - 3) stats.append_basic();
  device_.append_status_entries(stats);
  EXPECT_EQ(stats.basic_count(), Comm::PeriphStats::kMaxBasicRecords);
}

}  // namespace
}  // namespace srm_device_test
