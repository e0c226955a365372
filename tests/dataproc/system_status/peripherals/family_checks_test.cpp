// The family checks: an expected module never heard becomes lost after its
// family's timeout, a module no longer expected becomes inactive, an
// answering module is learned, and the conditions under which neither
// happens; the Nimbrel module's lift-switch flag; the periodic check's
// order and periods.
#include "dataproc/system_status/peripherals/family_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_status/peripherals/lnm_liquid_state.h"
#include "dataproc/system_status/peripherals/peripheral_status.h"
#include "options/options.h"
#include "periph_test_support.h"
#include "support/debug_log_lines.h"

namespace {

using veltrin::config::PlanterConfig;

// Drives the family checks with explicit times in microseconds instead of a clock, so that limits
// can be probed one microsecond apart. The first check of a module starts its wait, and later
// checks with a greater time decide whether it is lost or learned. Module states are read from
// record_, requests to expect a module appear as calls on outputs_, and state changes appear in
// the log. FamilyChecks remembers times between calls, so tests that loop over cases build a new
// one for each case.
constexpr int64_t kFamilyStartUs = 50'000'000;
// The flags are indexed by event number less 400, so event 405 is element 5.
constexpr int kFamilyLiftSwitchFlag = 405 - 400;

class FamilyChecksTest : public PeriphTest {
 protected:
  // The base class sets up first, so the values written here are the ones the tests start from.
  // Without status 2 no module would be judged or learned at all.
  void SetUp() override {
    PeriphTest::SetUp();
    record_.system_status = 2;  // ready
    opt::d_system_info = 1;     // the options go back to their defaults after each test
  }
  // Compares whole strings, so counting "expected 1 1" doesn't pick up "lintrel expected 1 1".
  int count_calls(const std::string& call) const {
    return static_cast<int>(std::count(outputs_.calls.begin(), outputs_.calls.end(), call));
  }

  // Must stay above checks_, which is constructed with it: members are initialised in the order of
  // their declaration.
  LnmLiquidState lnm_state_{outputs_};
  FamilyChecks checks_{outputs_, lnm_state_};
  PlanterConfig config_;
};

// The limit is exclusive: at exactly 10'000'000 µs the CPM is still waiting, and one microsecond
// later it is lost. The expected flag in the record, by contrast, follows the configuration
// without delay.
TEST_F(FamilyChecksTest, AnExpectedCpmNeverHeardIsLostAfterMoreThanTenSecondsAndInactiveOnceNoLongerExpected) {
  config_.mutable_planter_control()->set_cpm_expected(true);
  checks_.check_cpm(record_, config_, kFamilyStartUs);
  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'000'000);
  EXPECT_EQ(record_.cpm.periph_state, PERIPH_INACTIVE);
  EXPECT_EQ(record_.cpm.expected, 1);
  EXPECT_TRUE(take_log_line_texts().empty());

  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'000'001);
  EXPECT_EQ(record_.cpm.periph_state, PERIPH_LOST);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"system_info_data Periph CPM state 0 -> 3 (lost)"});
  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'250'001);
  EXPECT_TRUE(take_log_line_texts().empty()) << "no second line while lost";

  // Withdrawing the expectation takes effect at the very next check, with no wait, and also brings
  // a lost module back to inactive.
  config_.mutable_planter_control()->set_cpm_expected(false);
  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'500'001);
  EXPECT_EQ(record_.cpm.periph_state, PERIPH_INACTIVE);
  EXPECT_EQ(record_.cpm.expected, 0);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"system_info_data Periph CPM state 3 -> 0 (inactive)"});
}

// Learning shows as an "expected" call with the family's number and 1: 4 for the SDRM and 3 for
// the CPM.
TEST_F(FamilyChecksTest, AnAnsweringModuleIsLearnedAfterItsFamilysDelay) {
  // The SDRM at its first check; the CPM after more than 10 s active.
  record_.sdrm.periph_state = PERIPH_ACTIVE;
  checks_.check_sdrm(record_, config_, kFamilyStartUs);
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"expected 4 1"});

  outputs_.calls.clear();
  record_.cpm.periph_state = PERIPH_ACTIVE;
  checks_.check_cpm(record_, config_, kFamilyStartUs);
  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'000'000);
  EXPECT_TRUE(outputs_.calls.empty());
  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'000'001);
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"expected 3 1"});

  outputs_.calls.clear();
  // With the expectation in place, the CPM is still active past its delay but must not be learned
  // again.
  config_.mutable_planter_control()->set_cpm_expected(true);
  checks_.check_cpm(record_, config_, kFamilyStartUs + 10'250'001);
  EXPECT_TRUE(outputs_.calls.empty()) << "expected now";
}

TEST_F(FamilyChecksTest, NothingIsLostOrLearnedUnlessReadyOutOfDemoAndOutOfModeOne) {
  struct Case {
    const char* name;
    int status;
    bool demo;
    int mode;
    // Whether a silent expected module may be declared lost. It is kept apart from learned because
    // mode 3 allows the one and not the other.
    bool judged;
    bool learned;
  };
  const Case cases[] = {
      {"ready", 2, false, 0, true, true},       {"mode 2", 2, false, 2, true, true},
      {"mode 4", 2, false, 4, true, true},      {"mode 3 judges only", 2, false, 3, true, false},
      {"demo", 2, true, 0, false, false},       {"updating", 1, false, 0, false, false},
      {"not ready", 0, false, 0, false, false}, {"mode 1", 2, false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_system_info();
    outputs_.calls.clear();
    // New objects for each case, since times remembered from the previous case would start this
    // one with its wait partly or wholly over.
    LnmLiquidState lnm_state(outputs_);
    FamilyChecks checks(outputs_, lnm_state);
    record_.system_status = c.status;
    // Bit 0 of the flags marks demo mode.
    record_.flags = c.demo ? 1 : 0;
    record_.system_mode = static_cast<uint8_t>(c.mode);
    config_.mutable_planter_control()->set_cpm_expected(true);
    // Twenty seconds in steps of 250 ms is twice the CPM's limit, so a module still inactive at
    // the end was held back by the conditions and not by too short a wait.
    for (int64_t t = 0; t <= 20'000'000; t += 250'000) checks.check_cpm(record_, config_, kFamilyStartUs + t);
    EXPECT_EQ(record_.cpm.periph_state, c.judged ? PERIPH_LOST : PERIPH_INACTIVE);

    // The SDRM is learned at its first check, so a single call is enough to test the learning
    // conditions.
    record_.sdrm.periph_state = PERIPH_ACTIVE;
    checks.check_sdrm(record_, config_, kFamilyStartUs);
    EXPECT_EQ(count_calls("expected 4 1"), c.learned ? 1 : 0);
    // Empties the log, so the lines of this case don't pile up for the next one.
    take_log_lines();
  }
}

// Unlike the CPM, these two families write their line at each check while lost, so the third pass
// gives "3 -> 3" lines. Within a pass the in-cab module comes first because it is checked first.
TEST_F(FamilyChecksTest, TheInCabModuleAndTheLintrelModulesAreLoggedAgainWhileLost) {
  config_.mutable_advanced()->set_incab_module_expected(true);
  // The position in the list selects the module: the first entry is LNM1, not expected, and the
  // second is LNM2, expected.
  config_.mutable_lintrel()->add_expected(false);
  config_.mutable_lintrel()->add_expected(true);
  for (const int64_t t : {int64_t{0}, int64_t{10'000'001}, int64_t{10'250'001}}) {
    checks_.check_incab(record_, config_, kFamilyStartUs + t);
    checks_.check_lnm(record_, config_, kFamilyStartUs + t);
  }
  EXPECT_EQ(record_.incab.entry.periph_state, PERIPH_LOST);
  EXPECT_EQ(record_.lnm[0].periph_state, PERIPH_INACTIVE);
  EXPECT_EQ(record_.lnm[1].periph_state, PERIPH_LOST);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{
                                       "system_info_data Periph Incab state 0 -> 3 (lost)",
                                       "system_info_data Periph LNM2 state 0 -> 3 (lost)",
                                       "system_info_data Periph Incab state 3 -> 3 (lost)",
                                       "system_info_data Periph LNM2 state 3 -> 3 (lost)",
                                   }));
  EXPECT_EQ(record_.lnm_any, 1) << "LNM2 is expected";
}

// One call carries the wanted value of both modules, so LNM2, which is expected already, keeps its
// 1 while LNM1 is added.
TEST_F(FamilyChecksTest, BothLintrelModulesAreLearnedInOneChange) {
  config_.mutable_lintrel()->add_expected(false);
  config_.mutable_lintrel()->add_expected(true);
  record_.lnm[0].periph_state = PERIPH_ACTIVE;
  record_.lnm[1].periph_state = PERIPH_ACTIVE;
  // Seeing LNM1 active for the first time sends its group at once; learning has to wait until it
  // has been active for more than ten seconds.
  checks_.check_lnm(record_, config_, kFamilyStartUs);
  EXPECT_EQ(count_calls("resend group 15"), 1) << "LNM1 newly active";
  outputs_.calls.clear();
  checks_.check_lnm(record_, config_, kFamilyStartUs + 10'000'001);
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"lintrel expected 1 1"});

  outputs_.calls.clear();
  // With the list empty neither module is expected, though both are still active. The request
  // comes again only 250 ms after the last one, because the active time has run on and no new ten
  // seconds are needed.
  config_.clear_lintrel();
  checks_.check_lnm(record_, config_, kFamilyStartUs + 10'250'001);
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"lintrel expected 1 1"}));
}

// Byte 0 of a module's features makes its SRM expected and byte 8 its insecticide drive, so index
// 4 loses just the SRM and index 7 just the drive. These checks take no configuration, and their
// limit is five seconds, again exclusive.
TEST_F(FamilyChecksTest, SrmsAndInsecticideDrivesExpectedByTheirFeatureBytesAreLostAfterFiveSeconds) {
  record_.srm_features[4][0] = 1;
  record_.srm_features[7][8] = 1;
  // This one goes inactive in the first pass, which is why its line comes before the two losses of
  // the third pass.
  record_.srm[5].periph_state = PERIPH_LOST;  // no longer expected
  for (const int64_t t : {int64_t{0}, int64_t{5'000'000}, int64_t{5'000'001}}) {
    checks_.check_srms(record_, kFamilyStartUs + t);
    checks_.check_insecticide_drives(record_, kFamilyStartUs + t);
  }
  EXPECT_EQ(record_.srm[4].periph_state, PERIPH_LOST);
  EXPECT_EQ(record_.srm[5].periph_state, PERIPH_INACTIVE);
  EXPECT_EQ(record_.insecticide[7].periph_state, PERIPH_LOST);
  EXPECT_EQ(record_.insecticide[4].periph_state, PERIPH_INACTIVE);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{
                                       "system_info_data Periph SRM 5 state 3 -> 0 (inactive)",
                                       "system_info_data Periph SRM 4 state 0 -> 3 (lost)",
                                       "system_info_data Periph Insecticide 7 state 0 -> 3 (lost)",
                                   }));
  EXPECT_TRUE(outputs_.calls.empty()) << "never learned";
}

// The group is sent on the change to active, so the second check, with the module still active,
// adds nothing.
TEST_F(FamilyChecksTest, TheNimbrelModuleHasItsGroupSentWhenFirstActiveAndItsLossSendsTheLiquidState) {
  record_.nbm.entry.periph_state = PERIPH_ACTIVE;
  config_.mutable_nimbrel()->set_expected(true);
  checks_.check_nbm(record_, config_, kFamilyStartUs);
  checks_.check_nbm(record_, config_, kFamilyStartUs + 250'000);
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"resend group 14"});

  outputs_.calls.clear();
  // From here the module is silent but expected. The last check, at 10'500'001, is one microsecond
  // more than ten seconds after the one at 500'000, and it reports the loss.
  record_.nbm.entry.periph_state = PERIPH_INACTIVE;
  checks_.check_nbm(record_, config_, kFamilyStartUs + 500'000);
  checks_.check_nbm(record_, config_, kFamilyStartUs + 10'500'001);
  EXPECT_EQ(record_.nbm.entry.periph_state, PERIPH_LOST);
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"lnm liquid 0 0 0"});
}

// The airbag setting is enough for the module to be judged and lost, but it doesn't count as the
// module's own expectation, so an answering module still leads to a request.
TEST_F(FamilyChecksTest, ANimbrelExpectedOnlyThroughItsAirbagsIsStillLearned) {
  config_.mutable_down_force()->set_lift_force_system(PlanterConfig::DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS);
  checks_.check_nbm(record_, config_, kFamilyStartUs);
  checks_.check_nbm(record_, config_, kFamilyStartUs + 10'000'001);
  EXPECT_EQ(record_.nbm.entry.periph_state, PERIPH_LOST) << "expected through the airbags";
  record_.nbm.entry.periph_state = PERIPH_ACTIVE;
  checks_.check_nbm(record_, config_, kFamilyStartUs + 10'250'001);
  // 20'250'002 less 10'250'001 is 10'000'001, just over ten seconds since the module was first
  // seen active.
  checks_.check_nbm(record_, config_, kFamilyStartUs + 20'250'002);
  EXPECT_EQ(count_calls("expected 1 1"), 1);
}

TEST_F(FamilyChecksTest, TheLiftSwitchFlagNeedsANimbrelActiveForMoreThanTenSecondsAndNoLiftSwitch) {
  struct Case {
    const char* name;
    // Changes the conditions of an otherwise complete set-up, so a case shows the effect of its
    // own change. The lambdas capture nothing, which lets them convert to this plain function
    // pointer.
    void (*change)(system_info_data&, PlanterConfig&);
    // Time between the two checks. Exactly ten seconds isn't enough; one microsecond more is.
    int64_t active_for_us;
    int flag;
  };
  const Case cases[] = {
      {"all conditions", [](system_info_data&, PlanterConfig&) {}, 10'000'001, 1},
      {"10 s exactly", [](system_info_data&, PlanterConfig&) {}, 10'000'000, 0},
      {"a row reports a lift switch", [](system_info_data& r, PlanterConfig&) { r.rows[9].sensor_present[2] = 1; },
       10'000'001, 0},
      {"calibrated switch with LNM1 active",
       [](system_info_data& r, PlanterConfig& c) {
         // Calibration counts as a lift switch only together with an active LNM1 or a detected
         // feature. The cases set a different percentage each, and one nonzero value is enough.
         r.lnm[0].periph_state = PERIPH_ACTIVE;
         c.mutable_sensors()->mutable_lift()->set_planting_percentage(40);
       },
       10'000'001, 0},
      {"calibrated switch with a feature detected",
       [](system_info_data& r, PlanterConfig& c) {
         // LNM1 stays inactive here, so it is the detected feature that makes the calibrated
         // switch count.
         r.feature_status[13] = 2;
         c.mutable_sensors()->mutable_lift()->set_lowered_percentage(10);
       },
       10'000'001, 0},
      {"calibrated switch without LNM1 or feature",
       [](system_info_data& r, PlanterConfig& c) {
         r.feature_status[3] = 2;  // not one of the seven
         c.mutable_sensors()->mutable_lift()->set_lifted_percentage(90);
       },
       10'000'001, 1},
      {"LNM1 updating", [](system_info_data& r, PlanterConfig&) { r.lnm[0].periph_state = PERIPH_UPDATING; },
       10'000'001, 0},
      {"sidedress mode", [](system_info_data& r, PlanterConfig&) { r.system_mode = 2; }, 10'000'001, 0},
      {"mode 3: no learning conditions", [](system_info_data& r, PlanterConfig&) { r.system_mode = 3; }, 10'000'001, 0},
      {"Kalvorn down force",
       [](system_info_data&, PlanterConfig& c) {
         c.mutable_down_force()->set_down_force_system(PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN);
       },
       10'000'001, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_system_info();
    record_.system_status = 2;
    PlanterConfig config;
    config.mutable_nimbrel()->set_expected(true);
    record_.nbm.entry.periph_state = PERIPH_ACTIVE;
    // Applied after the common set-up and before the first check, so the change can override the
    // set-up and is in force for the whole wait.
    c.change(record_, config);
    LnmLiquidState lnm_state(outputs_);
    FamilyChecks checks(outputs_, lnm_state);
    // The first check starts the active time, so the flag is 0 here even when all conditions hold.
    checks.check_nbm(record_, config, kFamilyStartUs);
    EXPECT_EQ(record_.rum_event_flags[kFamilyLiftSwitchFlag], 0);
    checks.check_nbm(record_, config, kFamilyStartUs + c.active_for_us);
    EXPECT_EQ(record_.rum_event_flags[kFamilyLiftSwitchFlag], c.flag);
  }
}

// The companion step runs at each call, while the module reset, the row alerts and the insecticide
// notice wait for the 250 ms period. Clearing markers follows the two number arguments and not the
// clock: 1, 0 and 0, 1 bring it about, 2, 0 doesn't. The first call counts as due for everything,
// including a publication.
TEST_F(FamilyChecksTest, ThePeriodicCheckRunsItsStepsInOrderEvery250MsAndPublishesEvery500Ms) {
  PeripheralStatus status(record_, outputs_, hooks_);
  status.check_peripherals(config_, 1, 0, kFamilyStartUs);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"companion", "clear markers", "module reset", "row alerts",
                                                    "insecticide notice"}));
  EXPECT_EQ(effects_.publications, 1);

  hooks_.calls.clear();
  // One microsecond short of the period, so the three timed steps stay out.
  status.check_peripherals(config_, 0, 1, kFamilyStartUs + 249'999);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"companion", "clear markers"}));
  hooks_.calls.clear();
  status.check_peripherals(config_, 2, 0, kFamilyStartUs + 250'000);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"companion", "module reset", "row alerts", "insecticide notice"}));

  // A changed record doesn't bring the publication forward: at 499'999 the count is still 1.
  record_.planting = 1;
  status.check_peripherals(config_, 0, 0, kFamilyStartUs + 499'999);
  EXPECT_EQ(effects_.publications, 1);
  status.check_peripherals(config_, 0, 0, kFamilyStartUs + 500'000);
  EXPECT_EQ(effects_.publications, 2);
}

// Plays the whole path at a 10 ms rhythm, from not ready through the wait to the published copy.
// Reading the shared copy also covers the publishing, which the tests on FamilyChecks alone leave
// out.
TEST_F(FamilyChecksTest, AnExpectedCpmNeverHeardIsLostInTheSharedCopyAfterTheChecksOfTenSeconds) {
  PeripheralStatus status(record_, outputs_, hooks_);
  config_.mutable_planter_control()->set_cpm_expected(true);
  record_.system_status = 0;
  status.check_peripherals(config_, 0, 0, kFamilyStartUs);
  ASSERT_TRUE(record_.set_system_status(2));
  const int64_t ready_us = kFamilyStartUs + 10'000;
  // Declared outside the loops so that the second one carries on where the first stopped, without
  // a gap or a repeated time.
  int64_t now = ready_us;
  for (; now <= ready_us + 10'000'000; now += 10'000) status.check_peripherals(config_, 0, 0, now);
  EXPECT_EQ(system_info_shared_copy().cpm.periph_state, PERIPH_INACTIVE);
  // The extra second leaves room for the next 250 ms check to find the loss and for the next 500
  // ms publication to carry it, 750 ms at the most.
  for (; now <= ready_us + 11'000'000; now += 10'000) status.check_peripherals(config_, 0, 0, now);
  EXPECT_EQ(system_info_shared_copy().cpm.periph_state, PERIPH_LOST);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Periph CPM state 0 -> 3 (lost)"), 1);
}

}  // namespace
