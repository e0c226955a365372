// The new seed set: seed periods from drive speeds and drive factors, the
// planter summary, new-seed states with the row mask, silent drives, the
// packets and their line, and damaged messages.
#include "comm/datasets/new_seed_data_set.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/new_seed_status.h"
#include "comm/link/comm_ready.h"
#include "options/options.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/planter_control_new_seed_packet.h"
#include "posted_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::DcNewSeedPacket;
using ThreadComm::PlanterControlNewSeedPacket;

// These tests feed hand-packed seed and drive messages into a new-seed processor and check the DC
// packet, the planter control packet and the log line that come out. A rig joins a processor to
// its own registry, manual clock and readiness, while the fixture's posted packets collect what
// the processor sends. A test configures the planter, takes a sequence number of the wanted
// parity, stores messages under it, then flushes the window so that they are processed. Even
// sequences end in a packet and odd ones do not, so the parity decides whether there is anything
// to read. Taking packets or log lines also removes them, which keeps successive steps apart.
struct NewSeedFields {
  int fail_state = 0;
  int good = 0;
  int doubles = 0;
  int moderate = 0;
  int severe = 0;
  bool planting = false;
  uint32_t population_div5 = 0;
};

// Packs the eight bytes little-endian from two words. The first holds the sequence in bits 0 to 5,
// the failure state in 6 and 7, then good, moderate and severe from bits 8, 14 and 20. The second
// holds doubles from bit 0, planting in bit 12 and the population from bit 13. Nothing is masked,
// so a good count above 63 would spill into moderate.
std::vector<uint8_t> new_seed_message(int sequence, const NewSeedFields& f) {
  const uint32_t w0 =
      static_cast<uint32_t>(sequence | (f.fail_state << 6) | (f.good << 8) | (f.moderate << 14) | (f.severe << 20));
  const uint32_t w1 = static_cast<uint32_t>(f.doubles) | (f.planting ? 1u << 12 : 0u) | (f.population_div5 << 13);
  return {static_cast<uint8_t>(w0),       static_cast<uint8_t>(w0 >> 8), static_cast<uint8_t>(w0 >> 16),
          static_cast<uint8_t>(w0 >> 24), static_cast<uint8_t>(w1),      static_cast<uint8_t>(w1 >> 8),
          static_cast<uint8_t>(w1 >> 16), static_cast<uint8_t>(w1 >> 24)};
}

// The sequence takes the low six bits of the first byte and the drive the two above it, so drives
// 0 to 3 can be expressed; sequence 4 of drive 1 gives 0x44. The speed follows the state with its
// low byte first, and two zero bytes bring the message to six.
std::vector<uint8_t> new_seed_drive_message(int sequence, int drive, uint8_t state, uint16_t speed) {
  return {static_cast<uint8_t>(sequence | (drive << 6)),
          state,
          static_cast<uint8_t>(speed),
          static_cast<uint8_t>(speed >> 8),
          0,
          0};
}

struct NewSeedDrive {
  uint8_t state;
  uint16_t speed;
};

// A processor with its registry, clock and readiness.
struct NewSeedRig {
  // The processor is given references to the other members, so they must be declared before it:
  // members are built in declaration order and destroyed in reverse.
  explicit NewSeedRig(Comm::DcPoster& poster) : processor(registry, clock, poster, ready) {}

  // Planter of rows rows, all active, one planting drive section.
  void configure(int rows, uint32_t seeds_per_revolution = 30, float gear_ratio = 3) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    // Each row needs its own entry, because a row without one is left out of the summary.
    for (int r = 0; r < rows; ++r) config.mutable_planter()->add_row_active(true);
    auto* section = config.mutable_variable_rate()->add_planting_drive_section();
    section->set_seeds_per_revolution(seeds_per_revolution);
    section->set_gear_ratio(gear_ratio);
    processor.configure(config);
  }
  // Moves the window to a sequence of the given parity; returns its number.
  int sequence(bool even) {
    // One step is enough to change the parity. Reducing by 60 keeps it, since 60 is even, and
    // leaves a number that fits the six sequence bits of a message.
    if ((registry.seq() % 2 == 0) != even) registry.advance_data_sets();
    return registry.seq() % 60;
  }
  // Moves the window past everything stored, processing it.
  void flush() {
    // Ten is an even number of steps, so the parity of the window is the same after a flush as
    // before it.
    for (int i = 0; i < 10; ++i) registry.advance_data_sets();
  }
  // Feeds row's drives in an even sequence and processes it.
  void drives(int row, const std::vector<std::optional<NewSeedDrive>>& drives) {
    const int s = sequence(true);
    // The position in the list is the drive number, so an empty entry leaves that drive without a
    // message while the later ones keep their numbers.
    for (std::size_t d = 0; d < drives.size(); ++d) {
      if (drives[d])
        set().on_krotor_status(clock.monotonic_us(), row,
                               new_seed_drive_message(s, int(d), drives[d]->state, drives[d]->speed));
    }
    flush();
  }
  Comm::NewSeedDataSet& set() { return processor.set(); }

  Comm::DataSetRegistry registry;
  ManualClock clock{5'000'000};
  Comm::CommReadyState ready;
  Comm::SrmNewSeedProcessor processor;
};

class NewSeedTest : public testing::Test {
 protected:
  // Log lines outlive a single test, so they are emptied on both sides of it; otherwise exact
  // comparisons could see another test's output.
  NewSeedTest() { take_log_lines(); }
  ~NewSeedTest() override { take_log_lines(); }

  // The last new seed packet posted since the last call.
  DcNewSeedPacket last_packet() {
    // This takes every DC body posted so far and keeps the last, so a second call without a new
    // packet fails.
    const auto bodies = posted_.take_dc();
    EXPECT_FALSE(bodies.empty());
    // The expectation above does not stop the function, and calling back() on an empty list would
    // be undefined.
    if (bodies.empty()) return {};
    EXPECT_EQ(types_of(bodies).back(), ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA);
    return packet_of<DcNewSeedPacket>(bodies.back());
  }

  // Declared before the rig, which holds a reference to its poster.
  PostedPackets posted_;
  NewSeedRig rig_{posted_.poster()};
};

TEST_F(NewSeedTest, DriveSpeedsAndFactorsGiveTheSeedPeriod) {
  struct Case {
    const char* name;
    uint32_t seeds_per_revolution;
    std::vector<std::optional<NewSeedDrive>> drives;
    int period;
    int level;
    // The default lets the cases that do not concern the gear ratio leave it out.
    float gear_ratio = 3;
  };
  // With 30 seeds per revolution and a ratio of 3 the expected period is 10000 over the summed
  // speeds: 10000 / 500 = 20, 10000 / (500 + 500) = 10 and 10000 / 250 = 40. A row that cannot be
  // rated reads 10000 at level 0, even in state 6. With 10 seeds per revolution and speed 1 the
  // period would be 30000, which is held at 0x3FFF. Level 3 needs both reporting drives in state
  // 6; one in state 1 brings it back to 0.
  const Case cases[] = {
      {"gear 3, 30 seeds per revolution, speed 500", 30, {NewSeedDrive{1, 500}}, 20, 0},
      {"two drives of 500", 30, {NewSeedDrive{1, 500}, NewSeedDrive{4, 500}}, 10, 0},
      {"second drive alone", 30, {std::nullopt, NewSeedDrive{1, 250}}, 40, 0},
      {"speed 0 is not rated", 30, {NewSeedDrive{1, 0}}, 10000, 0},
      {"both drives in state 6", 30, {NewSeedDrive{6, 500}, NewSeedDrive{6, 500}}, 10, 3},
      {"one drive in state 6, one in state 1", 30, {NewSeedDrive{6, 500}, NewSeedDrive{1, 500}}, 10, 0},
      {"state 6 at speed 0", 30, {NewSeedDrive{6, 0}}, 10000, 0},
      {"no seeds per revolution", 0, {NewSeedDrive{6, 500}}, 10000, 0},
      {"slowest drive stays in 14 bits", 10, {NewSeedDrive{1, 1}}, 0x3FFF, 0},
      {"gear ratio past a float's range", 1, {NewSeedDrive{1, 500}}, 0x3FFF, 0, FLT_MAX},
      {"negative gear ratio", 30, {NewSeedDrive{1, 500}}, 10000, 0, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case keeps drive figures and factors of the previous case out of this
    // one, though all share the same posted packets.
    NewSeedRig rig(posted_.poster());
    rig.configure(4, c.seeds_per_revolution, c.gear_ratio);
    rig.drives(2, c.drives);
    const DcNewSeedPacket packet = last_packet();
    // The low 14 bits carry the period and the top two the level, so both are compared apart.
    EXPECT_EQ(packet.seed_period[2] & 0x3FFF, c.period);
    EXPECT_EQ(packet.seed_period[2] >> 14, c.level);
    EXPECT_EQ(packet.seed_period[1], 10000);  // no drive sample
  }
}

TEST_F(NewSeedTest, TheSummaryTakesTheFastestRowOrTheMeanOfTheHighestLevel) {
  struct Case {
    const char* name;
    std::vector<NewSeedDrive> rows;  // one drive per row
    int value;
    int level;
  };
  // The speeds are chosen through 10000 / speed: 83, 125 and 105 give about 120, 80 and 95, and
  // the smallest period wins at level 0. Speeds 100 and 91 give 100 and about 110, whose mean is
  // 105. The faster level 0 row of 10000 / 200 = 50 must not count beside them, whichever comes
  // first.
  const Case cases[] = {
      {"level 0 rows of 120, 80 and 95", {{1, 83}, {1, 125}, {1, 105}}, 80, 0},
      {"level 3 rows of 100 and 110 and a level 0 row of 50", {{6, 100}, {6, 91}, {1, 200}}, 105, 3},
      {"a level 0 row of 50 before level 3 rows", {{1, 200}, {6, 100}, {6, 91}}, 105, 3},
      {"no drive turning", {{1, 0}, {1, 0}}, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewSeedRig rig(posted_.poster());
    // The additional row is active but sends nothing, so its 10000 must not pull the mean up.
    rig.configure(static_cast<int>(c.rows.size()) + 1);  // the last row is silent
    // All rows report under one sequence, so a single packet summarises them together.
    const int s = rig.sequence(true);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      rig.set().on_krotor_status(rig.clock.monotonic_us(), int(r),
                                 new_seed_drive_message(s, 0, c.rows[r].state, c.rows[r].speed));
    }
    rig.flush();
    const DcNewSeedPacket packet = last_packet();
    EXPECT_EQ(packet.summary_value, c.value);
    EXPECT_EQ(packet.summary_level, c.level);
    // The control packet must repeat the summary of the DC packet, and exactly one is expected for
    // the sequence.
    const auto control = posted_.take_planter_control<PlanterControlNewSeedPacket>();
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0].summary_value, c.value);
    EXPECT_EQ(control[0].summary_level, c.level);
  }
}

TEST_F(NewSeedTest, InactiveRowsStayOutOfTheSummary) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  // Only three entries for four rows: row 1 is switched off and row 3 has no entry at all.
  for (const bool active : {true, false, true}) config.mutable_planter()->add_row_active(active);
  config.mutable_variable_rate()->add_planting_drive_section();
  rig_.processor.configure(config);
  const int s = rig_.sequence(true);
  rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 0, new_seed_drive_message(s, 0, 1, 100));
  rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 1, new_seed_drive_message(s, 0, 1, 500));  // inactive
  rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 3, new_seed_drive_message(s, 0, 1, 400));  // past row_active
  rig_.flush();
  // Speed 100 gives 10000 / 100 = 100. Had row 1 or row 3 been counted, the faster period of 20 or
  // 25 would have won instead.
  EXPECT_EQ(last_packet().summary_value, 100);
}

TEST_F(NewSeedTest, SeedSamplesFillThePacketAndThePacketRestartsTheWindow) {
  // Turns on the log line that is compared further down.
  const ScopedOption newseed(opt::d_newseed, 1);
  rig_.configure(2);
  const int s = rig_.sequence(true);
  rig_.set().on_seed_data(
      rig_.clock.monotonic_us(), 1,
      new_seed_message(
          s, {.good = 3, .doubles = 1, .moderate = 1, .severe = 1, .planting = true, .population_div5 = 7000}));
  // Drive 1 reports alone, in state 4 at speed 500, which gives the period of 20 and sets the
  // drive's own bit in the status.
  rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 1, new_seed_drive_message(s, 1, 4, 500));
  rig_.flush();
  const DcNewSeedPacket packet = last_packet();
  EXPECT_EQ(packet.header.time, 5'000'000);
  EXPECT_FLOAT_EQ(packet.window_s[1], 0.2f);
  // The count is the sum of all kinds: 3 good, 1 double, 1 moderate and 1 severe.
  EXPECT_EQ(packet.seed_count[1], 6);
  EXPECT_EQ(packet.seed_period[1], 20);
  // 0x47 is bits 0, 1, 2 and 6.
  EXPECT_EQ(packet.status[1], 0x47);  // sample seen, seeds counted, planting, drive 1 active
  EXPECT_FLOAT_EQ(packet.population_div5[1], 7000.0f);
  EXPECT_FLOAT_EQ(packet.packet_window_s, 0.2f);
  const auto control = posted_.take_planter_control<PlanterControlNewSeedPacket>();
  ASSERT_EQ(control.size(), 1u);
  EXPECT_EQ(control[0].type, PLANTER_CONTROL_IN_NEW_SEED_DATA);
  // The control packet splits the clock's 5,000,000 microseconds into whole seconds and a
  // remainder.
  EXPECT_EQ(control[0].seconds, 5u);
  EXPECT_EQ(control[0].microseconds, 0u);
  EXPECT_EQ(control[0].seed_count[1], 6);
  EXPECT_FLOAT_EQ(control[0].packet_window_s, 0.2f);
  // The line shows the population in full, 7000 * 5 = 35000, where the packet carries the fifth.
  // Row 0, which sent nothing, still has its own group, with the period of 10000.
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{
                                  "New seeds:  0.200 20 0   0.200,0,10000,0,0,0,0,0,0  0.200,6,20,0,35000,1,1,1,0\n"});

  // The next packet starts from a cleared window and keeps the drive's figures.
  rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 1, new_seed_drive_message(rig_.sequence(true), 1, 4, 500));
  rig_.flush();
  const DcNewSeedPacket next = last_packet();
  EXPECT_EQ(next.seed_count[1], 0);
  // Bits 0 and 1 went with the window, while planting (bit 2) and drive 1 (bit 6) remain, although
  // no new seed message repeated the planting flag.
  EXPECT_EQ(next.status[1], 0x44);
  EXPECT_FLOAT_EQ(next.population_div5[1], 0.0f);
}

TEST_F(NewSeedTest, OddSequencesPostNothing) {
  rig_.configure(2);
  // The message is well formed and the row configured, so only the odd sequence keeps a packet
  // from being posted.
  rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 0, new_seed_drive_message(rig_.sequence(false), 0, 1, 500));
  rig_.flush();
  EXPECT_TRUE(posted_.take_dc().empty());
  EXPECT_TRUE(posted_.take_planter_control<PlanterControlNewSeedPacket>().empty());
}

TEST_F(NewSeedTest, ASilentDriveExpiresItsRowOnceAndPostsUnlessSuppressed) {
  const ScopedOption newseed(opt::d_newseed, 1);
  for (const bool suppress : {false, true}) {
    SCOPED_TRACE(suppress);
    NewSeedRig rig(posted_.poster());
    rig.configure(2);
    rig.drives(0, {NewSeedDrive{1, 500}});
    // The packets and the line from feeding the drive are discarded, so what is taken below comes
    // from the ticks alone.
    posted_.take_dc();
    posted_.take_planter_control<PlanterControlNewSeedPacket>();
    take_log_lines();
    const int64_t heard = rig.clock.monotonic_us();

    // A drive counts as silent from exactly 2,000,000 microseconds after it was heard; one
    // microsecond less must leave it alone. The ticks bring their own time, and the rig's clock
    // stays where it was.
    rig.processor.tick(heard + 1'999'999, suppress);
    EXPECT_TRUE(posted_.take_dc().empty());
    rig.processor.tick(heard + 2'000'000, suppress);
    const std::string expired =
        "New seeds row 0 expired: " + std::to_string(heard) + " " + std::to_string(heard + 2'000'000) + "\n";
    const auto lines = take_log_lines();
    ASSERT_FALSE(lines.empty());
    // Only the first line is compared, and it is expected with or without suppression: suppressing
    // holds back the packet, not the expiry.
    EXPECT_EQ(lines[0], expired);
    const auto bodies = posted_.take_dc();
    if (suppress) {
      EXPECT_TRUE(bodies.empty());
    } else {
      ASSERT_EQ(bodies.size(), 1u);
      const auto packet = packet_of<DcNewSeedPacket>(bodies[0]);
      EXPECT_EQ(packet.seed_period[0], 10000);
      EXPECT_EQ(packet.header.time, heard + 2'000'000);
      EXPECT_FLOAT_EQ(packet.packet_window_s, 2.0f);  // no row window: the time since the last packet
    }
    // The row has already expired, so a later tick neither logs nor posts it again.
    rig.processor.tick(heard + 3'000'000, suppress);
    EXPECT_TRUE(posted_.take_dc().empty());
    EXPECT_TRUE(take_log_lines().empty());
  }
}

TEST_F(NewSeedTest, RowsInTheMaskWaitForNewSeeds) {
  struct Step {
    const char* name;
    uint64_t mask;
    std::optional<int> seed_fail_state;  // none: no seed sample
    int state;
  };
  // Each step is one even sequence; its packet clears the sample-seen bit,
  // so a seed sample takes its row failure state.
  const Step steps[] = {
      {"waiting without seeds", uint64_t{1} << 5, std::nullopt, 2},
      {"seeds after the packet", uint64_t{1} << 5, 0, 0},
      {"waiting again", uint64_t{1} << 5, std::nullopt, 2},
      {"a row failure", uint64_t{1} << 5, 3, 3},
      {"out of the mask", 0, std::nullopt, 0},
  };
  // One rig serves all steps, so each step starts from the state the previous one left, and their
  // order matters.
  rig_.configure(8);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    rig_.processor.set_row_mask(step.mask, false);
    const int s = rig_.sequence(true);
    if (step.seed_fail_state) {
      // Bit 5 of the mask stands for row 5, the row that all messages here belong to.
      rig_.set().on_seed_data(rig_.clock.monotonic_us(), 5, new_seed_message(s, {.fail_state = *step.seed_fail_state}));
    }
    // The drive reports in every step, so the row does not fall silent and only the mask and the
    // seed sample vary.
    rig_.set().on_krotor_status(rig_.clock.monotonic_us(), 5, new_seed_drive_message(s, 0, 1, 500));
    rig_.flush();
    EXPECT_EQ(Comm::new_seed_state(last_packet().status[5]), step.state);
  }
}

TEST_F(NewSeedTest, SeedsArrivingAfterAWaitSetState1UntilThePacket) {
  rig_.configure(2);
  rig_.ready.ready = true;
  rig_.processor.set_row_mask(1, false);
  // Row 1 keeps the planter planting throughout; row 0 sends seeds, and
  // its drive only when asked.
  const auto sequence_with = [this](bool even, bool row0_drive) {
    // Both rows' messages share one sequence and one time, so they are processed as a single set.
    const int s = rig_.sequence(even);
    const int64_t now = rig_.clock.monotonic_us();
    for (int row = 0; row < 2; ++row)
      rig_.set().on_seed_data(now, row, new_seed_message(s, {.good = 1, .planting = true}));
    rig_.set().on_krotor_status(now, 1, new_seed_drive_message(s, 0, 1, 500));
    if (row0_drive) rig_.set().on_krotor_status(now, 0, new_seed_drive_message(s, 0, 1, 500));
    rig_.flush();
  };
  sequence_with(true, true);
  EXPECT_EQ(last_packet().planting, 1);

  // More than the two seconds after which a drive counts as silent.
  rig_.clock.advance_us(2'100'000);
  sequence_with(false, false);  // row 0's drive has fallen silent
  sequence_with(false, false);  // an expired row in the mask waits, its sample seen
  sequence_with(false, true);   // seeds and drive again: state 1
  sequence_with(false, true);   // further seeds keep it
  // The first even sequence since the wait began; the odd ones before it post no packet that would
  // clear the sample-seen bit. The packet it posts carries the state built up so far.
  sequence_with(true, true);
  EXPECT_EQ(Comm::new_seed_state(last_packet().status[0]), 1);
}

TEST_F(NewSeedTest, DamagedMessagesAreDropped) {
  struct Case {
    const char* name;
    bool seed;
    int row;
    std::vector<uint8_t> message;
    int max_row;
  };
  // Seed messages need eight bytes and drive messages six, and rows -1 and 54 lie outside the
  // range. Drives 2 and 3 fit the two-bit field but are not kept, yet their row number is still
  // noted, so the highest row becomes 3 or 4 where the other cases leave it at -1.
  const Case cases[] = {
      {"cut seed message", true, 3, {0, 1, 2, 3, 4, 5, 6}, -1},
      {"seed message of row 54", true, 54, new_seed_message(0, {.good = 1}), -1},
      {"seed message of row -1", true, -1, new_seed_message(0, {.good = 1}), -1},
      {"cut drive message", false, 3, {0, 1, 0xF4, 1, 0}, -1},
      {"drive message of row 54", false, 54, new_seed_drive_message(0, 0, 1, 500), -1},
      {"drive 2", false, 3, new_seed_drive_message(0, 2, 1, 500), 3},
      {"drive 3", false, 4, new_seed_drive_message(0, 3, 1, 500), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewSeedRig rig(posted_.poster());
    rig.configure(8);
    if (c.seed) {
      rig.set().on_seed_data(1000, c.row, c.message);
    } else {
      rig.set().on_krotor_status(1000, c.row, c.message);
    }
    EXPECT_EQ(rig.set().max_row(), c.max_row);
    // Even where the row was noted, no sample may be left waiting to be processed.
    EXPECT_EQ(rig.set().pending(), 0u);
  }
}

TEST_F(NewSeedTest, ResetClearsTheFactorsUntilTheNextConfiguration) {
  const ScopedOption newseed(opt::d_newseed, 1);
  rig_.configure(2);
  // Clears the factors but not the row count, so the next packet still covers the rows, without a
  // rate for them.
  rig_.processor.reset();
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"New seeds reset\n"});
  rig_.drives(0, {NewSeedDrive{1, 500}});
  EXPECT_EQ(last_packet().seed_period[0], 10000);  // rows are visited up to row_count still
  rig_.configure(2);
  // The same speed as before the second configuration now gives 10000 / 500 = 20, so the factors
  // alone made the difference.
  rig_.drives(0, {NewSeedDrive{1, 500}});
  EXPECT_EQ(last_packet().seed_period[0], 20);
}

}  // namespace
