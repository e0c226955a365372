// Live planting data: when an unforced send goes out (GPS status change, at
// most one per 2 s), forced and suppressed sends, the acres and down-force
// parts, the message id and bytes, and the copy for display sharing.
#include "dataproc/events/live_planting_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LivePlantingData.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/send_data_event.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"

namespace {

// Fifty seconds lie far beyond the 2 s limit counted from a last send time of 0, so the first
// changed status can go out.
constexpr int64_t kLiveDataNowUs = 50'000'000;

}  // namespace

// Plays both the sources and the outlets of the sender: tests set the plain fields, the sender
// reads them through the overrides, and whatever it publishes or shares piles up in sent and
// shared.
class LiveDataSourcesFake : public LiveDataSources {
 public:
  uint8_t gps_status() override { return status; }
  int64_t now_us() override { return clock_us; }
  bool live_data_suppressed() override { return suppressed; }
  // One row with a fixed value shows later that the sender asked for the rows.
  void fill_live_planting_rows(veltrin::protobuf::LivePlantingData& message) override {
    message.add_row()->set_population_deviation(-300);
  }
  double field_summary_acres() override { return field_acres; }
  double counter_acres(int counter) override { return counter == 0 ? acres_a : acres_b; }
  bool down_force_control_active() override { return down_force_active; }
  bool sharing_link_sending() override { return sharing; }
  // A span does not own its bytes, so they are copied before the call returns.
  void remote_display_send(std::span<const uint8_t> body) override { shared.emplace_back(body.begin(), body.end()); }
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    // An event of another type is stored as null instead of being dropped, so it still counts as a
    // send and payloads() reports it.
    sent.push_back(std::dynamic_pointer_cast<veltrin::mfi::event::SendDataEvent>(event));
  }

  // The bytes of each published packet, checked to carry the live data id.
  std::vector<std::vector<uint8_t>> payloads() const {
    std::vector<std::vector<uint8_t>> list;
    for (const auto& event : sent) {
      EXPECT_NE(event, nullptr);
      if (event == nullptr) continue;
      EXPECT_EQ(static_cast<uint32_t>(event->packet()->getType()), veltrin::companion::kLivePlantingDataId);
      const ByteBuffer& payload = event->packet()->payload();
      list.emplace_back(payload.pointerAt(0), payload.pointerAt(0) + payload.size());
    }
    return list;
  }
  // Parses the newest payload, so a check sees the bytes as a receiver would. With nothing sent
  // the test is marked failed and an empty message returned, which keeps the caller running.
  veltrin::protobuf::LivePlantingData last_message() const {
    veltrin::protobuf::LivePlantingData message;
    const auto list = payloads();
    EXPECT_FALSE(list.empty());
    if (!list.empty()) {
      EXPECT_TRUE(message.ParseFromArray(list.back().data(), static_cast<int>(list.back().size())));
    }
    return message;
  }

  uint8_t status = 1;
  int64_t clock_us = kLiveDataNowUs;
  bool suppressed = false;
  double field_acres = 0.0;
  double acres_a = 0.0;
  double acres_b = 0.0;
  bool down_force_active = false;
  bool sharing = false;
  std::vector<std::shared_ptr<veltrin::mfi::event::SendDataEvent>> sent;
  std::vector<std::vector<uint8_t>> shared;
};

class LivePlantingDataTest : public CleanOptionsTest {
 protected:
  LiveDataSourcesFake sources_;
  // Built anew for each test, so no GPS status or send time carries over; sources_ comes first
  // because the sender is constructed from it.
  LivePlantingDataSender sender_{sources_};
};

TEST_F(LivePlantingDataTest, AnUnforcedSendNeedsAChangedGpsStatusAndMoreThanTwoSeconds) {
  struct Step {
    uint8_t status;
    int64_t time_us;
    bool sent;
  };
  // A refused call must leave the remembered status and time alone. The fourth step offers status
  // 1 at 2 s and is refused; were 1 remembered then, the fifth would find no change. The sixth
  // offers 4 in vain, so the seventh still compares 1 with 1.
  const Step steps[] = {
      {1, kLiveDataNowUs, false},               // first call: the status is remembered
      {1, kLiveDataNowUs + 10'000'000, false},  // unchanged
      {4, kLiveDataNowUs + 2'000'000, true},    // changed; the last time is still 0
      {1, kLiveDataNowUs + 4'000'000, false},   // exactly 2 s later
      {1, kLiveDataNowUs + 4'000'001, true},    // 2 s and 1 µs
      {4, kLiveDataNowUs + 1'000'000, false},   // before the last send
      {1, kLiveDataNowUs + 9'000'000, false},   // the status stayed 1 since the last send
  };
  std::size_t expected = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "status " << int{step.status} << " at " << step.time_us);
    sources_.status = step.status;
    sender_.send(false, step.time_us);
    if (step.sent) ++expected;
    // The running total also catches a send in a step that should stay silent.
    EXPECT_EQ(sources_.sent.size(), expected);
  }
}

TEST_F(LivePlantingDataTest, AForcedSendAlwaysGoesOutUnlessSharingSuppressesIt) {
  sender_.send(true, kLiveDataNowUs);
  sender_.send(true, kLiveDataNowUs);
  sender_.send(true);
  EXPECT_EQ(sources_.sent.size(), 3u);
  // The status changes too and the times lie over 2 s ahead, so without the suppression both calls
  // would send.
  sources_.suppressed = true;
  sources_.status = 4;
  sender_.send(true, kLiveDataNowUs + 10'000'000);
  sender_.send(false, kLiveDataNowUs + 20'000'000);
  EXPECT_EQ(sources_.sent.size(), 3u);
  EXPECT_TRUE(sources_.shared.empty());
}

TEST_F(LivePlantingDataTest, TheMessageTimeDefaultsToTheSendTimeAndThatToTheClock) {
  struct Case {
    std::optional<int64_t> time_us;
    std::optional<int64_t> message_time_us;
    uint64_t want;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, kLiveDataNowUs}, {7'000, std::nullopt, 7'000}, {7'000, 5'000, 5'000}};
  for (const Case& c : cases) {
    sender_.send(true, c.time_us, c.message_time_us);
    EXPECT_EQ(sources_.last_message().monotonic_time_usec(), c.want);
  }
}

TEST_F(LivePlantingDataTest, AcresAndDownForceAreSetOnlyWithPositiveOrActiveValues) {
  struct Case {
    double field;
    double a;
    double b;
    bool down_force;
  };
  // The first case has no positive value and so no acres part at all. The second sets field and B
  // but leaves out A at 0.0; the third sets A alone, since -2.0 and -0.1 are dropped rather than
  // sent.
  for (const Case& c : {Case{0.0, -1.0, 0.0, false}, Case{12.5, 0.0, 3.25, true}, Case{-2.0, 1.5, -0.1, false}}) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.a << " " << c.b);
    sources_.field_acres = c.field;
    sources_.acres_a = c.a;
    sources_.acres_b = c.b;
    sources_.down_force_active = c.down_force;
    sender_.send(true);
    const veltrin::protobuf::LivePlantingData message = sources_.last_message();
    EXPECT_EQ(message.has_acres(), c.field > 0.0 || c.a > 0.0 || c.b > 0.0);
    // Reading an absent part gives protobuf's default message, so these checks hold without a
    // branch for the first case.
    EXPECT_EQ(message.acres().has_field_acres(), c.field > 0.0);
    EXPECT_EQ(message.acres().has_acres_a(), c.a > 0.0);
    EXPECT_EQ(message.acres().has_acres_b(), c.b > 0.0);
    EXPECT_EQ(message.acres().field_acres(), c.field > 0.0 ? static_cast<float>(c.field) : 0.0f);
    EXPECT_EQ(message.acres().acres_b(), c.b > 0.0 ? static_cast<float>(c.b) : 0.0f);
    EXPECT_EQ(message.has_down_force(), c.down_force);
    EXPECT_EQ(message.down_force().control_active(), c.down_force);
    ASSERT_EQ(message.row_size(), 1);
    EXPECT_EQ(message.row(0).population_deviation(), -300);
  }
}

TEST_F(LivePlantingDataTest, DisplaySharingGetsTheSameBytesBehindItsHeaderOnlyWhileSending) {
  sender_.send(true);
  EXPECT_TRUE(sources_.shared.empty());
  sources_.sharing = true;
  sources_.field_acres = 40.0;
  sender_.send(true);
  ASSERT_EQ(sources_.shared.size(), 1u);
  const std::vector<uint8_t>& body = sources_.shared[0];
  // The list also holds the first, unshared send, so the last payload is the one to compare.
  const std::vector<uint8_t> payload = sources_.payloads().back();
  ASSERT_EQ(body.size(), payload.size() + 4);
  EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 4), (std::vector<uint8_t>{100, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(body.begin() + 4, body.end()), payload);
}

TEST_F(LivePlantingDataTest, TheFieldMapTraceGivesTheMessageTimeAndSize) {
  opt::d_field_map = 1;
  // Send time and message time differ, so the line shows that it prints the latter.
  sender_.send(true, 9'000, 8'000);
  const std::size_t size = sources_.payloads().back().size();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"LivePlantingData: 8000 " + std::to_string(size)});
  // The field map trace stays on, so the dump arrives as a second line after it.
  opt::d_dump = 1;
  sender_.send(true, 9'000, 8'000);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("monotonic_time_usec: 8000"), std::string::npos);
}
