// The in-cab link as the program runs it, from start-up to a lost module:
// the real in-cab driver as the gateway bus's gateway and the readiness
// tracker installed, with the module played by a replay script of its
// answers and reports. Pass by pass the test notes what goes out on the
// wire, the driver's state and the bus's ready line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/framing/byte_stuffing.h"
#include "comm/framing/framing_bytes.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_driver.h"
#include "comm/gateways/incab_messages.h"
#include "comm/link/comm_ready.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_ready_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::KeptDcPackets;
using link_test::ListeningDriver;

// The script's times, link time (the script loads at the link's start).
// The module confirms the reset the driver asked for at start-up, answers
// the reset requests late (so that they repeat), then reports.
constexpr int64_t kScenarioResetNoticeUs = 20'000;
constexpr int64_t kScenarioResetAnswerUs = 1'300'000;
constexpr int64_t kScenarioReportsUs = 1'500'000;
constexpr int64_t kScenarioRadarPeriodUs = 200'000;
constexpr int64_t kScenarioPowerupPeriodUs = 500'000;
// The power-up status stops after this many reports, the last at 11 s.
constexpr int kScenarioPowerupReports = 20;
constexpr int64_t kScenarioLastPowerupUs =
    kScenarioReportsUs + (kScenarioPowerupReports - 1) * kScenarioPowerupPeriodUs;
constexpr int64_t kScenarioEndUs = 17'000'000;

// Frames are 100 ms apart until the first statistics pass after 1 s, then
// 40 ms; a frame may start one 10 ms pass after its deadline.
constexpr int64_t kScenarioPassUs = GatewayLinkHarness::kPassUs;
constexpr int64_t kScenarioEarlyFrameUs = 100'000;
constexpr int64_t kScenarioFrameUs = 40'000;
constexpr int64_t kScenarioFrameSlackUs = kScenarioFrameUs + kScenarioPassUs;

constexpr uint8_t kScenarioRequestedResetNotice = 0xFB;
// Version 0.0.0 and CRC 0, as the driver's image without incab.hex: no update.
const WireBytes kScenarioResetAnswer = {0, 0, 0, 0, 0};
const WireBytes kScenarioPowerupStatus(12, 0);
// Radar 5.25 (stable), switches 0x05, 13.5 V, 42 pulses, period 20 ms, radar present.
const WireBytes kScenarioRadarReport = {0x0D, 0x82, 0x05, 135, 42, 20, 0x81};

std::string scenario_seconds(int64_t us) { return std::to_string(static_cast<double>(us) / 1e6); }

// A read line of the script: at at_us, then every period_us (0 for once)
// limit times (0 for no limit).
std::string scenario_read(uint32_t id, const WireBytes& data, int64_t at_us, int64_t period_us = 0, int limit = 0) {
  std::string words = "read at " + scenario_seconds(at_us);
  if (period_us > 0) words += " period " + scenario_seconds(period_us);
  if (limit > 0) words += " limit " + std::to_string(limit);
  return link_test::script_line(words, incab_packet(id, data));
}

// The module's side of the scenario.
std::string scenario_module_script() {
  using namespace Comm;
  return scenario_read(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {kScenarioRequestedResetNotice}, kScenarioResetNoticeUs) +
         scenario_read(INCAB_PGN_422_RESET_INCAB, kScenarioResetAnswer, kScenarioResetAnswerUs) +
         scenario_read(INCAB_PGN_SEND_POWERUP_STATUS, kScenarioPowerupStatus, kScenarioReportsUs,
                       kScenarioPowerupPeriodUs, kScenarioPowerupReports) +
         scenario_read(INCAB_PGN_SEND_INCAB_DATA, kScenarioRadarReport, kScenarioReportsUs, kScenarioRadarPeriodUs);
}

// The id word of a stuffed packet the link wrote.
uint32_t scenario_written_id(const WireBytes& wire) { return Comm::incab_id(unstuffed(wire)); }

bool scenario_has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

class InCabLinkScenarioTest : public ::testing::Test {
 protected:
  struct Written {
    int64_t at_us;
    uint32_t id;
  };
  struct StateSeen {
    int64_t at_us;
    Comm::InCabState state;
  };

  // Starts the link with the module's script and, when given, more lines.
  void start(const std::string& more_lines = "") {
    write_file_text(folder_.file("module.txt"), scenario_module_script() + more_lines);
    harness_.comm.comm_ready =
        std::make_unique<Comm::CommReady>(harness_.poster, harness_.clock, harness_.comm.modes);
    harness_.comm.readiness = harness_.comm.comm_ready.get();
    ASSERT_TRUE(harness_.start());
    incab_ = dynamic_cast<Comm::InCab*>(harness_.comm.gateway_driver.get());
    ASSERT_NE(incab_, nullptr);
  }

  // Runs pass by pass up to link time until_us, noting what each pass did.
  void run_until(int64_t until_us) {
    while (harness_.elapsed_us() <= until_us) {
      const int64_t now = harness_.elapsed_us();
      harness_.run_until(now);
      const auto& writes = harness_.wire().writes();
      for (std::size_t i = writes_seen_; i < writes.size(); ++i) {
        written_.push_back({now, scenario_written_id(writes[i])});
      }
      writes_seen_ = writes.size();
      if (states_.empty() || states_.back().state != incab_->state()) states_.push_back({now, incab_->state()});
      for (std::string line : take_log_lines()) {
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (scenario_has(line, "Gateway is ready, enable drivers")) ready_lines_us_.push_back(now);
        if (scenario_has(line, "InCab state transition: ")) transitions_.push_back(line.substr(line.find(": ") + 2));
      }
    }
  }

  std::vector<int64_t> written_at(uint32_t id) const {
    std::vector<int64_t> times;
    for (const Written& w : written_) {
      if (w.id == id) times.push_back(w.at_us);
    }
    return times;
  }

  // When the driver was first seen in state after link time from_us.
  int64_t first_seen(Comm::InCabState state, int64_t from_us = 0) const {
    for (const StateSeen& seen : states_) {
      if (seen.state == state && seen.at_us >= from_us) return seen.at_us;
    }
    ADD_FAILURE() << "never in " << Comm::incab_state_name(state) << " after " << from_us;
    return -1;
  }

  // The DC bodies of type, in order.
  static std::vector<std::vector<uint8_t>> posted(int32_t type) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const auto& body : KeptDcPackets::posted) {
      if (ThreadComm::dc_body_type(body) == type) bodies.push_back(body);
    }
    return bodies;
  }

  // A DC body's time stamp as link time.
  int64_t link_time(const std::vector<uint8_t>& body) {
    const int64_t start_us = harness_.clock.monotonic_us() - harness_.elapsed_us();
    return body_value<int64_t>(body, offsetof(ThreadComm::DcBodyHeader, time)) - start_us;
  }

  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
  ScopedTextOption replay_{opt::tee_incab_packets_from_file, folder_.file("module.txt").c_str()};
  ScopedOption x86_{opt::x86, 1};
  ScopedOption transitions_logged_{opt::d_incab, 1};
  PostedPackets planter_control_;
  GatewayLinkHarness harness_;
  // A module behind the gateway, on the bus only where a test attaches it.
  ListeningDriver row_module_{harness_.clock};
  Comm::InCab* incab_ = nullptr;

  std::vector<Written> written_;
  std::size_t writes_seen_ = 0;
  std::vector<StateSeen> states_;
  std::vector<int64_t> ready_lines_us_;
  std::vector<std::string> transitions_;
};

TEST_F(InCabLinkScenarioTest, TheModuleIsAskedToResetWhenMoreThan100MsHavePassedUntilItAnswers) {
  start();
  run_until(kScenarioEndUs);

  const std::vector<int64_t> asks = written_at(Comm::INCAB_PGN_422_RESET_INCAB);
  ASSERT_FALSE(asks.empty());
  EXPECT_EQ(asks.front(), 0);
  // More than 100 ms after the last packet sent, so every other 100 ms
  // frame at first and every third 40 ms frame later.
  for (std::size_t i = 1; i < asks.size(); ++i) {
    SCOPED_TRACE(asks[i]);
    EXPECT_GT(asks[i] - asks[i - 1], kScenarioEarlyFrameUs);
    EXPECT_LE(asks[i] - asks[i - 1], 2 * kScenarioEarlyFrameUs);
  }
  // Asked up to the frame that took the answer, and never after it.
  const int64_t answered = first_seen(Comm::INCAB_STATE_WAIT_FOR_FIRMWARE);
  EXPECT_GE(answered, kScenarioResetAnswerUs);
  EXPECT_LT(answered, kScenarioResetAnswerUs + kScenarioFrameSlackUs);
  EXPECT_LT(asks.back(), answered);
  EXPECT_GT(asks.back(), answered - 2 * kScenarioEarlyFrameUs);
}

TEST_F(InCabLinkScenarioTest, TheFirstReportsMakeItRunAndTheBusEnablesItsDriversOnceItIsReady) {
  start();
  run_until(kScenarioEndUs);

  const int64_t running = first_seen(Comm::INCAB_STATE_RUNNING);
  EXPECT_GE(running, kScenarioReportsUs);
  EXPECT_LT(running, kScenarioReportsUs + kScenarioFrameSlackUs);
  // Ready when running for more than 0.4 s, seen at the next frame.
  ASSERT_EQ(ready_lines_us_.size(), 1u);
  EXPECT_GT(ready_lines_us_[0] - running, 400'000);
  EXPECT_LE(ready_lines_us_[0] - running, 400'000 + kScenarioFrameSlackUs);
  ASSERT_GE(transitions_.size(), 2u);
  EXPECT_EQ(transitions_[0], "INCAB_STATE_RESET -> INCAB_STATE_WAIT_FOR_FIRMWARE");
  EXPECT_EQ(transitions_[1], "INCAB_STATE_WAIT_FOR_FIRMWARE -> INCAB_STATE_RUNNING");
}

TEST_F(InCabLinkScenarioTest, EachRadarReportReachesDataProcessingAndPlanterControlWithItsValues) {
  start();
  run_until(kScenarioEndUs);

  const auto reports = posted(ThreadComm::DC_PACKET_TYPE_INCAB_DATA);
  const auto statuses = planter_control_.take_planter_control<ThreadComm::PlanterControlIncabStatusPacket>();
  const std::size_t due = static_cast<std::size_t>((kScenarioEndUs - kScenarioReportsUs) / kScenarioRadarPeriodUs + 1);
  ASSERT_EQ(reports.size(), due);
  ASSERT_EQ(statuses.size(), due);
  for (std::size_t i = 0; i < due; ++i) {
    SCOPED_TRACE(i);
    const auto report = packet_of<ThreadComm::DcIncabDataPacket>(reports[i]);
    const int64_t at_us = link_time(reports[i]);
    const int64_t due_us = kScenarioReportsUs + static_cast<int64_t>(i) * kScenarioRadarPeriodUs;
    EXPECT_GE(at_us, due_us);
    EXPECT_LT(at_us, due_us + kScenarioFrameSlackUs);
    EXPECT_FLOAT_EQ(report.radar_velocity, 5.25f);
    EXPECT_EQ(report.stable, 1);
    EXPECT_EQ(report.switch_status, 0x05);
    EXPECT_FLOAT_EQ(report.voltage, 13.5f);
    EXPECT_EQ(report.pulses, 42);
    EXPECT_FLOAT_EQ(report.period_s, 0.02f);
    EXPECT_EQ(report.present, 1);

    const ThreadComm::PlanterControlIncabStatusPacket& status = statuses[i];
    const TimePair stamp = split_time_us(report.header.time);
    EXPECT_EQ(status.type, PLANTER_CONTROL_IN_INCAB_STATUS);
    EXPECT_EQ(status.seconds, stamp.seconds);
    EXPECT_EQ(status.microseconds, stamp.microseconds);
    EXPECT_FLOAT_EQ(status.radar_velocity, 5.25f);
    EXPECT_EQ(status.pulses, 42);
    EXPECT_EQ(status.stable, 1);
    EXPECT_FLOAT_EQ(status.period_s, 0.02f);
    EXPECT_EQ(status.switch_status, 0x05);
  }
}

TEST_F(InCabLinkScenarioTest, WithOnlyTheModuleTalkingTheRowSourceIsMissingAfterEightToTenSeconds) {
  start();
  run_until(kScenarioEndUs);

  // One reset packet, at the start: the module's reset notice was the one
  // the driver asked for, so the link does not start over.
  const auto resets = posted(ThreadComm::DC_PACKET_TYPE_RESET);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(link_time(resets[0]), 0);
  // The module's own messages are no activity.
  const auto ready = posted(ThreadComm::DC_PACKET_TYPE_READY);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_GT(link_time(ready[0]), 8'000'000);
  EXPECT_LE(link_time(ready[0]), 10'000'000);
  const auto packet = packet_of<ThreadComm::DcReadyPacket>(ready[0]);
  EXPECT_EQ(packet.source, Comm::TC_ROW_STATUS_SOURCE_MISSING);
  EXPECT_EQ(packet.flags, 0);
  EXPECT_TRUE(std::all_of(std::begin(packet.record), std::end(packet.record), [](uint8_t b) { return b == 0; }));
}

TEST_F(InCabLinkScenarioTest, PacketsOfAModuleBehindTheGatewayKeepTheLinkAliveUntilTheTwoMinuteLimit) {
  harness_.attach(row_module_);
  start(scenario_read(ListeningDriver::kRowModuleId, {0x01}, kScenarioReportsUs, kScenarioRadarPeriodUs));
  run_until(123'000'000);

  EXPECT_FALSE(row_module_.received.empty());
  const auto ready = posted(ThreadComm::DC_PACKET_TYPE_READY);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_GT(link_time(ready[0]), 120'000'000);
  EXPECT_LE(link_time(ready[0]), 122'000'000);
  EXPECT_EQ(packet_of<ThreadComm::DcReadyPacket>(ready[0]).source, Comm::TC_ROW_STATUS_SOURCE_MISSING);
}

TEST_F(InCabLinkScenarioTest, AModuleWhosePowerupStatusStopsIsLostFiveSecondsLaterUntilItsNextReport) {
  start();
  run_until(kScenarioEndUs);

  // 5 s after the frame that took the last status, itself within a frame of its time.
  const int64_t lost = first_seen(Comm::INCAB_STATE_LOST_RESET);
  EXPECT_GT(lost, kScenarioLastPowerupUs + 5'000'000);
  EXPECT_LE(lost, kScenarioLastPowerupUs + 5'000'000 + 2 * kScenarioFrameSlackUs);
  // Its radar reports go on, and the next one makes it run again.
  const int64_t back = first_seen(Comm::INCAB_STATE_RUNNING, lost);
  EXPECT_GT(back, lost);
  EXPECT_LE(back, lost + kScenarioRadarPeriodUs + kScenarioFrameSlackUs);
  EXPECT_EQ(std::count(transitions_.begin(), transitions_.end(), "INCAB_STATE_RUNNING -> INCAB_STATE_LOST_RESET"), 1);
}

}  // namespace
