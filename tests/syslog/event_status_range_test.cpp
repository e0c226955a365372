// The range monitor: copying reported bits into the flags, the changes each
// cycle posts, the device severities, the alarm outcomes and the debug
// options that force or mask an event.
#include "syslog/event_status_range.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/allocation_probe.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"

namespace {

constexpr int32_t kInCabType = 8;
constexpr int32_t kInCabFirst = 800;
constexpr int32_t kInCabEnd = 809;
constexpr int32_t kNimbrelType = 5;

struct Change {
  int32_t code;
  bool on;
  bool operator==(const Change&) const = default;
};

class EventStatusRangeTest : public ::testing::Test {
 protected:
  void TearDown() override { event_status_set_forced_code(0); }

  EventStatusRange in_cab_range() {
    return EventStatusRange(kInCabType, kInCabFirst, kInCabEnd, flags_, severity_, record_change());
  }

  EventStatusRange::ChangeHandler record_change() {
    return [this](int32_t code, const system_log_event_definition_t& definition, bool on, bool) {
      EXPECT_EQ(definition.code, code);
      changes_.push_back({code, on});
      return true;
    };
  }

  std::vector<Change> take_changes() { return std::exchange(changes_, {}); }

  std::array<uint8_t, kInCabEnd - kInCabFirst> flags_{};
  std::array<uint8_t, 4> severity_{};
  std::vector<Change> changes_;
};

TEST_F(EventStatusRangeTest, BitsFillTheFlagsOfTheCodesInsideTheRange) {
  EventStatusRange range = in_cab_range();
  const uint8_t bits[] = {0b1000'0101, 0b0000'0001};
  range.set_from_bits(800, 808, bits);
  EXPECT_EQ(flags_, (std::array<uint8_t, 9>{1, 0, 1, 0, 0, 0, 0, 1, 1}));
  // Codes before the range take no bits.
  range.set_from_bits(795, 810, bits);
  EXPECT_EQ(flags_, (std::array<uint8_t, 9>{1, 0, 1, 0, 0, 0, 0, 1, 1}));
  // Missing bytes read as 0.
  const uint8_t one_byte[] = {0b0000'0010};
  range.set_from_bits(800, 808, one_byte);
  EXPECT_EQ(flags_, (std::array<uint8_t, 9>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(EventStatusRangeTest, AClearMaskBitKeepsTheFlag) {
  EventStatusRange range = in_cab_range();
  flags_[1] = 1;
  const uint8_t bits[] = {0b0000'0101};
  const uint8_t mask[] = {0b0000'0001};
  range.set_from_bits(800, 808, bits, std::span<const uint8_t>(mask));
  // 800 takes its bit; 801 keeps its 1 and 802 its 0 although its bit is set.
  EXPECT_EQ(flags_, (std::array<uint8_t, 9>{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(EventStatusRangeTest, ChangesAreReportedOnceAndDevicesTakeTheHighestLevel) {
  EventStatusRange range = in_cab_range();
  flags_[0] = 1;  // 800: module, level 6
  flags_[5] = 1;  // 805: radar/GPS power, level 4
  EventStatusRange::Outcome outcome = range.process();
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(take_changes(), (std::vector<Change>{{800, true}, {805, true}}));
  EXPECT_EQ(severity_, (std::array<uint8_t, 4>{1, 6, 4, 1}));

  // A cycle without a change sets the devices again from the active events.
  severity_.fill(0);
  outcome = range.process();
  EXPECT_FALSE(outcome.changed);
  EXPECT_TRUE(take_changes().empty());
  EXPECT_EQ(severity_, (std::array<uint8_t, 4>{1, 6, 4, 1}));

  flags_[0] = 0;
  outcome = range.process();
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(take_changes(), (std::vector<Change>{{800, false}}));
  EXPECT_EQ(severity_, (std::array<uint8_t, 4>{1, 1, 4, 1}));
}

TEST_F(EventStatusRangeTest, TwoRangesOverTheSameDevicesBothRaiseThemWhenTheLaterOnlyRaises) {
  std::array<uint8_t, kInCabEnd - kInCabFirst> other_flags{};
  EventStatusRange first = in_cab_range();
  EventStatusRange later(kInCabType, kInCabFirst, kInCabEnd, other_flags, severity_, record_change());
  flags_[0] = 1;  // 800: device 1, level 6
  other_flags[7] = 1;  // 807: device 3, level 4
  first.process();
  later.process(EventStatusRange::Severities::kRaise);
  EXPECT_EQ(severity_, (std::array<uint8_t, 4>{1, 6, 1, 4}));
  // A later range that starts from good wipes what the first one raised.
  later.process();
  EXPECT_EQ(severity_, (std::array<uint8_t, 4>{1, 1, 1, 4}));
}

TEST_F(EventStatusRangeTest, EventsOfAnotherModuleKindOrDeviceArePassedOver) {
  // Module kind 5 over the in-cab codes: no definition matches.
  EventStatusRange other(kNimbrelType, kInCabFirst, kInCabEnd, flags_, severity_, record_change());
  flags_[0] = 1;
  EXPECT_FALSE(other.process().changed);
  flags_[0] = 0;
  EXPECT_FALSE(other.process().changed);
  // Two devices: 807 belongs to device 3.
  EventStatusRange few(kInCabType, kInCabFirst, kInCabEnd, flags_, std::span(severity_).first(2), record_change());
  flags_[7] = 1;
  EXPECT_FALSE(few.process().changed);
  EXPECT_TRUE(take_changes().empty());
}

TEST_F(EventStatusRangeTest, AlarmsOfEventsThatSwitchTheirSystemOff) {
  std::array<uint8_t, 90> flags{};
  std::array<uint8_t, 17> severity{};
  EventStatusRange range(kNimbrelType, 500, 590, flags, severity, record_change());
  struct Case {
    int32_t code;
    bool raised;
    bool pending;
  };
  // 501 holds Nimbrel off; 507 switches it off once; 502 does neither.
  const Case cases[] = {{501, true, true}, {507, true, false}, {502, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    flags.fill(0);
    range.process();
    flags[static_cast<size_t>(c.code - 500)] = 1;
    EventStatusRange::Outcome outcome = range.process();
    EXPECT_EQ(outcome.alarm_raised, c.raised);
    EXPECT_EQ(outcome.alarm_pending, c.pending);
    outcome = range.process();
    EXPECT_FALSE(outcome.alarm_raised);
    EXPECT_EQ(outcome.alarm_pending, c.pending);
  }
}

TEST_F(EventStatusRangeTest, AForcedCodeTurnsOnAndAMaskedCodeOff) {
  EventStatusRange range = in_cab_range();
  event_status_set_forced_code(803);
  range.process();
  EXPECT_EQ(take_changes(), (std::vector<Change>{{803, true}}));
  event_status_set_forced_code(0);

  flags_[1] = 1;
  range.process();
  ScopedOption masked(opt::d_masked_event_code_id, 801);
  range.process();
  EXPECT_EQ(take_changes(), (std::vector<Change>{{801, true}, {801, false}}));
  flags_[1] = 1;
  range.process();
  EXPECT_TRUE(take_changes().empty());
}

TEST_F(EventStatusRangeTest, InvalidRangesDoNothing) {
  struct Case {
    int32_t type;
    int32_t first;
    int32_t end;
    size_t flags;
  };
  const Case cases[] = {{-1, 800, 809, 9}, {14, 800, 809, 9}, {8, -1, 809, 9},  {8, 800, 1376, 9},
                        {8, 800, 800, 9},  {8, 809, 800, 9},  {8, 800, 809, 8}, {8, 800, 809, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.first << ".." << c.end);
    flags_.fill(1);
    EventStatusRange range(c.type, c.first, c.end, std::span(flags_).first(c.flags), severity_, record_change());
    const uint8_t bits[] = {0, 0};
    range.set_from_bits(800, 808, bits);
    EXPECT_EQ(flags_[0], 1);
    EXPECT_FALSE(range.process().changed);
  }
  EXPECT_TRUE(take_changes().empty());
}

TEST_F(EventStatusRangeTest, ANewRangeHoldsEveryDeviceAtLevelOneAndEveryCodeOffUntilItsFirstCycle) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t first;
    int32_t end;
    size_t devices;
    int32_t code;  // set before the first cycle; 0: none
  };
  const Case cases[] = {
      {"Nimbrel codes, 17 devices", kNimbrelType, 500, 590, 17, 501},
      {"cab control module codes, 4 devices", kInCabType, kInCabFirst, kInCabEnd, 4, 805},
      {"inert: unknown module type", 14, 500, 590, 17, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> flags(static_cast<size_t>(c.end - c.first));
    std::vector<uint8_t> severity(c.devices, 9);
    EventStatusRange range(c.type, c.first, c.end, flags, severity, record_change());
    EXPECT_EQ(severity, std::vector<uint8_t>(c.devices, 1));

    // Nothing was on before the first cycle: a clear cycle reports nothing.
    EXPECT_FALSE(range.process().changed);
    EXPECT_TRUE(take_changes().empty());
    EXPECT_EQ(severity, std::vector<uint8_t>(c.devices, 1));
    if (c.code == 0) continue;
    flags[static_cast<size_t>(c.code - c.first)] = 1;
    EXPECT_TRUE(range.process().changed);
    EXPECT_EQ(take_changes(), (std::vector<Change>{{c.code, true}}));
  }
}

TEST_F(EventStatusRangeTest, TheLintrelRangeCoversItsCodesAndTwelveDevices) {
  std::array<uint8_t, 95> flags{};
  std::array<uint8_t, 16> severity{};
  EventStatusRange range = EventStatusRange::lintrel(flags, severity, record_change());
  flags[791 - 700] = 1;  // liquid motor, device 11
  range.process();
  EXPECT_EQ(take_changes(), (std::vector<Change>{{791, true}}));
  EXPECT_EQ(severity[11], 4);
  EXPECT_EQ(severity[12], 0);  // past the twelve devices: untouched
}

TEST_F(EventStatusRangeTest, UnhandledChangesArePostedToTheLog) {
  RunningSystemEventLog log;
  EventStatusRange range(kInCabType, kInCabFirst, kInCabEnd, flags_, severity_);
  flags_[1] = 1;  // 801 lasts
  range.process();
  flags_[1] = 0;
  range.process();
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, 801);
  EXPECT_EQ(events[0].component_index, 0);
  EXPECT_FALSE(events[0].active);
}

// Ranges run every data processing cycle: after the first, a cycle
// allocates nothing, whether flags change or not.
TEST_F(EventStatusRangeTest, CyclesAfterTheFirstAllocateNothing) {
  int changes = 0;
  EventStatusRange range(kInCabType, kInCabFirst, kInCabEnd, flags_, severity_,
                         [&changes](int32_t, const system_log_event_definition_t&, bool, bool) {
                           ++changes;
                           return true;
                         });
  const uint8_t on[] = {0b0000'0011, 0};
  const uint8_t off[] = {0, 0};
  range.set_from_bits(kInCabFirst, kInCabEnd - 1, on);
  range.process();
  const AllocationProbe probe;
  for (int cycle = 0; cycle < 10; ++cycle) {
    range.set_from_bits(kInCabFirst, kInCabEnd - 1, cycle % 2 == 0 ? off : on);
    range.process();
  }
  EXPECT_EQ(probe.count(), 0u);
  EXPECT_GT(changes, 2);
}

TEST_F(EventStatusRangeTest, ForcingOrMaskingEventsWarnsOnceInTheDebugLog) {
  struct Case {
    int forced;
    int masked;
    bool warned;
  };
  const Case cases[] = {{0, 0, false}, {801, 0, true}, {0, 802, true}, {801, 802, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.forced) + " " + std::to_string(c.masked));
    const ScopedOption forced(opt::d_forced_event_code_id, c.forced);
    const ScopedOption masked(opt::d_masked_event_code_id, c.masked);
    take_log_lines();
    event_status_warn_debug_options();
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_EQ(lines.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(lines[0], "WARNING: System events are forced (code " + std::to_string(c.forced) +
                              ") or masked (code " + std::to_string(c.masked) + ") for debugging\n");
    }
  }
}

}  // namespace
