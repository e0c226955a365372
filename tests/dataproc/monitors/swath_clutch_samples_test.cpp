// The swath clutch calibration's samples: field samples made of reported
// transitions and the 30-s field update that applies or offers them, and a
// manual run of twelve cycles that computes, saves and announces delays.
#include <gtest/gtest.h>

#include "dataproc/monitors/clutch_cal_rig.h"
#include "options/options.h"
#include "packets/dc_krotor_packets.h"

namespace {

using Setting = SwathDelaySetting;

// Both current delays are 0.5 s, so a measured 0.66 s differs from them and the timing mode has
// something to apply or offer. The same values appear in the Current row of the prompt.
veltrin::config::ConfigRef timed_planter(SwathControl::TimingCalMode mode) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>(clutch_planter().config());
  config->mutable_swath_control()->set_timing_cal_mode(mode);
  config->mutable_swath_control()->set_start_delay(0.5f);
  config->mutable_swath_control()->set_stop_delay(0.5f);
  return {config, nullptr};
}

// A rig monitoring the field on a planter with the timing mode given, its
// rows ready (they counted seeds), long after start-up (a transition with
// none of the other kind counts as far from it).
struct FieldRig : ClutchRig {
  // No calibration is started here: setting a configuration on an initialised, idle calibration is
  // enough for it to collect field samples.
  explicit FieldRig(SwathControl::TimingCalMode mode = SwathControl::TIMING_CAL_MODE_DISABLED) {
    clock.set_monotonic_us(100'000'000);
    cal.initialize();
    cal.set_config(timed_planter(mode), 30);
    seeds(1);
  }
  // One start of row 0: its output at 300 ms, seed at 50 × 16 ms: 660 ms
  // with the standard sensor's offset.
  void start_row0(float speed = 5.0f) {
    output_report(0, true, 300, speed);
    seed_report(0, true, 50, speed);
  }
};

TEST(SwathClutchFieldTest, ATransitionBecomesASampleSevenSecondsAfterItsFirstReport) {
  FieldRig rig;
  rig.start_row0();
  // This limit is inclusive, unlike the manual run's time-outs: the sample appears at exactly
  // 7,000,000 us. The wait leaves time for a second or contradicting report to spoil the
  // transition before it counts.
  rig.advance(7'000'000 - 1);
  EXPECT_TRUE(rig.cal.histories().row_starts[0].empty()) << "not before 7 s";
  rig.advance(1);
  ASSERT_EQ(rig.cal.histories().row_starts[0].size(), 1u);
  EXPECT_EQ(rig.cal.histories().row_starts[0][0].delay_ms, 660);
  EXPECT_EQ(rig.cal.histories().planter_starts.size(), 1u);
  EXPECT_TRUE(rig.cal.histories().row_stops[0].empty());
}

// Each case changes one thing in a start that would otherwise give a 660 ms sample, so an empty
// history can be traced to that one rule. Both the row's and the planter's history must stay
// empty.
TEST(SwathClutchFieldTest, ReportsThatCannotBeTrustedMakeNoSample) {
  struct Case {
    const char* name;
    std::function<void(FieldRig&)> report;
  };
  const Case cases[] = {
      {"slower than 2.5", [](FieldRig& t) { t.start_row0(2.4f); }},
      {"a second seed report",
       [](FieldRig& t) {
         t.start_row0();
         t.seed_report(0, true, 52);
       }},
      {"a second report from the same output",
       [](FieldRig& t) {
         t.start_row0();
         t.output_report(0, true, 320);
       }},
      {"the seed more than 7 s after the output",
       [](FieldRig& t) {
         t.output_report(0, true, 300);
         t.clock.advance_us(7'000'001);
         t.seed_report(0, true, 50);
       }},
      {"a start and a stop within 7 s",
       [](FieldRig& t) {
         t.start_row0();
         // The stop comes 3 s after the start, inside the 7 s window, so neither can be matched to
         // its seeds with certainty and the start is dropped too.
         t.clock.advance_us(3'000'000);
         t.output_report(0, false, 900);
         t.seed_report(0, false, 100);
       }},
      {"a Glimora row with 199 seeds",
       [](FieldRig& t) {
         // With all_prepared at 0 the row's own seed count decides whether it is ready, and 199 is
         // not enough. The Glimora fields are set before seeds(0), so that this report is handled
         // with the new values.
         t.glimora.all_prepared = 0;
         t.glimora.num_rows = 8;
         t.glimora.row_glimora[0] = 1;
         t.glimora.row_in_use[0] = 1;
         t.glimora.row_seeds[0] = 199;
         t.seeds(0);
         t.start_row0();
       }},
  };
  for (const Case& c : cases) {
    FieldRig rig;
    c.report(rig);
    // Two passes, each more than seven seconds on, make sure that a transition which was only
    // delayed, and not dropped, would still show up as a sample.
    rig.advance(7'000'001);
    rig.advance(7'000'001);
    EXPECT_TRUE(rig.cal.histories().row_starts[0].empty()) << c.name;
    EXPECT_TRUE(rig.cal.histories().planter_starts.empty()) << c.name;
  }
}

TEST(SwathClutchFieldTest, AGlimoraRowTakesItsSensorsOffset) {
  FieldRig rig;
  rig.glimora.num_rows = 8;
  rig.glimora.row_glimora[0] = 1;
  rig.seeds(1);
  rig.start_row0();
  rig.advance(7'000'001);
  ASSERT_EQ(rig.cal.histories().row_starts[0].size(), 1u);
  // The two reports are 500 ms apart as before, but a Glimora sensor adds 45 ms where the standard
  // one adds 160.
  EXPECT_EQ(rig.cal.histories().row_starts[0][0].delay_ms, 500 + 45);
}

TEST(SwathClutchFieldTest, TheFieldDelaysAreRecomputedThirtySecondsAfterTheFirstNewSample) {
  FieldRig rig;
  rig.start_row0();
  rig.advance(7'000'001);
  // The value is read after the sample has been made but before the update, which shows that a new
  // sample alone does not change the published delay. The 30 s run from the pass that made the
  // sample and the limit is inclusive.
  const float before = rig.cal.status().field_start_delay;
  rig.advance(30'000'000 - 1);
  EXPECT_FLOAT_EQ(rig.cal.status().field_start_delay, before);
  rig.advance(1);
  EXPECT_FLOAT_EQ(rig.cal.status().field_start_delay, 0.66f);
  EXPECT_FLOAT_EQ(rig.cal.status().rows[0].start_delay_10, 0.66f);
  // No stop was reported, so the stop delay is -1, which stands for no value and must not be taken
  // for a time.
  EXPECT_FLOAT_EQ(rig.cal.status().rows[0].stop_delay_10, -1.0f);
}

TEST(SwathClutchFieldTest, TheTimingModeAppliesOffersOrKeepsTheNewDelays) {
  struct Case {
    SwathControl::TimingCalMode mode;
    size_t prompts;
    bool applied;
  };
  const Case cases[] = {
      {SwathControl::TIMING_CAL_MODE_AUTO, 0, true},
      {SwathControl::TIMING_CAL_MODE_PROMPT, 1, false},
      {SwathControl::TIMING_CAL_MODE_DISABLED, 0, false},
  };
  for (const Case& c : cases) {
    FieldRig rig(c.mode);
    rig.start_row0();
    rig.advance(7'000'001);
    rig.advance(30'000'000);
    EXPECT_EQ(rig.links.prompts.size(), c.prompts) << c.mode;
    // The rig reports a start and no stop, so even in automatic mode the stop delay is left alone:
    // its -1 is never written as a setting. The other two modes expect an empty list.
    const std::vector<std::pair<Setting, float>> start_only{{Setting::StartDelay, 0.66f}};
    EXPECT_EQ(rig.links.settings, c.applied ? start_only : decltype(start_only){}) << c.mode;
    EXPECT_EQ(rig.links.events.size(), c.applied ? 1u : 0u) << c.mode;
  }
}

TEST(SwathClutchFieldTest, APromptIsShownAtMostOnceInTenMinutesAndOnlyAcceptWrites) {
  FieldRig rig(SwathControl::TIMING_CAL_MODE_PROMPT);
  rig.start_row0();
  rig.advance(7'000'001);
  rig.advance(30'000'000);
  ASSERT_EQ(rig.links.prompts.size(), 1u);
  EXPECT_EQ(rig.links.prompts[0],
            "Auto-Cal has determined new delays for your swath control.\n\n            Start       Stop\n   New      "
            "0.660       -1.000\nCurrent     0.500       0.500");
  rig.links.answer(2);
  EXPECT_TRUE(rig.links.settings.empty()) << "Reject";

  // The second sample is made and its update falls due about 37 s after the first prompt, so only
  // the ten-minute limit holds the prompt back.
  rig.start_row0();
  rig.advance(7'000'001);
  rig.advance(30'000'000);
  EXPECT_EQ(rig.links.prompts.size(), 1u) << "within 600 s of the last prompt";
  // The clock moves without a pass, which puts the next update beyond 600 s. All three starts
  // measure 660 ms, so the new prompt offers the same 0.660 again.
  rig.clock.advance_us(600'000'000);
  rig.start_row0();
  rig.advance(7'000'001);
  rig.advance(30'000'000);
  ASSERT_EQ(rig.links.prompts.size(), 2u);
  rig.links.answer(1);
  EXPECT_EQ(rig.links.settings, (std::vector<std::pair<Setting, float>>{{Setting::StartDelay, 0.66f}}));
  // The event text names both delays, including the stop delay of -1.000, although only the start
  // delay was written.
  EXPECT_EQ(rig.links.events, (std::vector<std::pair<int32_t, std::string>>{{792, " to 0.660, -1.000"}}));
}

// The start delay is written first, so refusing it shows that the chain ends there: the stop delay
// is not tried, no event is recorded, and the false result tells the caller.
TEST(SwathClutchFieldTest, ARefusedDelayStopsTheChainAndIsShown) {
  FieldRig rig;
  rig.links.refused = Setting::StartDelay;
  EXPECT_FALSE(apply_field_delays(rig.links, 0.7f, 0.6f));
  EXPECT_TRUE(rig.links.settings.empty()) << "the stop delay is not written after a refusal";
  EXPECT_TRUE(rig.links.events.empty());
  EXPECT_EQ(rig.links.popups, std::vector<std::string>{"refused"});
}

TEST(SwathClutchFieldTest, ElectricDrivesReportTheirDelaysDirectly) {
  // Start kind 1 (low nibble) 400 ms; stop kind 2 (high nibble) 1000 + 300
  // ms, its stop delay 300 ms. A flagged entry counts nothing, and a start
  // with a stop in one report are too close for field samples.
  struct Case {
    uint8_t kinds;
    uint8_t flag;
    int32_t start_ms;  // -1: no sample
    int32_t stop_ms;
  };
  // The first case gives 400 + 160 = 560 ms. In the second the high nibble is 2, so 1000 comes off
  // 1300, and 300 + 160 gives 460 ms. Entry [2][0] of the packet ends up in the histories of row
  // 2.
  const Case cases[] = {{0x01, 0, 400 + 160, -1}, {0x20, 0, -1, 300 + 160}, {0x01, 1, -1, -1}, {0x21, 0, -1, -1}};
  for (const Case& c : cases) {
    FieldRig rig;
    auto report = std::make_unique<ThreadComm::DcKrotorPerformancePacket>();
    report->entries[2][0] = {c.kinds, c.flag, 400, 1300};
    rig.cal.process_drive_performance(report->header, 5.0f);
    // Delays reported by the drives pass through the same seven-second wait as those matched from
    // two reports.
    rig.advance(7'000'001);
    const auto& starts = rig.cal.histories().row_starts[2];
    const auto& stops = rig.cal.histories().row_stops[2];
    EXPECT_EQ(starts.empty() ? -1 : starts[0].delay_ms, c.start_ms);
    EXPECT_EQ(stops.empty() ? -1 : stops[0].delay_ms, c.stop_ms);
  }
}

TEST(SwathClutchFieldTest, DamagedReportsChangeNothing) {
  FieldRig rig;
  ThreadComm::DcTkSeedTransitionsPacket seeds{};
  // A bad row and a bad kind are tested apart: the entries name row 200, while entry 1 names row
  // 0, which exists, with a kind of 7. Without the range checks either could index outside the
  // histories.
  for (auto& entry : seeds.entries) {
    entry[0] = 2;
    entry[1] = 200;  // no such row
    entry[2] = 9;
  }
  seeds.entries[1][0] = 7;  // no such kind
  seeds.entries[1][1] = 0;
  rig.cal.process_seed_transitions(seeds.header, 5.0f);
  ThreadComm::DcLnmTransitionsPacket outputs{};
  // Module 2 is the first index past the two that exist. The index 1 << 30 is large enough to
  // overflow an int when multiplied by 24 outputs, so it must be rejected before such a product is
  // formed.
  for (int module : {-1, 2, 1 << 30}) {
    outputs.module_index = module;
    std::fill(std::begin(outputs.data), std::end(outputs.data), uint8_t{0x81});
    rig.cal.process_output_transitions(outputs.header, 5.0f);
  }
  outputs.module_index = 1;  // outputs 1 to 24 of module 1: sections beyond the planter's
  rig.cal.process_output_transitions(outputs.header, 5.0f);
  // Both waits are run out, for samples and for the field update, so that a wrongly accepted
  // report would have reached a history by now.
  rig.advance(7'000'001);
  rig.advance(30'000'001);
  for (int r = 0; r < kClutchCalRows; ++r) {
    EXPECT_TRUE(rig.cal.histories().row_starts[r].empty()) << r;
    EXPECT_TRUE(rig.cal.histories().row_stops[r].empty()) << r;
  }
}

// A manual run over rows 0 to 3 of section 0 (the others stay on).
struct ManualRig : ClutchRig {
  // The order matters: the rows count as ready from seeds(0), the run starts, and the lifted
  // switches then report the meters loaded. The constructor therefore leaves the run in
  // CLUTCH_CAL_WAITING_FOR_STOP, in its first cycle.
  explicit ManualRig(int crop_seeds_per_rev = 30) {
    opt::disable_swath_cal_min_rows_check = 0;
    glimora.all_prepared = 1;
    auto config = std::make_shared<veltrin::config::PlanterConfig>(clutch_planter(1).config());
    cal.initialize();
    seeds(0);
    cal.start_calibration({config, nullptr}, crop_seeds_per_rev, true);
    switches(true, true);
  }
  // Sections off: each row stops; row r's seed stops (100 + r) × 16 ms
  // after its output (at 1000 ms): 760 + 16 r ms.
  void stop_phase() {
    // Row 0 gives 1600 - 1000 + 160 = 760 ms and row 3 gives 1648 - 1000 + 160 = 808 ms. The rows
    // differ on purpose, since their spread becomes the stop delay variation.
    for (int r = 0; r < 4; ++r) {
      output_report(r, false, 1000, 0.0f);
      seed_report(r, false, static_cast<uint8_t>(100 + r), 0.0f);
    }
    advance(5'000'001);
  }
  // Sections on: each row starts 660 ms after its output and counts seeds.
  void start_phase() {
    for (int r = 0; r < 4; ++r) {
      output_report(r, true, 300, 0.0f);
      seed_report(r, true, 50, 0.0f);
    }
    seeds(6);
  }
  void run_cycles() {
    // The loop makes eleven full cycles and the call after it the twelfth stop, so each row gives
    // twelve stops and eleven starts. The run ends on a stop and needs no start after it.
    for (int cycle = 1; cycle < SwathClutchCalProcCycles; ++cycle) {
      stop_phase();
      start_phase();
    }
    stop_phase();
  }
  static constexpr int SwathClutchCalProcCycles = DataProc::SwathClutchCalProc::kCycles;
};

TEST(SwathClutchManualTest, TwelveCyclesGiveTheDelaysWhichAreSavedAndAnnounced) {
  struct Case {
    int crop_seeds_per_rev;
    float variation;
    int32_t state;
  };
  // The stops spread 48 ms (808 - 760) over a Tnom of 120 ms: 0.4 seeds,
  // capped at a third of the crop's seeds per revolution.
  const Case cases[] = {{30, 0.4f, CLUTCH_CAL_IDLE_DONE}, {1, 1.0f / 3.0f, CLUTCH_CAL_IDLE_DONE_LIMITED}};
  for (const Case& c : cases) {
    ManualRig rig(c.crop_seeds_per_rev);
    ASSERT_EQ(rig.cal.state(), CLUTCH_CAL_WAITING_FOR_STOP);
    rig.run_cycles();
    rig.advance(0);
    EXPECT_EQ(rig.cal.state(), c.state) << c.crop_seeds_per_rev;
    // The order of the writes is checked as well: each setting is followed by its recommendation.
    // The stop delay is that of the fastest row, 760 ms, and not the mean of 784 ms.
    const std::vector<std::pair<Setting, float>> expected{{Setting::StartDelay, 0.66f},
                                                          {Setting::StartDelayRecommendation, 0.66f},
                                                          {Setting::StopDelay, 0.76f},
                                                          {Setting::StopDelayRecommendation, 0.76f},
                                                          {Setting::StopDelayVariation, c.variation},
                                                          {Setting::StopDelayVariationRecommendation, c.variation},
                                                          {Setting::MeterRps, 0.0f},
                                                          {Setting::MeterRpsRecommendation, 0.0f}};
    EXPECT_EQ(rig.links.settings, expected) << c.crop_seeds_per_rev;
    ASSERT_EQ(rig.links.events.size(), 1u);
    EXPECT_EQ(rig.links.events[0].first, 793);
    EXPECT_EQ(rig.outputs.stops, std::vector<int32_t>{4});
  }
}

TEST(SwathClutchManualTest, ARefusedSettingFailsTheRunAndSkipsTheRest) {
  ManualRig rig;
  rig.links.refused = Setting::StopDelay;
  rig.run_cycles();
  rig.advance(0);
  EXPECT_EQ(rig.cal.state(), CLUTCH_CAL_IDLE_FAILED);
  // Settings written before the refusal are not taken back, so a failed run can leave a new start
  // delay beside the old stop delay.
  EXPECT_EQ(rig.links.settings.size(), 2u) << "only the start delay and its recommendation";
  EXPECT_TRUE(rig.links.events.empty());
  EXPECT_EQ(rig.links.popups, std::vector<std::string>{"refused"});
}

TEST(SwathClutchManualTest, TooFewStopsWithinFifteenSecondsEndTheRun) {
  ManualRig rig;
  // Three of the four rows stop, one too few while the minimum-rows check is in force. The state
  // is read without a further pass, so it is still CLUTCH_CAL_FAILED and not yet idle.
  for (int r = 0; r < 3; ++r) {
    rig.output_report(r, false, 1000, 0.0f);
    rig.seed_report(r, false, 100, 0.0f);
  }
  rig.advance(15'000'001);
  EXPECT_EQ(rig.links.popups,
            std::vector<std::string>{"Error:  Calibration timed out attempting to detect seeds stopping."});
  EXPECT_EQ(rig.cal.state(), CLUTCH_CAL_FAILED);
}

}  // namespace
