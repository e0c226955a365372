// The live-seed collector: the display packet of each message of the
// followed row (start marker once, seed entries and their percentages),
// the logging event, which requests may take over, and the start and stop
// control frames at most once per 50 ms.
#include "comm/datasets/live_seed_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comm/datasets/data_set_events.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/link_test_support.h"
#include "config_manager/module_row_map.h"
#include "event/event_bus.h"
#include "packets/dc_live_seed_packets.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"

namespace {

using link_test::KeptDcPackets;
using Comm::LiveSeedCollector;
using Comm::LiveSeedMode;
using Comm::LiveSeedStartRequest;
using Comm::LiveSeedState;

// One message in unpacked form, with three seed slots. A slot whose characterization is 0 holds no
// seed: the tests expect it to be skipped whatever its time says, so {100, 50, 80} with {2, 0, 3}
// yields two seeds.
struct SeedFields {
  std::array<uint32_t, 3> time{};
  std::array<uint32_t, 3> characterization{};
  uint32_t nominal_time = 0;
  uint32_t nominal_distance_x4 = 0;
};

// The module's 8-byte live-seed message.
std::array<uint8_t, 8> live_seed_message(const SeedFields& fields) {
  // Layout from bit 0: three 10-bit times, two unused bits, three 4-bit characterizations from bit
  // 32, the 10-bit nominal time from bit 44 and the 8-bit distance from bit 54. The top two bits
  // stay zero.
  uint64_t v = 0;
  for (unsigned k = 0; k < 3; ++k) {
    // The mask keeps an oversized test value from spilling into the next field. Widening to 64
    // bits comes before the shift, because the characterizations start at bit 32, and shifting a
    // 32-bit value that far is undefined.
    v |= uint64_t{fields.time[k] & 0x3FF} << (10 * k);
    v |= uint64_t{fields.characterization[k] & 0xF} << (32 + 4 * k);
  }
  v |= uint64_t{fields.nominal_time & 0x3FF} << 44;
  v |= uint64_t{fields.nominal_distance_x4 & 0xFF} << 54;
  std::array<uint8_t, 8> bytes{};
  // Lowest byte first. Times {100, 50, 80}, characterizations {2, 0, 3}, nominal time 100 and
  // distance 37 give 64 C8 00 05 02 43 46 09 in hex. The 43 joins the third characterization, 3,
  // with the low four bits of the nominal time, 4.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
  return bytes;
}

// Turns a posted body back into the packet struct. The size check doesn't end the function, so the
// copy is limited to the shorter of the two sizes, and a short body leaves the rest of the packet
// zero.
ThreadComm::DcLiveSeedDataPacket as_display_packet(const std::vector<uint8_t>& body) {
  ThreadComm::DcLiveSeedDataPacket packet{};
  EXPECT_EQ(body.size(), sizeof packet);
  std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
  return packet;
}

class LiveSeedCollectorTest : public BusTest {
 protected:
  LiveSeedCollectorTest() {
    // The kept packets are static and outlive the fixture, so they are cleared both before and
    // after each test. Otherwise the count checks would see packets of an earlier test.
    KeptDcPackets::clear();
    // With this map, row r is served by module r + 1 at address 33 + r: row 0 at 33, row 11 at 44.
    // The expected addresses in the control frame tests all rest on it.
    row_map.first_module = true;
    row_map.row_count = 24;
    row_map.rows_valid = true;
    row_map.modules_valid = true;
  }
  ~LiveSeedCollectorTest() override { KeptDcPackets::clear(); }

  // Stamps the request with the manual clock, which no test here advances. A start therefore
  // happens at t0, and the tests move time only through the value they pass to control_at.
  void start(int row, int marker, LiveSeedMode mode) { collector.start(clock.monotonic_us(), {row, marker, mode}); }
  // The message time is independent of the clock. It only has to be given where a test checks that
  // it reaches the packet or event unchanged.
  void offer(int row, const SeedFields& fields, int64_t time = 5'000'000) {
    collector.on_live_seed(time, row, live_seed_message(fields));
  }
  // The next control frame at now: its destination and second data byte,
  // or none when nothing is sent.
  struct Control {
    int address;
    int start;
    // Lets the tests compare the optional result directly with a Control or with nullopt.
    bool operator==(const Control&) const = default;
  };
  std::optional<Control> control_at(int64_t now) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> frame{};
    // A nonzero fill makes a byte the collector left alone distinguishable from one it cleared,
    // which the check of byte 8 depends on.
    frame.fill(0xEE);
    const int length = collector.next_frame(now, frame);
    EXPECT_EQ(frame[8], 0) << "the first data byte is cleared on every call";
    if (length == 0) return std::nullopt;
    // The checks from here on are EXPECT, not ASSERT, because gtest's fatal assertions can only be
    // used in functions returning void.
    EXPECT_EQ(length, LiveSeedCollector::kControlFrameSize);
    const std::span<const uint8_t> sent(frame.data(), static_cast<std::size_t>(length));
    const uint32_t id = Comm::incab_id(sent);
    EXPECT_EQ(Comm::incab_data_length(sent), 2);
    EXPECT_EQ(Comm::incab_group(id), 15);
    EXPECT_EQ(Comm::pdu_format(id), 0xB2);
    EXPECT_EQ(Comm::data_page(id), 0);
    EXPECT_EQ(id & (1u << 27), 1u << 27) << "transmit flag";
    EXPECT_TRUE(Comm::incab_header_crc_ok(sent));
    EXPECT_TRUE(Comm::incab_data_crc_ok(sent));
    // The data starts at byte 8, after the header, so byte 9 is the second data byte: 1 asks the
    // module to start, 0 to stop.
    return Control{Comm::pdu_specific(id), frame[9]};
  }

  ManualClock clock{10'000'000};
  ThreadComm::ModuleRowMap row_map;
  Comm::DcPoster poster{KeptDcPackets::inbox()};
  // Declared last because it is built from the three members above, and members are initialized in
  // declaration order. Changes a test makes to row_map later are meant to reach the collector.
  LiveSeedCollector collector{row_map, poster, clock};
};

struct DisplayCase {
  const char* name;
  SeedFields fields;
  // Each pair is word0, twice the seed's time, and word1, the characterization in the top four
  // bits above a 12-bit percentage. Time 100 with characterization 2 and nominal time 100 gives
  // 200 and 0x2000 | 100.
  std::vector<std::array<uint16_t, 2>> seeds;  // entries after the start marker
};

class LiveSeedDisplayTest : public LiveSeedCollectorTest, public testing::WithParamInterface<DisplayCase> {};

TEST_P(LiveSeedDisplayTest, TheFirstPacketCarriesTheMarkerAndEachPacketItsSeeds) {
  const DisplayCase& c = GetParam();
  // The marker is wider than a byte on purpose: only its low byte, A7, may show up in the first
  // entry, with row 5 in the high byte.
  start(5, 0x1A7, LiveSeedMode::kDisplay);
  offer(5, c.fields, 7'000'000);
  // The same message again: the second packet must hold the same seeds without the marker, so they
  // move down by one entry.
  offer(5, c.fields, 7'100'000);
  // Fatal, since the lines below index both packets.
  ASSERT_EQ(KeptDcPackets::posted.size(), 2u);

  const auto first = as_display_packet(KeptDcPackets::posted[0]);
  const auto second = as_display_packet(KeptDcPackets::posted[1]);
  EXPECT_EQ(first.header.type, ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA);
  EXPECT_EQ(first.header.reserved, 0);
  EXPECT_EQ(first.header.time, 7'000'000);
  EXPECT_EQ(second.header.time, 7'100'000);
  // Bit 0 is set and the nominal time starts at bit 6. The largest value, 1023, gives 65473, which
  // still fits in 16 bits.
  EXPECT_EQ(first.flags_nominal_time, 1u | (c.fields.nominal_time << 6));
  EXPECT_EQ(first.nominal_distance_x4, c.fields.nominal_distance_x4);
  ASSERT_EQ(first.count, c.seeds.size() + 1);
  EXPECT_EQ(first.entries[0].word0, 0x05A7) << "marker low byte, then row";
  EXPECT_EQ(first.entries[0].word1, 0xF000);
  ASSERT_EQ(second.count, c.seeds.size());
  for (std::size_t k = 0; k < c.seeds.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(first.entries[k + 1].word0, c.seeds[k][0]);
    EXPECT_EQ(first.entries[k + 1].word1, c.seeds[k][1]);
    EXPECT_EQ(second.entries[k].word0, c.seeds[k][0]);
    EXPECT_EQ(second.entries[k].word1, c.seeds[k][1]);
  }
  // Unused entries must be zero rather than left over from the first packet, which held one entry
  // more.
  for (std::size_t k = c.seeds.size(); k < ThreadComm::kLiveSeedDataEntries; ++k) {
    EXPECT_EQ(second.entries[k].word0, 0);
    EXPECT_EQ(second.entries[k].word1, 0);
  }
  for (const uint8_t byte : second.tail) EXPECT_EQ(byte, 0);
  EXPECT_EQ(collector.state(), LiveSeedState::kRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LiveSeedDisplayTest,
    testing::Values(
        DisplayCase{"SeedsOneAndThree", {{100, 50, 80}, {2, 0, 3}, 100, 37}, {{200, 0x2000 | 100}, {160, 0x3000 | 80}}},
        DisplayCase{"RoundsHalfUp", {{120, 1, 0}, {1, 15, 0}, 100, 12}, {{240, 0x1000 | 120}, {2, 0xF000 | 1}}},
        DisplayCase{"PercentCapped", {{1023, 0, 0}, {4, 0, 0}, 1, 0}, {{2046, 0x4000 | 4095}}},
        DisplayCase{"NominalTimeZeroGivesNoPercent", {{300, 7, 0}, {1, 9, 0}, 0, 200}, {{600, 0x1000}, {14, 0x9000}}},
        DisplayCase{"NoSeeds", {{10, 20, 30}, {0, 0, 0}, 1023, 255}, {}}),
    [](const testing::TestParamInfo<DisplayCase>& param_info) { return std::string(param_info.param.name); });

struct PercentCase {
  uint32_t time;
  uint32_t nominal;
  uint16_t percent;
};

TEST(LiveSeedPercentTest, IsTheIntervalInPercentOfTheNominalTimeRoundedHalfUp) {
  // The result is time * 100 / nominal, with halves rounded up: 1 of 200 is 0.5 and gives 1, while
  // 1 of 201 falls just below and gives 0. It is capped at 4095, the largest 12-bit value, so 41
  // of 1 gives 4095 instead of 4100. A nominal time of 0 gives 0 instead of a division by zero.
  const PercentCase cases[] = {{120, 100, 120}, {1, 200, 1},   {1, 201, 0},   {0, 5, 0},
                               {1023, 1, 4095}, {40, 1, 4000}, {41, 1, 4095}, {7, 0, 0}};
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " of " << c.nominal);
    EXPECT_EQ(Comm::live_seed_percent(c.time, c.nominal), c.percent);
  }
}

TEST_F(LiveSeedCollectorTest, DropsShortMessagesAndRowsOutsideThePlanter) {
  start(3, 1, LiveSeedMode::kDisplay);
  // This message holds a valid seed, so only its length or its row can be the reason for dropping
  // it.
  const auto message = live_seed_message({{10, 0, 0}, {1, 0, 0}, 10, 0});
  // One byte short, but from the followed row: had it been accepted, it would have posted a packet
  // and ended the pending start.
  collector.on_live_seed(1, 3, std::span(message).first(7));
  collector.on_live_seed(1, 54, message);
  collector.on_live_seed(1, -1, message);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  EXPECT_EQ(collector.state(), LiveSeedState::kStartPending);
  ASSERT_EQ(control_at(clock.monotonic_us()), (Control{36, 1})) << "still asking row 3 to start, nobody to stop";
}

struct ModeCase {
  const char* name;
  LiveSeedMode running;  // started first, on row 4
  bool second_is_start;  // else a stop
  LiveSeedMode second;   // its mode
  bool takes_effect;
};

class LiveSeedModeTest : public LiveSeedCollectorTest, public testing::WithParamInterface<ModeCase> {};

// A display request, start or stop, is refused only while logging is active. A logging request is
// accepted in either mode, and a refused request must leave mode, row and state as they were.
TEST_P(LiveSeedModeTest, ADisplayRequestNeverTakesOverWhileLogging) {
  const ModeCase& c = GetParam();
  start(4, 0, c.running);
  if (c.second_is_start) {
    start(9, 0, c.second);
  } else {
    collector.stop(clock.monotonic_us(), c.second);
  }
  if (!c.takes_effect) {
    EXPECT_EQ(collector.mode(), c.running);
    EXPECT_EQ(collector.row(), 4);
    EXPECT_EQ(collector.state(), LiveSeedState::kStartPending);
  } else if (c.second_is_start) {
    EXPECT_EQ(collector.mode(), c.second);
    EXPECT_EQ(collector.row(), 9);
    EXPECT_EQ(collector.state(), LiveSeedState::kStartPending);
  } else {
    // An accepted stop falls back to display mode even after logging, so a later display start is
    // no longer refused.
    EXPECT_EQ(collector.mode(), LiveSeedMode::kDisplay);
    EXPECT_EQ(collector.row(), -1);
    EXPECT_EQ(collector.state(), LiveSeedState::kIdle);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LiveSeedModeTest,
    testing::Values(ModeCase{"DisplayStartWhileLogging", LiveSeedMode::kLogging, true, LiveSeedMode::kDisplay, false},
                    ModeCase{"DisplayStopWhileLogging", LiveSeedMode::kLogging, false, LiveSeedMode::kDisplay, false},
                    ModeCase{"LoggingStopWhileLogging", LiveSeedMode::kLogging, false, LiveSeedMode::kLogging, true},
                    ModeCase{"LoggingStartWhileLogging", LiveSeedMode::kLogging, true, LiveSeedMode::kLogging, true},
                    ModeCase{"LoggingStartWhileDisplaying", LiveSeedMode::kDisplay, true, LiveSeedMode::kLogging, true},
                    ModeCase{"DisplayStartWhileDisplaying", LiveSeedMode::kDisplay, true, LiveSeedMode::kDisplay, true},
                    ModeCase{"DisplayStopWhileDisplaying", LiveSeedMode::kDisplay, false, LiveSeedMode::kDisplay, true},
                    ModeCase{"LoggingStopWhileDisplaying", LiveSeedMode::kDisplay, false, LiveSeedMode::kLogging,
                             true}),
    [](const testing::TestParamInfo<ModeCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(LiveSeedCollectorTest, RepeatsTheStartFrameEvery50msUntilTheRowRuns) {
  const int64_t t0 = clock.monotonic_us();
  start(6, 0, LiveSeedMode::kDisplay);
  EXPECT_EQ(control_at(t0), (Control{39, 1})) << "module 7 of row 6 at address 39";
  EXPECT_EQ(control_at(t0 + 49'999), std::nullopt);
  EXPECT_EQ(control_at(t0 + 50'000), (Control{39, 1}));
  // A late call sends once and keeps the 50 ms grid: next due at t0 + 200 ms.
  EXPECT_EQ(control_at(t0 + 170'000), (Control{39, 1}));
  EXPECT_EQ(control_at(t0 + 199'999), std::nullopt);
  offer(6, {{10, 0, 0}, {1, 0, 0}, 50, 0});
  // In display mode, the first message from the followed row is what ends the pending start.
  EXPECT_EQ(collector.state(), LiveSeedState::kRunning);
  EXPECT_EQ(control_at(t0 + 200'000), std::nullopt) << "running: nothing more to send";
}

TEST_F(LiveSeedCollectorTest, AModuleHeardWhileNotFollowedIsToldToStopOncePer50ms) {
  const int64_t t0 = clock.monotonic_us();
  // A call with nothing to send still uses up the period, so the next check is due at t0 + 50 ms.
  EXPECT_EQ(control_at(t0), std::nullopt);
  offer(2, {{10, 0, 0}, {1, 0, 0}, 50, 0});
  offer(11, {{10, 0, 0}, {1, 0, 0}, 50, 0});
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  EXPECT_EQ(control_at(t0 + 10'000), std::nullopt) << "within 50 ms of the last check";
  EXPECT_EQ(control_at(t0 + 50'000), (Control{44, 0})) << "only the last row heard, module 12";
  // The stop is sent once per time the module is heard, not repeated like a start. Row 2 was
  // replaced by row 11 and gets a stop only if it is heard again.
  EXPECT_EQ(control_at(t0 + 100'000), std::nullopt);
}

TEST_F(LiveSeedCollectorTest, AStartForAnotherRowStopsTheOldRowOnlyWhenItIsHeard) {
  const int64_t t0 = clock.monotonic_us();
  start(1, 0, LiveSeedMode::kDisplay);
  offer(1, {{10, 0, 0}, {1, 0, 0}, 50, 0});
  start(8, 0, LiveSeedMode::kDisplay);
  // Switching rows sends nothing to row 1 by itself; the frame goes to the new row.
  EXPECT_EQ(control_at(t0), (Control{41, 1}));
  offer(1, {{10, 0, 0}, {1, 0, 0}, 50, 0});
  EXPECT_EQ(control_at(t0 + 50'000), (Control{41, 1})) << "a pending start goes before a stop";
  // This ends the pending start of row 8. The stop owed to row 1 was kept while the start had
  // priority, and can now go out.
  offer(8, {{10, 0, 0}, {1, 0, 0}, 50, 0});
  EXPECT_EQ(control_at(t0 + 100'000), (Control{34, 0})) << "module 2 of row 1";
}

TEST_F(LiveSeedCollectorTest, AnAcceptedStopSendsOneStopFrameToTheRowsModule) {
  const int64_t t0 = clock.monotonic_us();
  start(0, 0, LiveSeedMode::kDisplay);
  EXPECT_EQ(control_at(t0), (Control{33, 1}));
  collector.stop(t0 + 1'000, LiveSeedMode::kDisplay);
  // The start frame went out only 1 ms earlier, so without the reset this call would fall within
  // the 50 ms and send nothing.
  EXPECT_EQ(control_at(t0 + 1'000), (Control{33, 0})) << "the stop resets the 50 ms grid";
  EXPECT_EQ(control_at(t0 + 60'000), std::nullopt);
}

TEST_F(LiveSeedCollectorTest, ARowWithoutAModuleGetsNoFrameAndStaysPending) {
  const int64_t t0 = clock.monotonic_us();
  start(30, 0, LiveSeedMode::kDisplay);  // the planter has 24 rows
  EXPECT_EQ(control_at(t0), std::nullopt);
  EXPECT_EQ(collector.state(), LiveSeedState::kStartPending);
  row_map.rows_valid = false;
  start(2, 0, LiveSeedMode::kDisplay);
  // A full period after the last call, so the missing frame is due to the invalid row map and not
  // to the 50 ms limit. Row 2 would otherwise have a module.
  EXPECT_EQ(control_at(t0 + 50'000), std::nullopt);
  EXPECT_EQ(collector.state(), LiveSeedState::kStartPending);
}

TEST_F(LiveSeedCollectorTest, RefusesAFrameBufferTooSmallForTheControlMessage) {
  start(0, 0, LiveSeedMode::kDisplay);
  std::array<uint8_t, LiveSeedCollector::kControlFrameSize - 1> small{};
  EXPECT_EQ(collector.next_frame(clock.monotonic_us(), small), 0);
  // Same time as the refused call: a frame can only come out if that call left the period unused
  // and the start pending.
  EXPECT_EQ(control_at(clock.monotonic_us()), (Control{33, 1})) << "the refused call used no period";
}

// The live-seed events published on the bus, received on a dispatcher of
// their own; an event of row kMarkerRow marks the end of what was published.
class PublishedLiveSeeds {
 public:
  // The default initializer of seen_ has run before this body, so the bus receives a complete
  // object.
  PublishedLiveSeeds() { bus().subscribe<veltrin::event::LiveSeedDataEvent>(seen_, &Seen::receive, "live-seed-test"); }
  ~PublishedLiveSeeds() { bus().unsubscribeAll(seen_.get()); }
  PublishedLiveSeeds(const PublishedLiveSeeds&) = delete;
  PublishedLiveSeeds& operator=(const PublishedLiveSeeds&) = delete;

  // Returns the events published before the call and empties the list. This relies on the marker
  // being delivered after them, so once it has arrived, the list is complete.
  std::vector<veltrin::protobuf::LiveSeedData> take() {
    auto marker = std::make_shared<veltrin::event::LiveSeedDataEvent>();
    marker->message().set_planter_row(kMarkerRow);
    bus().publish(marker);
    std::unique_lock<std::mutex> lock(seen_->mutex);
    // The predicate covers a marker that arrived before the wait began. The time limit turns a
    // lost marker into a failed test instead of a hang.
    EXPECT_TRUE(seen_->arrived.wait_for(lock, std::chrono::seconds(20), [this] { return seen_->marked; }));
    // Reset under the lock so that a further call waits for its own marker.
    seen_->marked = false;
    return std::exchange(seen_->list, {});
  }

 private:
  static constexpr uint32_t kMarkerRow = 999;
  static veltrin::event::EventBus& bus() { return veltrin::event::EventBus::instance(); }

  // The state shared between the test thread and the dispatcher that calls receive; list and
  // marked are only touched with the mutex held.
  struct Seen {
    void receive(veltrin::event::LiveSeedDataEvent* event) {
      std::lock_guard<std::mutex> lock(mutex);
      if (event->message().planter_row() == kMarkerRow) {
        marked = true;
        arrived.notify_all();
      } else {
        list.push_back(event->message());
      }
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<veltrin::protobuf::LiveSeedData> list;
    bool marked = false;
  };

  std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
};

TEST_F(LiveSeedCollectorTest, LoggingPublishesAnEventPerMessageAndKeepsAskingTheRowToStart) {
  PublishedLiveSeeds published;
  const int64_t t0 = clock.monotonic_us();
  start(7, 0, LiveSeedMode::kLogging);
  // The middle slot has characterization 0, so only 100 and 300 may appear in the event, the
  // latter as seed(1).
  offer(7, {{100, 200, 300}, {1, 0, 6}, 640, 90}, 8'000'000);
  // A row that is not followed must publish nothing, which is why one event is expected below.
  offer(3, {{1, 1, 1}, {1, 1, 1}, 1, 1});

  const auto events = published.take();
  ASSERT_EQ(events.size(), 1u);
  const auto& data = events[0];
  EXPECT_EQ(data.monotonic_time_usec(), 8'000'000u);
  EXPECT_EQ(data.planter_row(), 7u);
  EXPECT_EQ(data.nominal_seed_time_ms(), 640u);
  EXPECT_EQ(data.nominal_seed_distance_inches_x4(), 90u);
  ASSERT_EQ(data.seed_size(), 2);
  EXPECT_EQ(data.seed(0).time_since_last_seed(), 100u);
  EXPECT_FALSE(data.seed(0).has_characterization()) << "1 is the default and is left unset";
  EXPECT_EQ(data.seed(1).time_since_last_seed(), 300u);
  EXPECT_EQ(data.seed(1).characterization(), 6u);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  EXPECT_EQ(collector.state(), LiveSeedState::kStartPending);
  // Row 3 was heard too, but the start still pending for row 7 goes first.
  EXPECT_EQ(control_at(t0), (Control{40, 1}));
}

}  // namespace
