// A row module's device object asking its module what it found: the boot
// conversation with a simulated module, the questions in CONFIG, the
// answers and the feature record.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "comm/sim/srm_sim_periph.h"
#include "options/options.h"
#include "periph_srm_test_support.h"
#include "support/scoped_option.h"

namespace srm_device_test {
namespace {

using Comm::SrmState;
using Keys = std::vector<std::pair<int64_t, uint32_t>>;
using Lines = std::vector<std::string>;

constexpr uint32_t kCollectorBootKey = 229;
constexpr uint32_t kCollectorRequestKey = 234;
constexpr uint32_t kCollectorDrivesKey = 160;
constexpr uint16_t kCollectorIdentityFlags = Comm::kSrmEntryPresent;

class PeriphSrmCollectorTest : public PeriphSrmTest {
 protected:
  // Runs the device against the simulated module, one call each 10 ms,
  // every packet of either side delivered at once.
  void converse(int64_t span_us) {
    const int64_t start = clock_.monotonic_us();
    for (int64_t t = 0; t < span_us; t += 10'000) {
      clock_.set_monotonic_us(start + t);
      std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
      if (const int length = device_.get_request(packet, clock_.monotonic_us())) {
        module_.receive(std::span(packet).first(static_cast<std::size_t>(length)), true);
      }
      std::array<uint8_t, Comm::kIncabMaxPacketLength> answer{};
      while (module_.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), answer)) {
        device_.process_packet(std::span(answer).first(Comm::packet_length(answer)), clock_.monotonic_us());
        answer = {};
      }
    }
  }

  Comm::SrmSimPeriph module_{kIndex, 0x6655'4433'2211, Comm::FirmwareVersion{}};
};

TEST_F(PeriphSrmCollectorTest, SimulatedModuleBootsAndReportsWhatItFound) {
  ScopedOption srm_log(opt::d_srm, 1);
  module_.set_kalvorn_mode(1);
  module_.set_drive_flags(true, true, false);
  module_.set_liquid_flags(true, false);
  module_.set_seed_sensor_detection(3);
  mark_present();
  host_.update_finished = true;
  converse(100'000);

  EXPECT_EQ(device_.state(), Comm::SRM_STATE_RUNNING);
  EXPECT_EQ(take_log_lines(),
            (Lines{
                "SRM #3: state transition: SRM_STATE_RESET -> SRM_STATE_FIRMWARE_UPDATE\n",
                "SRM #3: state transition: SRM_STATE_FIRMWARE_UPDATE -> SRM_STATE_BOOT\n",
                "SRM #3: state transition: SRM_STATE_BOOT -> SRM_STATE_CONFIG\n",
                "SRM: config collector state transition: STATE_KV_CONFIG -> STATE_KROTOR_CONFIG\n",
                "SRM: config collector state transition: STATE_KROTOR_CONFIG -> STATE_KDOSE_CONFIG\n",
                "SRM: config collector state transition: STATE_KDOSE_CONFIG -> STATE_SEED_SENSOR_CONFIG\n",
                "SRM: config collector state transition: STATE_SEED_SENSOR_CONFIG -> STATE_PDM_STATUS\n",
                "SRM: config collector state transition: STATE_PDM_STATUS -> STATE_COMPLETE\n",
                "SRM #3: state transition: SRM_STATE_CONFIG -> SRM_STATE_RUNNING\n",
            }));
  EXPECT_EQ(host_.state_reports, std::vector<SrmState>{Comm::SRM_STATE_RUNNING});
  EXPECT_EQ(host_.configuration_reports, 1);
  const uint16_t found = Comm::kSrmEntryDownForceKind1 | 1u << Comm::kSrmEntryDriveShift |
                         1u << (Comm::kSrmEntryDriveShift + 1) | 1u << Comm::kSrmEntryLiquidPortShift |
                         3u << Comm::kSrmEntrySeedSensorShift;
  EXPECT_EQ(entry_.flags, kCollectorIdentityFlags | found);
  const Comm::PlanterFeatures& features = host_.features().features();
  EXPECT_TRUE(features.kv_down[kIndex].present);
  EXPECT_TRUE(features.ed_srms[1][kIndex].present);
  EXPECT_TRUE(features.jc_rows[kIndex].present) << "kind 3 is a Vellox";
  EXPECT_TRUE(features.pdm_rows[kIndex].confirmed);
  EXPECT_FALSE(features.pdm_rows[kIndex].present);
}

TEST_F(PeriphSrmCollectorTest, SilentModuleRunsOnceEveryQuestionHasGivenUp) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_CONFIG, clock_.monotonic_us());
  const auto first = request();
  EXPECT_FALSE(first.has_value()) << "the first question waits a quarter second";
  clock_.advance_us(250'000);
  const auto question = request();
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->key, kCollectorRequestKey);
  EXPECT_EQ(question->destination, 0x22);
  EXPECT_EQ(question->data, (std::vector<uint8_t>{0, 192, 0}));

  const Keys sent = requests_over(25'000'000);
  EXPECT_EQ(sent.size(), 5U * 19U - 1U);  // 19 a question but the one taken above
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_RUNNING);
  EXPECT_EQ(host_.configuration_reports, 0) << "nothing was answered";
  EXPECT_TRUE(requests_over(10'000'000).empty());
}

TEST_F(PeriphSrmCollectorTest, BootRequestComesFirstAndTheQuestionFollows) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  const Keys sent = requests_over(520'000);
  EXPECT_EQ(sent, (Keys{{0, kCollectorBootKey},
                        {100'000, kCollectorBootKey},
                        {200'000, kCollectorBootKey},
                        {250'000, kCollectorRequestKey},
                        {300'000, kCollectorBootKey},
                        {400'000, kCollectorBootKey},
                        {500'000, kCollectorBootKey},
                        {510'000, kCollectorRequestKey}}));
}

struct AnswerStateCase {
  const char* name;
  SrmState state;
  bool taken;
};

class PeriphSrmAnswerStateTest : public PeriphSrmTest, public ::testing::WithParamInterface<AnswerStateCase> {};

TEST_P(PeriphSrmAnswerStateTest, AnswersCountOnlyOnceTheModuleBooted) {
  const AnswerStateCase& c = GetParam();
  mark_present();
  device_.set_state(c.state, clock_.monotonic_us());
  receive(kCollectorDrivesKey, {0x10});
  EXPECT_EQ(entry_.flags, kCollectorIdentityFlags | (c.taken ? 1u << Comm::kSrmEntryDriveShift : 0u));
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriphSrmAnswerStateTest,
                         ::testing::Values(AnswerStateCase{"reset", Comm::SRM_STATE_RESET, false},
                                           AnswerStateCase{"update", Comm::SRM_STATE_FIRMWARE_UPDATE, false},
                                           AnswerStateCase{"boot", Comm::SRM_STATE_BOOT, true},
                                           AnswerStateCase{"config", Comm::SRM_STATE_CONFIG, true},
                                           AnswerStateCase{"running", Comm::SRM_STATE_RUNNING, true},
                                           AnswerStateCase{"error", Comm::SRM_STATE_ERROR, false}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PeriphSrmCollectorTest, RunningModuleReportsEachNewAnswer) {
  module_.set_drive_flags(true, false, false);
  mark_present();
  host_.update_finished = true;
  converse(100'000);
  ASSERT_EQ(device_.state(), Comm::SRM_STATE_RUNNING);
  ASSERT_EQ(host_.configuration_reports, 1);
  receive(kCollectorDrivesKey, {0x20});
  EXPECT_EQ(host_.configuration_reports, 2);
  EXPECT_EQ(entry_.flags, kCollectorIdentityFlags | 1u << (Comm::kSrmEntryDriveShift + 1));
  receive(kCollectorDrivesKey, {0x21});  // busy: nothing new
  EXPECT_EQ(host_.configuration_reports, 2);
}

TEST_F(PeriphSrmCollectorTest, ModuleReconfiguredAfterAnUnexpectedResetAsksAgain) {
  mark_present();
  host_.update_finished = true;
  converse(100'000);
  ASSERT_EQ(device_.state(), Comm::SRM_STATE_RUNNING);
  receive(224, {38, 0, 0, 0, 0, 0, 0});  // its boot loader again
  ASSERT_EQ(device_.state(), Comm::SRM_STATE_BOOT);
  converse(20'000);
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_RUNNING);
  EXPECT_EQ(host_.configuration_reports, 2);
}

TEST_F(PeriphSrmCollectorTest, GivingUpClearsTheModuleFromTheFeatureRecord) {
  auto& features = host_.features();
  const int64_t now = clock_.monotonic_us();
  for (const int entry : {kIndex, kIndex + 1}) {
    features.row_module_seen(entry, now);
    features.drive_seen(entry, 0, now);
    features.row_confirmed(entry);
  }
  requests_over(11'000'000);
  ASSERT_EQ(device_.state(), Comm::SRM_STATE_ERROR);
  const Comm::PlanterFeatures& f = features.features();
  EXPECT_EQ(f.srms[kIndex].code(), 0);
  EXPECT_EQ(f.ed_srms[0][kIndex].code(), 0);
  EXPECT_EQ(f.pdm_rows[kIndex].code(), 0);
  EXPECT_EQ(f.srms[kIndex + 1].code(), 6) << "the next module keeps its marks";
  EXPECT_EQ(f.ed_srms[0][kIndex + 1].code(), 6);
}

}  // namespace
}  // namespace srm_device_test
