// The notices about unsupported combinations: the connector in sidedress
// mode once per run, the missing insecticide mass calibration after its
// delay, and the SRM seed sensors with their system events and row list.
#include "dataproc/system_status/config_alerts/mismatch_notices.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dataproc/system_status/config_alerts/config_alerts_fixture.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Compared whole with the popup's message, so the notice and this text must change together.
const char kNoticeTkText[] =
    "The system has detected a Tessik Connector. The Tessik Connector is not needed when in sidedress mode.";
const char kNoticeMassText[] =
    "The system is planting with kRotor Insecticide, but has a missing mass calibration value.  Please enter a mass "
    "calibration factor in all configured sections.";

// Tests of the three notices share one object that writes to the recorded outputs; the record and
// the configuration supply the conditions.
class MismatchNoticesTest : public ConfigAlertsTest {
 protected:
  // In order of posting, so one comparison checks the texts and how many notices came.
  std::vector<std::string> notice_messages() const {
    std::vector<std::string> messages;
    for (const Gui::Popup& popup : outputs_.popups) messages.push_back(popup.message);
    return messages;
  }

  MismatchNotices notices_{outputs_};
};

TEST_F(MismatchNoticesTest, TheConnectorInSidedressNoticeComesOnceARun) {
  // A connector in this state counts as detected although it is not PERIPH_ACTIVE.
  record_.tk_slots[3].periph_state = PERIPH_TK_CODE_2;
  notices_.notify_tk_in_sidedress();  // mode 0
  // Mode 2 is sidedress. The call before lacked the mode and the next one lacks the connector, so
  // each condition is shown to be needed.
  record_.system_mode = 2;
  record_.tk_slots[3].periph_state = PERIPH_INACTIVE;
  notices_.notify_tk_in_sidedress();  // no connector
  EXPECT_TRUE(outputs_.popups.empty());

  record_.tk_slots[3].periph_state = PERIPH_TK_CODE_2;
  notices_.notify_tk_in_sidedress();
  // Leaving sidedress and entering it again does not bring the notice back: it is kept to one for
  // the life of the object.
  record_.system_mode = 0;
  notices_.notify_tk_in_sidedress();
  record_.system_mode = 2;
  notices_.notify_tk_in_sidedress();
  EXPECT_EQ(notice_messages(), std::vector<std::string>{kNoticeTkText});
  EXPECT_EQ(outputs_.popups[0].buttons[0], "OK");
  // The notice only informs, so its "OK" button has no callback.
  EXPECT_FALSE(outputs_.popups[0].callback);
}

// Builds a planter for which the notice is due: planting, the matching insecticide system, and a
// section with a product and an enabled row but no mass calibration. Each test then takes away or
// delays one part.
class MassCalibrationTest : public MismatchNoticesTest {
 protected:
  MassCalibrationTest() {
    record_.planting = 1;
    config_.mutable_planter()->set_num_rows(8);
    auto* insecticide = config_.mutable_insecticide();
    insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
    // A calibrated section and one without a calibration on row 8.
    auto* calibrated = insecticide->add_section();
    // Calling mutable_product() is enough to make the product present in the message; a section
    // without one is passed over.
    calibrated->mutable_product();
    calibrated->set_cal_mass(1.5);
    calibrated->add_rows_enabled(true);
    auto* missing = insecticide->add_section();
    missing->mutable_product();
    // Only index 7, row 8, is enabled, the last row of the planter. Lowering num_rows to 7
    // therefore takes the section out of use.
    for (int row = 0; row < 8; ++row) missing->add_rows_enabled(row == 7);
  }
  veltrin::config::PlanterConfig_Insecticide_InsecticideSection& mass_missing_section() {
    return *config_.mutable_insecticide()->mutable_section(1);
  }
  void mass_check(int64_t offset_us) {
    notices_.check_insecticide_mass_calibration(config_, kConfigAlertsStartUs + offset_us);
  }
};

TEST_F(MassCalibrationTest, NoNoticeWhileNothingIsMissing) {
  struct MassCase {
    const char* name;
    // Removes one condition from the complete setup, so a silent result can be put down to that
    // condition.
    void (*change)(system_info_data&, veltrin::config::PlanterConfig&);
  };
  const MassCase mass_cases[] = {
      {"not planting", [](system_info_data& r, veltrin::config::PlanterConfig&) { r.planting = 0; }},
      {"other insecticide system",
       [](system_info_data&, veltrin::config::PlanterConfig& c) {
         c.mutable_insecticide()->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::OTHER);
       }},
      {"no product",
       [](system_info_data&, veltrin::config::PlanterConfig& c) {
         c.mutable_insecticide()->mutable_section(1)->clear_product();
       }},
      {"calibrated",
       [](system_info_data&, veltrin::config::PlanterConfig& c) {
         c.mutable_insecticide()->mutable_section(1)->set_cal_mass(0.1);
       }},
      {"row beyond the planter",
       [](system_info_data&, veltrin::config::PlanterConfig& c) { c.mutable_planter()->set_num_rows(7); }},
  };
  for (const MassCase& c : mass_cases) {
    SCOPED_TRACE(c.name);
    // The changes are made in place, on the shared record and on the fixture's configuration, so
    // both are copied first and put back after the case.
    const system_info_data saved_record = record_;
    const veltrin::config::PlanterConfig saved_config = config_;
    c.change(record_, config_);
    mass_check(0);
    // Sixty seconds is far beyond the longest delay, so silence here cannot be a notice that is
    // still waiting.
    mass_check(60'000'000);
    EXPECT_TRUE(outputs_.popups.empty());
    record_ = saved_record;
    config_ = saved_config;
  }
  // Undone, the same calls give the notice.
  mass_check(0);
  // Shows that the setup itself does lead to the notice. Exactly ten seconds is enough here,
  // whereas the feature status rules need more than their waiting time.
  mass_check(10'000'000);
  EXPECT_EQ(notice_messages(), std::vector<std::string>{kNoticeMassText});
}

TEST_F(MassCalibrationTest, TheNoticeWaitsTenSecondsOrFourWithTheDebugOptions) {
  struct DelayCase {
    // Null stands for the case with neither debug option set.
    int* option;
    int64_t delay_us;
  };
  const DelayCase delay_cases[] = {
      {nullptr, 10'000'000}, {&opt::d_system_info, 4'000'000}, {&opt::d_detailed_log, 4'000'000}};
  for (const DelayCase& c : delay_cases) {
    int unused = 0;
    // With no option to set, the scoped value goes to a throwaway variable, so the loop body is
    // the same for all cases.
    ScopedOption debug(c.option != nullptr ? *c.option : unused, 1);
    SCOPED_TRACE(c.delay_us);
    // A new object for each delay, since one that has given its notice would stay silent.
    MismatchNotices notices(outputs_);
    outputs_.popups.clear();
    notices.check_insecticide_mass_calibration(config_, kConfigAlertsStartUs);
    // One microsecond short of the delay: 9,999,999 without the options and 3,999,999 with either
    // of them.
    notices.check_insecticide_mass_calibration(config_, kConfigAlertsStartUs + c.delay_us - 1);
    EXPECT_TRUE(outputs_.popups.empty());
    notices.check_insecticide_mass_calibration(config_, kConfigAlertsStartUs + c.delay_us);
    // At twice the delay the value is still missing, yet the count stays at one.
    notices.check_insecticide_mass_calibration(config_, kConfigAlertsStartUs + 2 * c.delay_us);
    EXPECT_EQ(outputs_.popups.size(), 1u);
  }
}

TEST_F(MassCalibrationTest, TheDebugLinesShowTheTimerAndTheNotice) {
  // This option turns on the lines and also shortens the delay, which is why they show
  // limit=4.000000.
  ScopedOption debug(opt::d_detailed_log, 1);
  // Discards lines logged earlier, so the comparison below starts from an empty log.
  take_log_lines();
  mass_check(0);
  // 4.5 seconds is past the four-second limit, so show turns to 1 in this line: 5004500000 -
  // 5000000000 is 4500000 microseconds.
  mass_check(4'500'000);
  record_.planting = 0;
  // When planting stops, the start time returns to 0 but show stays 1, so a later gap in planting
  // does not allow a second notice.
  mass_check(5'000'000);
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{
                "system_info_data Insecticide mass_calibration missing_start=5000000000 current=5000000000 "
                "ms-c=0.000000 limit=4.000000 show=0\n",
                "system_info_data Insecticide mass_calibration missing_start=5000000000 current=5004500000 "
                "ms-c=4.500000 limit=4.000000 show=1\n",
                "system_info_data Insecticide mass_calibration missing_start=0 show=1\n"}));
}

TEST_F(MassCalibrationTest, AGapRestartsTheDelayAndAModuleResetAllowsTheNoticeAgain) {
  mass_check(0);
  record_.planting = 0;
  // Nothing counts as missing while not planting, so the start time taken at 0 is dropped.
  mass_check(5'000'000);
  record_.planting = 1;
  // The delay starts over here. The notice is due at 8 + 10 = 18 seconds and not at 10, and the
  // next two checks stand on either side of that moment.
  mass_check(8'000'000);
  mass_check(17'999'999);
  EXPECT_TRUE(outputs_.popups.empty());
  mass_check(18'000'000);
  mass_check(60'000'000);
  EXPECT_EQ(outputs_.popups.size(), 1u);

  notices_.module_reset();
  mass_check(61'000'000);
  // Ten seconds after the first check that follows the reset. The total of two shows that the
  // reset allows one more notice.
  mass_check(71'000'000);
  EXPECT_EQ(outputs_.popups.size(), 2u);
}

// Sets the two conditions for the seed sensor notice, the SRM seed source and an active connector,
// on a planter of eight rows.
class SrmSeedSensorTest : public MismatchNoticesTest {
 protected:
  SrmSeedSensorTest() {
    record_.flags = 1 << 1;  // seed source SRM
    record_.tk_slots[1].periph_state = PERIPH_ACTIVE;
    config_.mutable_planter()->set_num_rows(8);
  }
  // Takes row indexes from 0 and marks them in an array that starts out all zero, so unlisted rows
  // are unflagged.
  void srm_check(std::initializer_list<int> rows) {
    std::array<uint8_t, kSystemInfoRows> flags{};
    for (const int row : rows) flags[static_cast<std::size_t>(row)] = 0x40;
    notices_.check_srm_seed_sensor_config(config_, flags);
  }
};

TEST_F(SrmSeedSensorTest, EachFlaggedRowGivesAnEventAndTheRowsAreListed) {
  // Events number the rows from 0 and the message from 1: index 2 is component 2 in the event and
  // "row 3" in the text.
  struct SrmCase {
    std::initializer_list<int> rows;
    std::vector<std::string> events;
    const char* message;
  };
  const SrmCase srm_cases[] = {
      {{2},
       {"event 980 component 2 active 1 popup 0 details ''"},
       "Configuration not supported: SRM seed sensor on row 3 in a system with Tessik Connector(s)."},
      {{0, 1, 4},
       {"event 980 component 0 active 1 popup 0 details ''", "event 980 component 1 active 1 popup 0 details ''",
        "event 980 component 4 active 1 popup 0 details ''"},
       "Configuration not supported: SRM seed sensors on rows 1, 2 and 5 in a system with Tessik Connector(s)."},
      {{6, 8},
       {"event 980 component 6 active 1 popup 0 details ''"},  // row 9 is not on the planter
       "Configuration not supported: SRM seed sensor on row 7 in a system with Tessik Connector(s)."},
      {{}, {}, nullptr},
  };
  // All cases use the same notices_ object. Unlike the other two notices, this one is given again
  // at each check that finds flagged rows.
  for (const SrmCase& c : srm_cases) {
    SCOPED_TRACE(c.events.size());
    outputs_.calls.clear();
    outputs_.popups.clear();
    srm_check(c.rows);
    std::vector<std::string> events = outputs_.calls;
    if (c.message != nullptr) {
      ASSERT_FALSE(events.empty());
      // The popup is recorded in calls too, after the row events. Removing the last entry leaves
      // the events alone and shows that the popup follows them.
      events.pop_back();  // the popup
      EXPECT_EQ(notice_messages(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(outputs_.popups.empty());
    }
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(SrmSeedSensorTest, NothingWithoutSrmSeedSourceOrAConnector) {
  record_.flags = 0;
  srm_check({1});
  record_.flags = 1 << 1;
  // A lost connector does not count as present, so the SRM seed source alone gives neither events
  // nor a popup.
  record_.tk_slots[1].periph_state = PERIPH_LOST;
  srm_check({1});
  EXPECT_TRUE(outputs_.calls.empty());
  // A connector that is updating does count, and one in another slot will do.
  record_.tk_slots[0].periph_state = PERIPH_UPDATING;
  srm_check({1});
  EXPECT_EQ(outputs_.popups.size(), 1u);
}

TEST_F(SrmSeedSensorTest, APlanterOfMoreRowsThanTheRecordListsAtMostItsRows) {
  // More rows than the flags array has entries. The loop over rows must stop at the smaller of the
  // two numbers or it would read past the array.
  config_.mutable_planter()->set_num_rows(60);
  std::array<uint8_t, kSystemInfoRows> flags;
  // The helper above marks rows with 0x40 and this uses 1; both count as flagged.
  flags.fill(1);
  notices_.check_srm_seed_sensor_config(config_, flags);
  EXPECT_EQ(count_lines_containing(outputs_.calls, "event 980"), kSystemInfoRows);
  ASSERT_EQ(outputs_.popups.size(), 1u);
  const std::string& message = outputs_.popups[0].message;
  EXPECT_NE(message.find("rows 1, 2, 3, "), std::string::npos);
  // The last two rows are joined by "and", the earlier ones by commas, and the list ends at 54
  // although the planter has 60 rows.
  EXPECT_NE(message.find(", 53 and 54 in a system"), std::string::npos);
}

}  // namespace
