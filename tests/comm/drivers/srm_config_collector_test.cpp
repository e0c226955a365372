#include "comm/drivers/srm_config_collector.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "comm/features/feature_test_support.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/srm_device_table.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace srm_collector_test {
namespace {

using feature_test::Names;
using Collector = Comm::SrmConfigCollector;
using Lines = std::vector<std::string>;

constexpr int kCollectorSlot = 3;
constexpr int64_t kCollectorStart = 1'000'000;
constexpr uint32_t kDownForce = 192;
constexpr uint32_t kDrives = 160;
constexpr uint32_t kLiquid = 155;
constexpr uint32_t kSeedSensor = 161;
constexpr uint32_t kAuxStatus = 0xF2A6;

constexpr uint16_t kKind1 = Comm::kSrmEntryDownForceKind1;
constexpr uint16_t kKind2 = Comm::kSrmEntryDownForceKind2;
constexpr uint16_t kPort0 = 1u << Comm::kSrmEntryLiquidPortShift;
constexpr uint16_t kPort1 = 1u << (Comm::kSrmEntryLiquidPortShift + 1);
constexpr uint16_t kDrive0 = 1u << Comm::kSrmEntryDriveShift;
constexpr uint16_t kDrive1 = 1u << (Comm::kSrmEntryDriveShift + 1);
constexpr uint16_t seed_kind(int kind) { return static_cast<uint16_t>(kind << Comm::kSrmEntrySeedSensorShift); }

// One request the collector wrote.
struct CollectorRequest {
  int64_t at_us;  // since the start
  std::vector<uint8_t> data;
  bool operator==(const CollectorRequest&) const = default;
};

class SrmConfigCollectorTest : public feature_test::FeatureTest {
 protected:
  SrmConfigCollectorTest() {
    entry_.flags = Comm::kSrmEntryPresent | Comm::kSrmEntryFound;
    take_log_lines();
  }

  // The requests of one call every 10 ms up to the given time since the start.
  std::vector<CollectorRequest> requests_until(int64_t end_us) {
    std::vector<CollectorRequest> sent;
    for (; now_ <= kCollectorStart + end_us; now_ += 10'000) {
      std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
      const int length = collector_.fill_request(packet, now_);
      if (length == 0) continue;
      const uint32_t id = Comm::incab_id(packet);
      EXPECT_EQ(Comm::can_key(id), 234U);
      EXPECT_EQ(Comm::incab_group(id), 15);
      EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(packet));
      const std::span<const uint8_t> data = Comm::incab_data(packet);
      sent.push_back({now_ - kCollectorStart, {data.begin(), data.end()}});
    }
    return sent;
  }

  // Lets each state run out until the collector is in state.
  void give_up_until(Collector::State state) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    while (collector_.state() != state) {
      now_ += Collector::kStatePeriodUs;
      collector_.fill_request(packet, now_);
    }
  }

  bool answer(uint32_t key, const std::vector<uint8_t>& data) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = Comm::write_can_message(packet, key, data);
    EXPECT_GT(length, 0);
    return collector_.take_answer(std::span(packet).first(static_cast<std::size_t>(length)), now_);
  }

  int64_t now_ = kCollectorStart;
  Comm::SrmTableEntry entry_;
  Collector collector_{entry_, kCollectorSlot, status_, kCollectorStart};
};

TEST_F(SrmConfigCollectorTest, RequestsGoOutEveryQuarterSecondFromAQuarterSecondIn) {
  EXPECT_EQ(collector_.state(), Collector::STATE_KV_CONFIG);
  const std::vector<uint8_t> down_force{0, 192, 0};
  EXPECT_EQ(requests_until(1'000'000), (std::vector<CollectorRequest>{
                                            {250'000, down_force},
                                            {500'000, down_force},
                                            {750'000, down_force},
                                            {1'000'000, down_force},
                                        }));
  // A caller late by several periods gets one request; the next keeps the beat.
  now_ = kCollectorStart + 1'900'000;
  EXPECT_EQ(requests_until(2'300'000),
            (std::vector<CollectorRequest>{{1'900'000, down_force}, {2'000'000, down_force}, {2'250'000, down_force}}));
}

TEST_F(SrmConfigCollectorTest, PacketTooSmallLeavesTheRequestDue) {
  now_ += 250'000;
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  EXPECT_EQ(collector_.fill_request(std::span(packet).first(12), now_), 0);
  EXPECT_EQ(collector_.fill_request(std::span(packet).first(13), now_), 13);
  EXPECT_EQ(collector_.fill_request(packet, now_), 0);
}

TEST_F(SrmConfigCollectorTest, SilentModuleIsAskedEachQuestionForFiveSeconds) {
  struct Question {
    Collector::State state;
    std::vector<uint8_t> request;
    Names confirmed_after;  // the query-finished marks once the state gave up
  };
  const auto at = [](const char* name) { return std::string(name) + "[" + std::to_string(kCollectorSlot) + "]"; };
  const std::vector<Question> questions = {
      {Collector::STATE_KV_CONFIG, {0, 192, 0}, {at("KVDown"), at("KVLift")}},
      {Collector::STATE_KROTOR_CONFIG, {0, 160, 0}, {at("EDSRMs0"), at("EDSRMs1"), at("InsctRows"), at("WPRISMrows")}},
      {Collector::STATE_KDOSE_CONFIG, {0, 155, 0}, {at("KDOSErows0"), at("KDOSErows1")}},
      {Collector::STATE_SEED_SENSOR_CONFIG, {0, 161, 0}, {at("SSRows"), at("JCRows"), at("FIRMERrows")}},
      {Collector::STATE_PDM_STATUS, {0xA6, 0xF2, 0}, {}},
  };
  Names confirmed;
  for (std::size_t n = 0; n < questions.size(); ++n) {
    const Question& q = questions[n];
    SCOPED_TRACE(Collector::STATE_KV_CONFIG + static_cast<int>(n));
    const int64_t entered = static_cast<int64_t>(n) * Collector::kStatePeriodUs;
    EXPECT_EQ(collector_.state(), q.state);
    const std::vector<CollectorRequest> sent = requests_until(entered + Collector::kStatePeriodUs - 10'000);
    ASSERT_EQ(sent.size(), 19U);  // 250 ms to 4.75 s
    EXPECT_EQ(sent.front(), (CollectorRequest{entered + 250'000, q.request}));
    EXPECT_EQ(sent.back().at_us, entered + 4'750'000);
    EXPECT_EQ(this->confirmed(), confirmed);
    requests_until(entered + Collector::kStatePeriodUs);  // gives up
    confirmed.insert(q.confirmed_after.begin(), q.confirmed_after.end());
    EXPECT_EQ(this->confirmed(), confirmed);
  }
  EXPECT_TRUE(collector_.is_complete());
  EXPECT_TRUE(requests_until(60'000'000).empty());
  EXPECT_EQ(present(), Names{});
  EXPECT_EQ(entry_.flags, Comm::kSrmEntryPresent | Comm::kSrmEntryFound) << "silence keeps the entry";
  EXPECT_FALSE(collector_.take_result());
}

TEST_F(SrmConfigCollectorTest, LateCallerMovesOnOneQuestionAtATime) {
  now_ += 12'000'000;
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  EXPECT_EQ(collector_.fill_request(packet, now_), 0) << "the new question waits its quarter second";
  EXPECT_EQ(collector_.state(), Collector::STATE_KROTOR_CONFIG);
  EXPECT_EQ(requests_until(12'250'000).size(), 1U);
}

struct AnswerCase {
  const char* name;
  Collector::State in;
  uint16_t flags_before;  // besides present and found
  uint32_t key;
  std::vector<uint8_t> data;
  bool handled;
  uint16_t flags_after;
  Collector::State next;
  Names present;  // marks of slot 3 (and the systems)
};

const std::vector<AnswerCase> kAnswerCases = {
    {"down force kind 1", Collector::STATE_KV_CONFIG, kKind2, kDownForce, {0, 1}, true, kKind1,
     Collector::STATE_KROTOR_CONFIG, {"SRM", "SRMs[3]", "KV", "KVDown[3]"}},
    {"down force kind 2", Collector::STATE_KV_CONFIG, kKind1, kDownForce, {0x30, 2}, true, kKind2,
     Collector::STATE_KROTOR_CONFIG, {"SRM", "SRMs[3]", "KV", "KVLift[3]"}},
    {"down force kind 3 clears both", Collector::STATE_KV_CONFIG, kKind1 | kKind2, kDownForce, {0, 3}, true, 0,
     Collector::STATE_KROTOR_CONFIG, {}},
    {"down force busy", Collector::STATE_KV_CONFIG, kKind1, kDownForce, {1, 2}, true, kKind1,
     Collector::STATE_KV_CONFIG, {}},
    {"down force failed", Collector::STATE_KV_CONFIG, kKind1, kDownForce, {0x12, 2}, true, kKind1,
     Collector::STATE_KV_CONFIG, {}},
    {"down force out of turn", Collector::STATE_PDM_STATUS, 0, kDownForce, {0, 1}, true, kKind1,
     Collector::STATE_PDM_STATUS, {"SRM", "SRMs[3]", "KV", "KVDown[3]"}},
    {"both drives", Collector::STATE_KROTOR_CONFIG, 0, kDrives, {0x30, 0}, true, kDrive0 | kDrive1,
     Collector::STATE_KDOSE_CONFIG, {"SRM", "SRMs[3]", "ED", "EDSRMs0[3]", "EDSRMs1[3]"}},
    {"second drive gone", Collector::STATE_KROTOR_CONFIG, kDrive1, kDrives, {0x90}, true, kDrive0,
     Collector::STATE_KDOSE_CONFIG, {"SRM", "SRMs[3]", "ED", "EDSRMs0[3]"}},
    {"drives out of turn", Collector::STATE_KV_CONFIG, 0, kDrives, {0x20}, true, kDrive1, Collector::STATE_KV_CONFIG,
     {"SRM", "SRMs[3]", "ED", "EDSRMs1[3]"}},
    // The liquid answer's status is three bits wide: bit 3 is the first port.
    {"first liquid port", Collector::STATE_KDOSE_CONFIG, kPort1, kLiquid, {0x08}, true, kPort0,
     Collector::STATE_SEED_SENSOR_CONFIG, {"SRM", "SRMs[3]", "KDOSE"}},
    {"both liquid ports", Collector::STATE_KDOSE_CONFIG, 0, kLiquid, {0x18}, true, kPort0 | kPort1,
     Collector::STATE_SEED_SENSOR_CONFIG, {"SRM", "SRMs[3]", "KDOSE"}},
    {"liquid busy", Collector::STATE_KDOSE_CONFIG, 0, kLiquid, {0x19}, true, 0, Collector::STATE_KDOSE_CONFIG, {}},
    {"seed sensor kind 1", Collector::STATE_SEED_SENSOR_CONFIG, seed_kind(4), kSeedSensor, {0x10}, true, seed_kind(1),
     Collector::STATE_PDM_STATUS, {"SRM", "SRMs[3]", "SSRows[3]"}},
    {"seed sensor kind 2", Collector::STATE_SEED_SENSOR_CONFIG, 0, kSeedSensor, {0x20}, true, seed_kind(2),
     Collector::STATE_PDM_STATUS, {"SRM", "SRMs[3]", "SSRows[3]"}},
    {"vellox", Collector::STATE_SEED_SENSOR_CONFIG, 0, kSeedSensor, {0x30}, true, seed_kind(3),
     Collector::STATE_PDM_STATUS, {"SRM", "SRMs[3]", "SSRows[3]", "SB", "JCRows[3]"}},
    {"seed sensor nibble 15", Collector::STATE_SEED_SENSOR_CONFIG, 0, kSeedSensor, {0xF0}, true, seed_kind(4),
     Collector::STATE_PDM_STATUS, {"SRM", "SRMs[3]", "SSRows[3]"}},
    {"seed sensor nibble 7", Collector::STATE_SEED_SENSOR_CONFIG, seed_kind(3), kSeedSensor, {0x70}, true, 0,
     Collector::STATE_PDM_STATUS, {}},
    // The seed-sensor status is four bits wide.
    {"seed sensor failed", Collector::STATE_SEED_SENSOR_CONFIG, 0, kSeedSensor, {0x18}, true, 0,
     Collector::STATE_SEED_SENSOR_CONFIG, {}},
    {"pdm fitted", Collector::STATE_PDM_STATUS, 0, kAuxStatus, {0x40, 0, 0, 0, 15}, true, 0, Collector::STATE_COMPLETE,
     {"SRMs[3]", "PDM", "PDMrows[3]"}},
    {"pdm not fitted", Collector::STATE_PDM_STATUS, 0, kAuxStatus, {0x40, 0, 0, 0, 14, 0, 0, 0}, true, 0,
     Collector::STATE_COMPLETE, {"SRMs[3]"}},
    {"aux status without pdm report", Collector::STATE_PDM_STATUS, 0, kAuxStatus, {0x3F, 0, 0, 0, 15}, true, 0,
     Collector::STATE_PDM_STATUS, {}},
    {"pdm out of turn", Collector::STATE_KV_CONFIG, 0, kAuxStatus, {0x40, 0, 0, 0, 15}, true, 0,
     Collector::STATE_KV_CONFIG, {"SRMs[3]", "PDM", "PDMrows[3]"}},
    // Answers too short for what they report change nothing.
    {"empty down force", Collector::STATE_KV_CONFIG, kKind1, kDownForce, {}, false, kKind1, Collector::STATE_KV_CONFIG,
     {}},
    {"down force without its kind", Collector::STATE_KV_CONFIG, kKind1, kDownForce, {0}, false, kKind1,
     Collector::STATE_KV_CONFIG, {}},
    {"empty drives", Collector::STATE_KROTOR_CONFIG, kDrive0, kDrives, {}, false, kDrive0,
     Collector::STATE_KROTOR_CONFIG, {}},
    {"empty liquid", Collector::STATE_KDOSE_CONFIG, kPort0, kLiquid, {}, false, kPort0, Collector::STATE_KDOSE_CONFIG,
     {}},
    {"empty seed sensor", Collector::STATE_SEED_SENSOR_CONFIG, seed_kind(2), kSeedSensor, {}, false, seed_kind(2),
     Collector::STATE_SEED_SENSOR_CONFIG, {}},
    {"empty aux status", Collector::STATE_PDM_STATUS, 0, kAuxStatus, {}, false, 0, Collector::STATE_PDM_STATUS, {}},
    {"pdm report without its value", Collector::STATE_PDM_STATUS, 0, kAuxStatus, {0x40, 0, 0, 0}, false, 0,
     Collector::STATE_PDM_STATUS, {}},
    {"not an answer", Collector::STATE_KV_CONFIG, 0, 0xF2A4, {0, 1, 2, 3, 4, 5, 6, 7}, false, 0,
     Collector::STATE_KV_CONFIG, {}},
};

class SrmConfigCollectorAnswerTest : public SrmConfigCollectorTest,
                                     public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SrmConfigCollectorAnswerTest, AnswerWritesTheEntryAndMarksTheRecord) {
  const AnswerCase& c = GetParam();
  const uint16_t identity_flags = Comm::kSrmEntryPresent | Comm::kSrmEntryFound;
  entry_.flags = identity_flags | c.flags_before;
  give_up_until(c.in);
  EXPECT_EQ(answer(c.key, c.data), c.handled);
  EXPECT_EQ(entry_.flags, identity_flags | c.flags_after);
  EXPECT_EQ(collector_.state(), c.next);
  EXPECT_EQ(present(), c.present);
}

INSTANTIATE_TEST_SUITE_P(Cases, SrmConfigCollectorAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& case_info) {
                           std::string name = case_info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

TEST_F(SrmConfigCollectorTest, ShortPacketIsNoAnswer) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  const int length = Comm::write_can_message(packet, kDownForce, std::vector<uint8_t>{0, 1});
  ASSERT_GT(length, 0);
  for (const std::size_t kept : {std::size_t{0}, std::size_t{5}, static_cast<std::size_t>(length) - 3}) {
    SCOPED_TRACE(kept);
    EXPECT_FALSE(collector_.take_answer(std::span(packet).first(kept), now_));
  }
  EXPECT_EQ(collector_.state(), Collector::STATE_KV_CONFIG);
  EXPECT_EQ(entry_.flags & kKind1, 0);
}

struct HoldCase {
  const char* name;
  Collector::State in;
  uint32_t key;
  std::vector<uint8_t> data;
  bool holds;
};

TEST_F(SrmConfigCollectorTest, BusyAnswersOfTheCurrentQuestionHoldIt) {
  const std::vector<HoldCase> cases = {
      {"down force busy", Collector::STATE_KV_CONFIG, kDownForce, {0x21, 2}, true},
      {"drives busy", Collector::STATE_KROTOR_CONFIG, kDrives, {0x31}, true},
      {"liquid busy", Collector::STATE_KDOSE_CONFIG, kLiquid, {0x19}, true},
      {"seed sensor busy", Collector::STATE_SEED_SENSOR_CONFIG, kSeedSensor, {0x31}, true},
      {"aux status without pdm report", Collector::STATE_PDM_STATUS, kAuxStatus, {0, 0, 0, 0, 15, 0, 0, 0}, true},
      {"failed", Collector::STATE_KV_CONFIG, kDownForce, {2, 2}, false},
      {"busy of another question", Collector::STATE_KV_CONFIG, kDrives, {1}, false},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    collector_.restart(now_);
    give_up_until(c.in);
    // An answer each second for 20 s.
    const int64_t entered = now_;
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    for (int64_t t = 0; t <= 20'000'000; t += 10'000) {
      now_ = entered + t;
      if (t % 1'000'000 == 0) answer(c.key, c.data);
      collector_.fill_request(packet, now_);
    }
    EXPECT_EQ(collector_.state() == c.in, c.holds);
    give_up_until(Collector::STATE_COMPLETE);
  }
}

TEST_F(SrmConfigCollectorTest, CompleteCollectorSendsNothingButStillTakesAnswers) {
  give_up_until(Collector::STATE_COMPLETE);
  EXPECT_FALSE(collector_.take_result()) << "nothing was answered";
  EXPECT_TRUE(requests_until(20'000'000).empty());
  EXPECT_TRUE(answer(kDrives, {0x10}));
  EXPECT_EQ(entry_.flags & (kDrive0 | kDrive1), kDrive0);
  EXPECT_TRUE(collector_.is_complete());
  EXPECT_TRUE(collector_.take_result());
  EXPECT_FALSE(collector_.take_result()) << "the result is taken once";
}

TEST_F(SrmConfigCollectorTest, ResultIsReadyOnlyWhenComplete) {
  EXPECT_TRUE(answer(kDownForce, {0, 1}));
  EXPECT_FALSE(collector_.take_result());
  give_up_until(Collector::STATE_PDM_STATUS);
  EXPECT_TRUE(answer(kSeedSensor, {0x10}));
  EXPECT_TRUE(answer(kAuxStatus, {0x40, 0, 0, 0, 0}));
  EXPECT_TRUE(collector_.is_complete());
  EXPECT_TRUE(collector_.take_result()) << "the seed-sensor answer is still unreported";
}

TEST_F(SrmConfigCollectorTest, RestartAsksAgainFromTheFirstQuestion) {
  give_up_until(Collector::STATE_COMPLETE);
  const int64_t restarted = now_ - kCollectorStart;
  collector_.restart(now_);
  EXPECT_EQ(collector_.state(), Collector::STATE_KV_CONFIG);
  EXPECT_EQ(requests_until(restarted + 500'000),
            (std::vector<CollectorRequest>{{restarted + 250'000, {0, 192, 0}}, {restarted + 500'000, {0, 192, 0}}}));
}

TEST_F(SrmConfigCollectorTest, TransitionsAreLoggedWithEitherOption) {
  for (int* option : {&opt::d_srm, &opt::d_detailed_log}) {
    ScopedOption on(*option, 1);
    collector_.restart(now_);
    take_log_lines();
    answer(kDownForce, {0, 3});
    collector_.restart(now_);
    collector_.restart(now_);
    EXPECT_EQ(take_log_lines(),
              (Lines{"SRM: config collector state transition: STATE_KV_CONFIG -> STATE_KROTOR_CONFIG\n",
                     "SRM: config collector state transition: STATE_KROTOR_CONFIG -> STATE_KV_CONFIG\n"}));
  }
  answer(kDownForce, {0, 3});
  EXPECT_EQ(take_log_lines(), Lines{});
}

}  // namespace
}  // namespace srm_collector_test
