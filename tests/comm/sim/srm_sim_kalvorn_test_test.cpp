// The simulated Kalvorn module's test runs: each test handed to it answered
// at once and each second with its percent, and with status 2 once its time
// is over, read back by the row module driver's own decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/periph/periph_srm_test_support.h"
#include "comm/sim/srm_sim_periph.h"
#include "packets/data_comm_packets.h"
#include "sim_packets.h"

namespace srm_device_test {
namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint64_t kStartUs = 1'000'000;
// Each expected time must be a multiple of this step after kStartUs, as a response is stamped with
// the poll that fetched it. The cases' run times, such as 2.2 s and 11.25 s, all are.
constexpr uint64_t kPollUs = 50'000;
constexpr uint8_t kTestId = 5;
constexpr uint8_t kKalvornRowModule = 1;

// One kind of test: the command that starts it, and the response key, run time and layout expected
// back. The name becomes the suffix of the gtest name, so it must be unique and hold only letters,
// digits and underscores.
struct KalvornCase {
  const char* name;
  uint32_t command_key;
  std::vector<uint8_t> command;  // enabled
  uint32_t response_key;
  // Worked out by hand from the command's time bytes, so the module's own reckoning is checked
  // against it.
  uint64_t duration_us;
  // True where four bytes of figures precede the percent, which then sits in byte 6 instead of
  // byte 2.
  bool volts;
};

struct Response {
  uint64_t at_us;
  uint32_t key;
  std::vector<uint8_t> data;
};

// Zeroes the whole command, test id included, and keeps its length.
std::vector<uint8_t> stopped(std::vector<uint8_t> command) {
  std::fill(command.begin(), command.end(), 0);
  return command;
}

// Runs each test once per KalvornCase on a fresh simulated module. A command carries no time: the
// module learns the time from the polls, so a run counts from the first poll after its command.
// The simulated module and the driver are not connected; a test passes responses from one to the
// other itself.
class SrmSimKalvornTest : public PeriphSrmTest, public ::testing::WithParamInterface<KalvornCase> {
 protected:
  SrmSimKalvornTest() { module_.set_kalvorn_mode(kKalvornRowModule); }

  void command(const std::vector<uint8_t>& data) {
    module_.receive(display_message(GetParam().command_key, 0xFF, data), true);
  }

  // Polls both ends of the span and drains every packet due at each step. Successive calls in a
  // test must move forward in time without overlapping, or a response could be credited to the
  // wrong span.
  std::vector<Response> responses(uint64_t from_us, uint64_t to_us) {
    std::vector<Response> out;
    for (uint64_t t = from_us; t <= to_us; t += kPollUs) {
      while (const std::optional<Comm::SimPacket> packet = next_of(module_, t)) {
        out.push_back({t, Comm::can_key(Comm::incab_id(*packet)), data_of(*packet)});
      }
    }
    return out;
  }

  Comm::SrmSimPeriph module_{kIndex, 0x665544332211, Comm::FirmwareVersion{}};
};

TEST_P(SrmSimKalvornTest, RunsToStatusTwoAtItsTimeReportingEachSecond) {
  const KalvornCase& c = GetParam();
  command(c.command);
  const std::vector<Response> got = responses(kStartUs, kStartUs + c.duration_us + 3'000'000);
  // Whole seconds rounded up, plus the report at the start: 2.2 s gives 3 + 1 = 4 reports, at 0,
  // 1, 2 and 2.2 s; 3 s also gives 4, the last falling on a full second.
  const std::size_t reports = (c.duration_us + 999'999) / 1'000'000 + 1;
  ASSERT_EQ(got.size(), reports);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const bool last = i + 1 == got.size();
    const uint64_t at = last ? kStartUs + c.duration_us : kStartUs + i * 1'000'000;
    // Multiplied before dividing, and rounded down: 1 s into 2.2 s is 45, 2 s is 90.
    const auto percent = static_cast<uint8_t>(last ? 100 : (at - kStartUs) * 100 / c.duration_us);
    const uint8_t status = last ? 2 : 1;
    const std::vector<uint8_t> expected =
        c.volts ? std::vector<uint8_t>{kTestId, status, 0x46, 0x05, 0x0A, 0x05, percent, 0}
                : std::vector<uint8_t>{kTestId, status, percent, 0, 0, 0, 0, 0};
    EXPECT_EQ(got[i].at_us, at) << i;
    EXPECT_EQ(got[i].key, c.response_key) << i;
    EXPECT_EQ(got[i].data, expected) << i;
  }
}

TEST_P(SrmSimKalvornTest, TheDriverPostsEachResponseWithTheModuleAndItsFigures) {
  const KalvornCase& c = GetParam();
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  // Discards whatever the set-up posted, so that the count of one below is the response's alone.
  host_.take_posted();
  command(c.command);
  // The span ends exactly at the run time, which makes the last response the one with status 2.
  const std::vector<Response> got = responses(kStartUs, kStartUs + c.duration_us);
  ASSERT_FALSE(got.empty());
  for (const Response& response : {got.front(), got.back()}) {
    receive(response.key, response.data);
    const std::vector<std::vector<uint8_t>> posted = host_.take_posted();
    ASSERT_EQ(posted.size(), 1u);
    // The comparison starts after the first 16 bytes of the post. The body puts the module's index
    // first and leaves out the response's zero padding.
    const std::vector<uint8_t> body(posted.front().begin() + 16, posted.front().end());
    const uint8_t status = response.data[1];
    const std::vector<uint8_t> expected =
        c.volts ? std::vector<uint8_t>{kIndex, kTestId, status, 0x46, 0x05, 0x0A, 0x05, response.data[6]}
                : std::vector<uint8_t>{kIndex, kTestId, status, response.data[2]};
    EXPECT_EQ(body, expected);
  }
  EXPECT_EQ(got.back().data[1], 2);
}

TEST_P(SrmSimKalvornTest, RepeatsChangeNothingAndTheStopEndsTheRun) {
  const KalvornCase& c = GetParam();
  command(c.command);
  const std::vector<Response> first = responses(kStartUs, kStartUs + 500'000);
  command(c.command);
  // Had the repeat restarted the run, a response would come at once, at 0.55 s, instead of only
  // the one due at 1 s.
  const std::vector<Response> repeated = responses(kStartUs + 550'000, kStartUs + 1'000'000);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated.front().at_us, kStartUs + 1'000'000);
  command(stopped(c.command));
  EXPECT_TRUE(responses(kStartUs + 1'050'000, kStartUs + c.duration_us + 3'000'000).empty());
}

// The display repeats the command each second until every module has
// finished: a finished module starts no new run until the stop.
TEST_P(SrmSimKalvornTest, AFinishedRunStaysFinishedUntilTheStop) {
  const KalvornCase& c = GetParam();
  command(c.command);
  const uint64_t end_us = kStartUs + c.duration_us;
  const std::vector<Response> run = responses(kStartUs, end_us);
  ASSERT_FALSE(run.empty());
  ASSERT_EQ(run.back().data[1], 2);
  // Repeats go on for longer than a whole run, so a run started by any of them would show. Each
  // pass polls up to one step short of the next, so the spans adjoin without overlapping.
  for (uint64_t t = end_us + kPollUs; t <= end_us + c.duration_us + 2'000'000; t += 1'000'000) {
    command(c.command);
    EXPECT_TRUE(responses(t, t + 1'000'000 - kPollUs).empty()) << "a repeat at " << t;
  }
  // No poll comes between the stop and the new command, so the stop must take effect on receipt.
  command(stopped(c.command));
  command(c.command);
  const uint64_t again_us = end_us + c.duration_us + 4'000'000;
  const std::vector<Response> again = responses(again_us, again_us);
  ASSERT_EQ(again.size(), 1u) << "a new run after the stop";
  EXPECT_EQ(again.front().data[1], 1);
}

TEST_P(SrmSimKalvornTest, AModuleWithoutKalvornAnswersNone) {
  Comm::SrmSimPeriph plain{kIndex, 1, Comm::FirmwareVersion{}};
  plain.receive(display_message(GetParam().command_key, 0xFF, GetParam().command), true);
  for (uint64_t t = kStartUs; t <= kStartUs + GetParam().duration_us + 1'000'000; t += kPollUs) {
    EXPECT_FALSE(next_of(plain, t).has_value()) << t;
  }
}

// Event 905 (the solenoid missing) in the recorded event status: the
// running test ends and commands start none until a record without it.
TEST_P(SrmSimKalvornTest, ARecordedMissingSolenoidRunsNoTestUntilItIsBack) {
  const KalvornCase& c = GetParam();
  const auto record_events = [this](uint8_t first_byte) {
    veltrin::protobuf::SrmData_SrmDataDetails status;
    // Built from a list of eight characters, since a string literal would end at its first zero
    // byte. Event 905 is bit 5 of the first byte (0x20), 903 bit 3 (0x08).
    status.set_event_status(std::string{static_cast<char>(first_byte), 0, 0, 0, 0, 0, 0, 0});
    module_.queue_srm_status(0, 0, status);
  };
  // Counts the test's own responses only, as the queued status record may send packets of other
  // keys.
  const auto answers = [&](uint64_t from_us, uint64_t to_us) {
    std::size_t count = 0;
    for (const Response& r : responses(from_us, to_us)) count += r.key == c.response_key ? 1 : 0;
    return count;
  };
  command(c.command);
  ASSERT_EQ(answers(kStartUs, kStartUs + 100'000), 1u) << "the run started";
  record_events(0x20);
  EXPECT_EQ(answers(kStartUs + 150'000, kStartUs + c.duration_us + 2'000'000), 0u) << "the run ended";
  command(c.command);
  EXPECT_EQ(answers(kStartUs + c.duration_us + 2'050'000, kStartUs + 2 * c.duration_us + 4'000'000), 0u)
      << "a command while missing";
  record_events(0x08);  // another event (903)
  command(c.command);
  // The span outlasts a whole run, so at least the first response and the final one must come.
  EXPECT_GE(answers(kStartUs + 2 * c.duration_us + 4'050'000, kStartUs + 3 * c.duration_us + 6'000'000), 2u)
      << "the solenoid back";
}

INSTANTIATE_TEST_SUITE_P(
    Tests, SrmSimKalvornTest,
    ::testing::Values(
        // 1 cycle of a 1 s hold and two 1 s ramps (quarter seconds).
        KalvornCase{"air_purge", 0xF2B3, {kTestId, 1, 0xE8, 0x03, 4, 4, 1}, 197, 3'000'000, false},
        // A 1 s lift delay and three 0.4 s ramps (fifths of a second).
        KalvornCase{"applied_force", 0xF2B4, {kTestId, 1, 0xE8, 0x03, 5, 2, 3}, 203, 2'200'000, false},
        // The screen's 6.25 s hold and 5 s ramp (quarter seconds).
        KalvornCase{"voltage_current", 0xF2B2, {kTestId, 1, 0x1C, 0x0C, 25, 20}, 196, 11'250'000, true},
        // Two 2 s ramps (fifths of a second).
        KalvornCase{"advanced_applied_force", 0xF2B5, {kTestId, 1, 0xE8, 0x03, 10}, 204, 4'000'000, false}),
    [](const ::testing::TestParamInfo<KalvornCase>& test) { return test.param.name; });

}  // namespace
}  // namespace srm_device_test
