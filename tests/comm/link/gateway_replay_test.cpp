// The whole gateway link driven by the scripted replay: packets of a script
// reach a driver on the gateway bus at their times, scripted writes go out
// through the framing, and a capture of a run replays as that run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "datalog/data_log_packets.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::ListeningDriver;
using link_test::script_line;

constexpr uint32_t kListenedId = ListeningDriver::kRowModuleId;
constexpr uint32_t kAnswerId = 0xF003EF20;
constexpr uint32_t kScriptedWriteId = 0xF003EA20;
// A packet is taken by the first frame at or after its time: frames are
// 100 ms apart before the first statistics pass and 40 ms after, and a
// frame may run one 10 ms pass after its deadline.
constexpr int64_t kFrameSlackUs = 110'000;

// The link times at which each packet came, checked against when it was due.
void expect_taken_when_due(const GatewayLinkHarness& harness, const std::vector<int64_t>& times_us,
                           const std::vector<int64_t>& due_us) {
  ASSERT_EQ(times_us.size(), due_us.size());
  for (std::size_t i = 0; i < due_us.size(); ++i) {
    SCOPED_TRACE(i);
    const int64_t taken = harness.link_time_us(times_us[i]);
    EXPECT_GE(taken, due_us[i]);
    EXPECT_LT(taken, due_us[i] + kFrameSlackUs);
  }
}

class GatewayReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { take_data_log_packets(); }
  void TearDown() override {
    take_data_log_packets();
    take_log_lines();
  }

  TempDir folder_;
};

TEST_F(GatewayReplayTest, ScriptedPacketsReachTheDriverAtTheirTimesAndScriptedWritesGoOut) {
  const std::string script = folder_.file("script.txt");
  write_file_text(script, script_line("read at 0.1 period 0.2 limit 3", incab_packet(kListenedId, {0x01})) +
                              script_line("read at 1.5", incab_packet(kListenedId, {0x02})) +
                              script_line("write at 0.25", incab_packet(kScriptedWriteId, {0x5A, 0xA6})));
  ScopedTextOption replay(opt::tee_incab_packets_from_file, script.c_str());
  GatewayLinkHarness harness;
  harness.gateway_driver = false;
  ListeningDriver listener(harness.clock);
  listener.answer = incab_packet(kAnswerId, {0xAA});
  harness.attach(listener);
  ASSERT_TRUE(harness.start());
  harness.run_until(2'000'000);

  EXPECT_EQ(listener.received, (std::vector<WireBytes>{{0x01}, {0x01}, {0x01}, {0x02}}));
  expect_taken_when_due(harness, listener.times_us, {100'000, 300'000, 500'000, 1'500'000});
  // Each packet is answered in its frame; the scripted write goes out before
  // the first answer after its time, framed for the wire like the answers.
  const WireBytes answer = stuffed(incab_packet(kAnswerId, {0xAA}));
  EXPECT_EQ(harness.wire().writes(),
            (std::vector<WireBytes>{answer, stuffed(incab_packet(kScriptedWriteId, {0x5A, 0xA6})), answer, answer,
                                    answer}));
  EXPECT_TRUE(harness.comm.detected);
}

TEST_F(GatewayReplayTest, ACaptureOfARunReplaysAsThatRun) {
  const std::string capture = folder_.file("capture.txt");
  const std::vector<std::pair<int64_t, WireBytes>> sent = {
      {100'000, {0x01}}, {350'000, {0xD4, 0xA6}}, {800'000, {}}, {1'230'000, {0x04, 0x05, 0x06}}};
  std::vector<WireBytes> first_received;
  std::vector<int64_t> first_times;
  {
    ScopedTextOption capturing(opt::tee_incab_packets_to_file, capture.c_str());
    GatewayLinkHarness harness;
    ListeningDriver listener(harness.clock);
    harness.attach(listener);
    ASSERT_TRUE(harness.start());
    for (const auto& [at_us, data] : sent) {
      harness.run_until(at_us - GatewayLinkHarness::kPassUs);
      harness.wire().queue(stuffed(incab_packet(kListenedId, data)));
    }
    harness.run_until(1'500'000);
    first_received = listener.received;
    for (const int64_t time : listener.times_us) first_times.push_back(harness.link_time_us(time));
  }
  ASSERT_EQ(first_received.size(), sent.size());
  std::string captured;
  for (const LogPacket& packet : take_data_log_packets()) {
    if (packet.type == LOGGING_IN_WRITE && packet.name == capture) captured += packet.text;
  }
  write_file_text(capture, captured);

  ScopedTextOption replay(opt::tee_incab_packets_from_file, capture.c_str());
  GatewayLinkHarness harness;
  ListeningDriver listener(harness.clock);
  harness.attach(listener);
  ASSERT_TRUE(harness.start());
  harness.run_until(1'500'000);
  EXPECT_EQ(listener.received, first_received);
  expect_taken_when_due(harness, listener.times_us, first_times);
}

}  // namespace
