// One fix through the GPS filter: the packets to the data processing
// thread, the speed sources, the position-jump hold, the validity answers
// and the control-delay check of the thread's loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/gps_filter_track.h"
#include "options/options.h"
#include "packets/dc_speed_packets.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using gps_filter_track::Drive;
using gps_filter_track::kGoodFixEvents;
using ThreadComm::DC_PACKET_TYPE_GPS_STATE;
using ThreadComm::DC_PACKET_TYPE_SPEED_DATA;

using GpsProcessTest = CleanOptionsTest;

}  // namespace

TEST_F(GpsProcessTest, TheFirstFixGivesAStatePacketAndTheNextASpeedPacketOfThePreviousReading) {
  ManualClock clock(7'000'000);
  GpsFilter filter(clock);
  Drive drive;
  // The later speed packets still carry this value after several seconds, since
  // check_control_delay, which drops an old external speed, is not called here.
  filter.set_external_speed(3.5f, drive.clock_us);

  drive.process(filter, drive.here());
  ASSERT_EQ(drive.out.types, (std::vector<int32_t>{DC_PACKET_TYPE_GPS_STATE}));
  // The header time comes from the clock given to the filter, which this test does not advance.
  const int64_t stamp = drive.out.states[0].header.time;
  EXPECT_EQ(stamp, 7'000'000);
  EXPECT_EQ(drive.out.states[0].gps_status, GPS_STATUS_READINGS_LOST);  // no speed yet

  const int64_t first_gps_us = drive.gps_us;
  // The second fix gives the first interval to measure, so a speed packet can go out. It describes
  // the reading before the newest one.
  drive.step(filter, 5.0f);
  ASSERT_EQ(drive.out.types, (std::vector<int32_t>{DC_PACKET_TYPE_GPS_STATE, DC_PACKET_TYPE_SPEED_DATA}));
  const int64_t previous_gps_us = drive.out.speeds[0].gps_time_us;
  EXPECT_EQ(previous_gps_us, first_gps_us);  // one reading behind
  // Steady speed once the first reading (never compared) is out of the filter.
  for (int i = 0; i < 4; ++i) drive.step(filter, 5.0f);
  const ThreadComm::DcSpeedDataPacket speed = drive.out.speeds.back();
  const float interval_s = speed.primary_interval_s;
  const float receiver_mph = speed.receiver_speed_mph;
  const float filtered_mph = speed.filtered_primary_mph;
  const float external_mph = speed.external_speed_mph;
  EXPECT_EQ(speed.gps_status, GPS_STATUS_OK);
  // The receiver as primary source (bit 3) and a new second (bit 5).
  EXPECT_EQ(speed.flags, ThreadComm::kSpeedFlagPositionValid | (1u << 3) | ThreadComm::kSpeedFlagNewSecond);
  EXPECT_FLOAT_EQ(interval_s, 1.0f);
  EXPECT_FLOAT_EQ(receiver_mph, 5.0f);
  EXPECT_FLOAT_EQ(filtered_mph, 5.0f);
  EXPECT_FLOAT_EQ(external_mph, 3.5f);

  // The same GPS time again: no primary interval, a state packet.
  drive.clock_us += 100'000;
  drive.process(filter, drive.here());
  EXPECT_EQ(drive.out.types.back(), DC_PACKET_TYPE_GPS_STATE);
}

// The Lintrel module speed as primary source: the selector in bits 6-7, and
// the primary interval from the program clock.
TEST_F(GpsProcessTest, TheSpeedPacketCarriesTheAlternateSpeedSelector) {
  GpsFilter filter;
  Drive drive;
  // Selector 2 makes the Lintrel speed the primary source and appears in the packet flags as 2 <<
  // 6.
  drive.alt_speed_select = 2;
  drive.lintrel_speed = 4.0f;
  drive.drive(filter, 4.0f, 5);
  // The program clock moves on while the GPS time stays. In the previous test this gave a state
  // packet, as the receiver's interval was missing; here the interval is measured on the program
  // clock, so a speed packet follows.
  drive.clock_us += 500'000;
  drive.process(filter, drive.here());
  ASSERT_EQ(drive.out.types.back(), DC_PACKET_TYPE_SPEED_DATA);
  const ThreadComm::DcSpeedDataPacket speed = drive.out.speeds.back();
  const float filtered_mph = speed.filtered_primary_mph;
  // Bit 3 is missing, unlike in the previous test, because the receiver is not the primary source
  // here.
  EXPECT_EQ(speed.flags, ThreadComm::kSpeedFlagPositionValid | ThreadComm::kSpeedFlagNewSecond | (2u << 6));
  EXPECT_FLOAT_EQ(filtered_mph, 4.0f);
}

TEST_F(GpsProcessTest, AFixOfAnotherUnitIsIgnored) {
  GpsFilter filter;
  Drive drive;
  drive.drive(filter, 5.0f, 3);
  const std::size_t packets = drive.out.types.size();
  Comm::GpsFix fix = drive.here();
  // The times are moved on as for a fresh fix, so the unit is the one reason left to refuse it.
  fix.unit = 1;
  fix.gps_time += 1'000'000;
  fix.position_time += 1'000'000;
  EXPECT_EQ(drive.process(filter, fix), 0);
  EXPECT_EQ(drive.out.types.size(), packets);
  // The first fix and three steps make four readings; the refused fix adds none and leaves the
  // accepted time at the last good one.
  EXPECT_EQ(filter.readings->size(), 4u);
  EXPECT_EQ(filter.accepted_time, drive.clock_us);
}

TEST_F(GpsProcessTest, TheDefaultOutputsPostToTheDataProcessingInbox) {
  while (void* stale = ThreadComm::data_comm_packet_pop()) release_packet(stale);
  GpsFilter filter;
  Drive drive;
  // Called directly, because Drive collects the packets in its own out lists, while a call without
  // outputs posts them to the inbox.
  filter.process_reading(drive.here(), drive.correction_mode, 0, 0, drive.config, 0, 0, 0.0f, 0, 0.0f, 0,
                         drive.radar_history, 0, 0);
  void* packet = ThreadComm::wait_data_comm_packet();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(static_cast<ThreadComm::DcGpsStatePacket*>(packet)->header.type, DC_PACKET_TYPE_GPS_STATE);
  // Whoever takes a packet from the inbox has to give it back, as is done above for the stale
  // ones.
  release_packet(packet);
}

TEST_F(GpsProcessTest, AGoodTrackIsAValidSpeedSourceAndItsReadingsStayBounded) {
  ScopedOption log(opt::d_gps_filtering, 1);
  GpsFilter filter;
  Drive drive;
  drive.correction_mode = gps_filter_track::kModeEnabled;  // speed from the positions
  drive.process(filter, drive.here());
  // The return value tells whether the reading is a valid speed source. The second fix is the
  // first with a predecessor to derive a speed from.
  EXPECT_EQ(drive.step(filter, 6.0f), 1);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Speed Source to LNM[TRUE]"), 1);
  for (int i = 0; i < 100; ++i) drive.step(filter, 6.0f);
  // 102 readings went in by now, so the oldest must have been dropped to keep the limit.
  EXPECT_EQ(filter.readings->size(), GpsFilter::kMaxReadings);
  EXPECT_EQ(filter.status, GPS_STATUS_OK);
  // The speed is worked out from positions, so it is compared with a tolerance.
  EXPECT_NEAR(filter.filtered_speed, 6.0f, 0.05f);
  // A tick without a valid position is accepted but no valid source.
  EXPECT_EQ(drive.step(filter, 6.0f, 1'000'000, Comm::kGpsEventBytes | Comm::kGpsEventFabricatedTick), 0);
  EXPECT_NE(filter.newest, nullptr);
}

TEST_F(GpsProcessTest, SpeedSources) {
  using gps_filter_track::kModeEnabled;
  using gps_filter_track::kModeGpsSpeed;
  struct Case {
    const char* name;
    int selector;
    float auxiliary;
    int electric;
    int mode;
    float receiver;
    uint8_t satellites;
    int64_t radar_age_us;
    int autoload;
    int primary;
    int secondary;
  };
  // Source 0 is the positions, 1 the receiver, 2 the auxiliary speed, 3 the radar and 4 the
  // Lintrel module. The receiver needs the GPS speed mode, a reported speed and more than three
  // satellites, or the positions take over. An auxiliary speed wins even over a selected radar.
  // The radar gives way during auto-load, and with electric drives also once it is 2 s old; the
  // Lintrel speed is kept even at 9 s.
  const Case cases[] = {
      {"receiver speed in GPS speed mode", 0, -1.0f, 0, kModeGpsSpeed, 5.0f, 8, 0, 0, 1, 1},
      {"positions with correction enabled", 0, -1.0f, 0, kModeEnabled, 5.0f, 8, 0, 0, 0, 0},
      {"no receiver speed", 0, -1.0f, 0, kModeGpsSpeed, -1.0f, 8, 0, 0, 0, 0},
      {"three satellites", 0, -1.0f, 0, kModeGpsSpeed, 5.0f, 3, 0, 0, 0, 0},
      {"auxiliary speed", 0, 4.0f, 0, kModeGpsSpeed, 5.0f, 8, 0, 0, 2, 2},
      {"auxiliary speed, electric drives", 0, 4.0f, 1, kModeGpsSpeed, 5.0f, 8, 0, 0, 2, 1},
      {"radar within 2 s, electric drives", 1, -1.0f, 1, kModeGpsSpeed, 5.0f, 8, 1'900'000, 0, 3, 1},
      {"radar 2 s old, electric drives", 1, -1.0f, 1, kModeGpsSpeed, 5.0f, 8, 2'000'000, 0, 1, 1},
      {"radar 2 s old, no electric drives", 1, -1.0f, 0, kModeGpsSpeed, 5.0f, 8, 2'000'000, 0, 3, 1},
      {"radar with an auxiliary speed", 1, 4.0f, 0, kModeGpsSpeed, 5.0f, 8, 0, 0, 2, 2},
      {"radar during auto-load", 1, -1.0f, 0, kModeGpsSpeed, 5.0f, 8, 0, 1, 1, 1},
      {"Lintrel module speed", 2, -1.0f, 1, kModeEnabled, 5.0f, 8, 9'000'000, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    Drive drive;
    drive.alt_speed_select = c.selector;
    drive.electric_drives = c.electric;
    drive.correction_mode = c.mode;
    drive.autoload_active = c.autoload;
    drive.radar_speed = 7.0f;
    drive.radar_speed_time = drive.clock_us - c.radar_age_us;
    drive.lintrel_speed = 6.0f;
    // The same age serves the radar and the Lintrel speed; the selector decides which of them
    // matters.
    drive.lintrel_speed_time = drive.clock_us - c.radar_age_us;
    Comm::GpsFix fix = drive.here();
    fix.speed_override = c.auxiliary;
    fix.speed = c.receiver;
    fix.satellites = c.satellites;
    drive.process(filter, fix);
    ASSERT_NE(filter.newest, nullptr);
    EXPECT_EQ(filter.newest->selected_source, c.primary);
    EXPECT_EQ(filter.newest->secondary_source, c.secondary);
    // The stored number and the pointer have to name the same estimate, and the pointer must lead
    // into this reading's own array.
    EXPECT_EQ(filter.newest->selected, &filter.newest->speeds[static_cast<std::size_t>(c.primary)]);
    EXPECT_EQ(filter.newest->secondary, &filter.newest->speeds[static_cast<std::size_t>(c.secondary)]);
  }
}

// A radar speed of the last 2 s makes a new-second fix without position or
// tick a reading; without it the fix leaves none.
TEST_F(GpsProcessTest, ARecentRadarSpeedAcceptsAFixWithoutPosition) {
  ScopedOption log(opt::d_gps_filtering, 1);
  const uint8_t events = Comm::kGpsEventBytes | Comm::kGpsEventNewSecond;
  // The two ages lie on either side of the limit: one microsecond below 2 s is accepted, 2 s
  // exactly is not.
  for (const int64_t radar_age_us : {1'999'999, 2'000'000}) {
    SCOPED_TRACE(radar_age_us);
    GpsFilter filter;
    Drive drive;
    drive.alt_speed_select = 1;
    drive.radar_speed_time = drive.clock_us - radar_age_us;
    drive.process(filter, drive.here(events));
    const bool accepted = radar_age_us < 2'000'000;
    // A rejected fix leaves newest null, which code using it afterwards has to expect, and the
    // accepted time at 0.
    EXPECT_EQ(filter.newest != nullptr, accepted);
    EXPECT_EQ(filter.accepted_time != 0, accepted);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Invalid GPS reading at"), accepted ? 0 : 1);
  }
}

TEST_F(GpsProcessTest, APositionJumpOverAHundredFeetHoldsGpsInvalid) {
  GpsFilter filter;
  Drive drive;
  drive.drive(filter, 5.0f, 3);
  ASSERT_EQ(filter.is_valid(drive.clock_us, 1, 0), 1);
  struct Step {
    double north_ft;
    int hold;
  };
  // The jump of 150 ft starts the hold. The next fix does not move at all and is still held; the
  // one after it, 50 ft on, ends the hold.
  const Step steps[] = {{150.0, 1}, {0.0, 1}, {50.0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.north_ft);
    // The steps are made by hand, since Drive::step derives the distance from a speed.
    drive.clock_us += 1'000'000;
    drive.gps_us += 1'000'000;
    drive.north_ft += s.north_ft;
    drive.process(filter, drive.here());
    EXPECT_EQ(filter.over_range, s.hold);
    EXPECT_EQ(filter.is_valid(drive.clock_us, 1, 0), 1 - s.hold);
    if (s.hold == 1) {
      // During the hold the answer is no for either value of the second argument.
      EXPECT_EQ(filter.is_valid(drive.clock_us, 0, 0), 0);
    }
  }
  // Without correction the hold never starts.
  drive.correction_mode = gps_filter_track::kModeDisabled;
  // The division turns 200 ft into the speed that covers it in the one-second step, about 136 mph,
  // which is twice the distance that would start a hold with correction on.
  drive.step(filter, 200.0f / gps_filter_track::kFeetPerSecondPerMph);
  EXPECT_EQ(filter.over_range, 0);
}

TEST_F(GpsProcessTest, ThePositionExpiresAfterTwoSeconds) {
  ScopedOption log(opt::d_gps_filtering, 1);
  GpsFilter filter;
  Drive drive;
  drive.drive(filter, 5.0f, 3);
  // Drops the lines of the drive, so that the counts below see the expiry alone.
  take_log_lines();
  struct Case {
    int64_t age_us;
    int valid;
  };
  // A time before the last position counts as valid. The limit is exclusive: 1,999,999 µs is
  // valid, 2,000,000 is not, and each refusal writes one line.
  const Case cases[] = {{-500'000, 1}, {0, 1}, {1'900'000, 1}, {1'999'999, 1}, {2'000'000, 0}, {9'000'000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age_us);
    EXPECT_EQ(filter.is_valid(drive.clock_us + c.age_us, 0, 0), c.valid);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "GPS Packet expired"), 1 - c.valid);
  }
  // Without any position there is no age to judge, and the answer is no.
  GpsFilter never_positioned;
  EXPECT_EQ(never_positioned.is_valid(drive.clock_us, 1, 0), 0);
}

TEST_F(GpsProcessTest, TimeZeroAsksAboutNow) {
  ManualClock clock(gps_filter_track::kStartClockUs);
  GpsFilter filter(clock);
  Drive drive;
  drive.drive(filter, 5.0f, 2);
  // The filter has its own clock here, so a time of 0 is replaced by this value: 1 s after the
  // last fix is valid, 2 s after is expired.
  clock.set_monotonic_us(drive.clock_us + 1'000'000);
  EXPECT_EQ(filter.is_valid(0, 1, 0), 1);
  clock.set_monotonic_us(drive.clock_us + 2'000'000);
  EXPECT_EQ(filter.is_valid(0, 1, 0), 0);
}

// The auxiliary speed as primary source makes GPS invalid unless auto-load
// runs; after a rejected fix there is no newest reading to ask, and the
// answer comes from the flags alone.
TEST_F(GpsProcessTest, ValidityAfterARejectedFixComesFromTheFlags) {
  GpsFilter filter;
  Drive drive;
  Comm::GpsFix fix = drive.here();
  // Built by hand to put the auxiliary speed into each fix. The position moves 5 mph for 1 s to
  // match it. The clock is moved on after the last fix too, which is why the questions below use
  // that fix's position_time.
  for (int i = 0; i < 4; ++i) {
    fix = drive.here();
    fix.speed_override = 5.0f;
    drive.process(filter, fix);
    drive.clock_us += 1'000'000;
    drive.gps_us += 1'000'000;
    drive.north_ft += 5.0 * gps_filter_track::kFeetPerSecondPerMph;
  }
  ASSERT_EQ(filter.newest->selected_source, GpsReading::kAuxiliarySample);
  EXPECT_EQ(filter.is_valid(fix.position_time, 1, 0), 0);
  EXPECT_EQ(filter.is_valid(fix.position_time, 1, 1), 1);

  // A fix with bytes but no position, tick or new second is rejected and clears newest. The
  // auxiliary source then no longer counts against GPS, so the same question that gave 0 above
  // gives 1.
  drive.process(filter, drive.here(Comm::kGpsEventBytes));
  ASSERT_EQ(filter.newest, nullptr);
  EXPECT_EQ(filter.is_valid(fix.position_time, 1, 0), 1);
  EXPECT_EQ(filter.is_valid(fix.position_time, 0, 0), 0);  // the rejected fix is not composite valid
}

TEST_F(GpsProcessTest, StatusFollowsTheKindsOfFixes) {
  struct Case {
    const char* name;
    uint8_t events;
    // A gap of 0 also means that no good fixes come first, so those cases see a filter without
    // history.
    int64_t gap_us;
    int status;
  };
  const uint8_t tick = Comm::kGpsEventBytes | Comm::kGpsEventNewPosition | Comm::kGpsEventFabricatedTick;
  const Case cases[] = {
      {"no traffic ever", 0, 0, GPS_STATUS_NO_COMMUNICATION},
      {"traffic only", Comm::kGpsEventBytes, 0, GPS_STATUS_NO_READINGS},
      {"good fixes", kGoodFixEvents, 1'000'000, GPS_STATUS_OK},
      {"ticks without position for 5.1 s", tick, 5'100'000, GPS_STATUS_POSITION_LOST},
      {"traffic without readings for 5.1 s", Comm::kGpsEventBytes, 5'100'000, GPS_STATUS_READINGS_LOST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    Drive drive;
    // The loss states need good readings to lose; without them traffic alone gives no readings
    // rather than readings lost.
    if (c.gap_us > 0) drive.drive(filter, 5.0f, 2);
    // Fixes of the kind every 0.3 s up to the gap.
    for (int64_t t = 300'000; t <= c.gap_us; t += 300'000) drive.step(filter, 5.0f, 300'000, c.events);
    // One more fix after the gap: 17 steps of 0.3 s reach 5.1 s and this one makes 5.4 s.
    drive.step(filter, 5.0f, 300'000, c.events);
    EXPECT_EQ(filter.status, c.status);
    // The last packet carries it.
    const bool state = drive.out.types.back() == DC_PACKET_TYPE_GPS_STATE;
    // Either kind of packet can be the last one and both carry the status, so it is read from the
    // list that belongs to the last type.
    EXPECT_EQ(state ? drive.out.states.back().gps_status : drive.out.speeds.back().gps_status, c.status);
  }
}

TEST_F(GpsProcessTest, AnExternalSpeedIsForgottenAfterTwoSeconds) {
  GpsFilter filter;
  filter.set_external_speed(4.0f, 10'000'000);
  // Exactly 2 s still keeps the speed and one microsecond more sets it to -1, whereas a position
  // is already expired at exactly 2 s.
  filter.check_control_delay(12'000'000);
  EXPECT_EQ(filter.alt_speed, 4.0f);
  filter.check_control_delay(12'000'001);
  EXPECT_EQ(filter.alt_speed, -1.0f);
}

TEST_F(GpsProcessTest, ControlDelayStartsOverTwoSecondsAfterTheLastAcceptedFix) {
  ScopedOption log(opt::d_control_delay, 1);
  struct Case {
    const char* name;
    std::vector<int64_t> checks_after_fix_us;
    bool started_over;
    int long_frames;
  };
  // The checks have to come in rising order, as the time between two of them decides what a long
  // frame is: 1.2 s counts as one, 1.0 s does not. A long frame restarts the 2 s from its own
  // time. With one at 1.5 s the check at 3.4 s is 1.9 s later and passes, while 3.5 s is the full
  // 2 s and expires.
  const Case cases[] = {
      {"checks every 0.5 s", {500'000, 1'000'000, 1'500'000, 1'999'999}, false, 0},
      {"checks every 0.5 s up to 2 s", {500'000, 1'000'000, 1'500'000, 2'000'000}, true, 0},
      {"a long frame at 1.5 s holds it off", {300'000, 1'500'000, 2'500'000, 3'400'000}, false, 1},
      {"and 2 s after the long frame it expires", {300'000, 1'500'000, 2'500'000, 3'500'000}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    Drive drive;
    drive.drive(filter, 5.0f, 3);
    take_log_lines();
    for (const int64_t after : c.checks_after_fix_us) filter.check_control_delay(drive.clock_us + after);
    const std::vector<std::string> lines = take_log_lines();
    // Starting over empties the queue but keeps it in place, and the accepted time of 0 marks that
    // no fix is accepted yet.
    EXPECT_EQ(filter.readings->empty(), c.started_over);
    EXPECT_EQ(filter.accepted_time == 0, c.started_over);
    EXPECT_EQ(count_lines_containing(lines, "Control Delay FS expired"), c.started_over ? 1 : 0);
    EXPECT_EQ(count_lines_containing(lines, "Control Delay FS long frame"), c.long_frames);
  }
}
