// The operator notices: missing down-force sensors, the not-planting
// warning, old seed sensors, nearly full storage, the backup reminder and
// the broken daisy chain.
#include "dataproc/system_status/field_prompts/operator_notices.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dataproc/location/location_queue.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/field_prompts/storage_full_popup.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "io/storage_full.h"
#include "options/options.h"
#include "recording_field_prompt_services.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "syslog/component_index.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int64_t kNoticesStartUs = 4'000'000'000;
constexpr int64_t kNoticesHourUs = 3'600'000'000;

// The notices keep their own waits and once-only marks, so calls on one object build on each
// other. Tests that loop over independent cases make a new object for each where that matters.
class OperatorNoticesTest : public CleanOptionsTest {
 protected:
  OperatorNoticesTest() {
    reset_system_info();
    reset_system_info_publication();
    system_info().system_status = 2;
  }
  ~OperatorNoticesTest() override {
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
    reset_system_info();
    reset_system_info_publication();
  }

  // Rows (1-based) whose configured down-force sensor was not detected.
  static void notices_missing_sensors(std::initializer_list<int> rows) {
    // Only the configured mark is set and the detected one stays 0, which is what makes a sensor
    // missing. Row 1 is index 0.
    for (int row : rows) system_info().rows[static_cast<std::size_t>(row - 1)].down_force_configured = 1;
  }

  RecordingFieldPromptServices services_;
  RecordingStatusOutputs outputs_;
  OperatorNotices notices_{services_, outputs_};
  ScopedOption no_log_{opt::disable_system_log, 1};
};

TEST_F(OperatorNoticesTest, NamesTheRowsWithoutTheirDownForceSensor) {
  struct Case {
    std::vector<int> missing;
    const char* text;
  };
  const Case cases[] = {
      {{3, 5, 7}, "Down force sensors were not detected on rows 3, 5, 7."},
      {{12}, "A down force sensor was not detected on row 12."},
      {{1, 54}, "Down force sensors were not detected on rows 1, 54."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    reset_system_info();
    system_info().system_status = 2;
    for (int row : c.missing) system_info().rows[static_cast<std::size_t>(row - 1)].down_force_configured = 1;
    // Index 9 is row 10. It is configured and detected, so no text may name it.
    system_info().rows[9].down_force_configured = 1;  // configured and detected
    system_info().rows[9].down_force_detected = 1;
    RecordingStatusOutputs outputs;
    OperatorNotices notices(services_, outputs);
    // The first call while ready starts the wait. At exactly 20 s it is still running, and one
    // microsecond later the rows are checked.
    notices.check_down_force_sensors(kNoticesStartUs);
    notices.check_down_force_sensors(kNoticesStartUs + 20'000'000);
    EXPECT_TRUE(outputs.calls.empty());
    take_log_lines();
    notices.check_down_force_sensors(kNoticesStartUs + 20'000'001);
    // The status window is opened before the popup that belongs to it.
    EXPECT_EQ(outputs.calls,
              (std::vector<std::string>{"system status window", "popup 0 active 1 '" + std::string(c.text) + "'"}));
    EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{c.text});  // whatever the options
    // The check is done for good, so a later call adds nothing although the sensors are still
    // missing.
    notices.check_down_force_sensors(kNoticesStartUs + 60'000'000);
    EXPECT_EQ(outputs.calls.size(), 2u);
  }
}

// The wait starts at 10 s, with the first ready call, so 30 s is exactly 20 s later and still too
// early. The check then comes a microsecond later and is used up even though it finds nothing.
TEST_F(OperatorNoticesTest, TheDownForceCheckWaitsForReadinessAndLooksOnlyOnce) {
  system_info().system_status = 1;
  notices_.check_down_force_sensors(kNoticesStartUs);  // not ready: the wait has not begun
  system_info().system_status = 2;
  notices_.check_down_force_sensors(kNoticesStartUs + 10'000'000);
  notices_.check_down_force_sensors(kNoticesStartUs + 30'000'000);
  EXPECT_TRUE(outputs_.calls.empty());

  // Nothing missing at the check: a sensor lost later is never named.
  notices_.check_down_force_sensors(kNoticesStartUs + 30'000'001);
  notices_missing_sensors({4});
  notices_.check_down_force_sensors(kNoticesStartUs + 60'000'000);
  EXPECT_TRUE(outputs_.calls.empty());
}

// Calls in mode 4 do not start the wait either. If they did, the call at 40 s would already post
// the notice; so the 20 s run from there and end just after 60 s.
TEST_F(OperatorNoticesTest, TheDownForceCheckNeverRunsOnTheTestStand) {
  notices_missing_sensors({4});
  system_info().system_mode = 4;
  notices_.check_down_force_sensors(kNoticesStartUs);
  notices_.check_down_force_sensors(kNoticesStartUs + 30'000'000);
  system_info().system_mode = 0;
  notices_.check_down_force_sensors(kNoticesStartUs + 40'000'000);
  EXPECT_TRUE(outputs_.calls.empty());  // its wait starts now
  notices_.check_down_force_sensors(kNoticesStartUs + 60'000'001);
  EXPECT_EQ(outputs_.popups.size(), 1u);
}

// A queue of records of 1 s at the speeds, oldest first.
LocationQueue notices_queue(std::initializer_list<float> speeds) {
  LocationQueue queue;
  for (float speed : speeds) {
    LocationRecord record;
    record.elapsed_s = 1.0f;
    record.speed_b_mph = speed;
    queue.records.push_back(record);
  }
  return queue;
}

TEST_F(OperatorNoticesTest, TheNotPlantingWarningNeedsEveryCondition) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint8_t gps_state;
    LocationQueue queue;
    int64_t since_seed_us;
    int32_t ground_contact;
    int32_t warning;
  };
  // The slow oldest record lies before the last 3 s and must not count. It is there to make up the
  // four records the check needs.
  const LocationQueue moving = notices_queue({0.5f, 5.0f, 5.0f, 5.0f});
  // Each case that expects 0 spoils one condition. The limits are 15 s since the last seed and
  // three samples of ground contact, both inclusive, and a speed above 2.0 mph. A seed time ahead
  // of the clock gives no warning.
  const Case cases[] = {
      {"all hold", 0, 3, moving, 15'000'000, 3, 1},
      {"GPS state 4", 0, 4, moving, 15'000'000, 3, 1},
      {"mode 3", 3, 3, moving, 15'000'000, 3, 1},
      {"mode 1", 1, 3, moving, 15'000'000, 3, 0},
      {"mode 2", 2, 3, moving, 15'000'000, 3, 0},
      {"GPS state 2", 0, 2, moving, 15'000'000, 3, 0},
      {"three records", 0, 3, notices_queue({5.0f, 5.0f, 5.0f}), 15'000'000, 3, 0},
      {"a seed 14.9 s ago", 0, 3, moving, 14'999'999, 3, 0},
      {"a seed in the future", 0, 3, moving, -1, 3, 0},
      {"two samples of ground contact", 0, 3, moving, 15'000'000, 2, 0},
      {"2.0 mph in the last 3 s", 0, 3, notices_queue({5.0f, 2.0f, 5.0f, 5.0f}), 15'000'000, 3, 0},
      {"slow before the last 3 s", 0, 3, notices_queue({0.0f, 0.0f, 5.0f, 5.0f, 5.0f}), 15'000'000, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info().system_mode = c.mode;
    // The flag starts at the opposite of the expected value, so a check that leaves it alone fails
    // in both directions.
    system_info().not_planting_warning = 1 - c.warning;
    system_info().publish();
    services_.speed.state = static_cast<int8_t>(c.gps_state);
    services_.figures.min_high_force_count = c.ground_contact;
    // The last argument is the time of the last seed, so the age in the table is subtracted from
    // now; -1 gives a seed one microsecond ahead.
    notices_.check_not_planting(c.queue, kNoticesStartUs, kNoticesStartUs - c.since_seed_us);
    EXPECT_EQ(system_info().not_planting_warning, c.warning);
    EXPECT_EQ(system_info_shared_copy().not_planting_warning, c.warning);  // published
  }
}

TEST_F(OperatorNoticesTest, TheNotPlantingLineComesWithItsOption) {
  const LocationQueue queue = notices_queue({5.0f, 6.5f, 4.25f, 5.0f});
  services_.speed.state = 3;
  services_.figures.min_high_force_count = 7;
  notices_.check_not_planting(queue, kNoticesStartUs, kNoticesStartUs - 20'500'000);
  EXPECT_TRUE(take_log_lines().empty());
  ScopedOption rowfail(opt::d_rowfail, 1);
  notices_.check_not_planting(queue, kNoticesStartUs, kNoticesStartUs - 20'500'000);
  // The line gives the lowest speed of the last 3 s, the count of samples and the seconds since
  // the last seed. From 6.5, 4.25 and 5.0 the lowest is 4.25, and 20,500,000 us become 20.500.
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"System not planting warning:  4.250\t7\t20.500"});
}

// Calls before the sensors are seen do not use up the one notice.
TEST_F(OperatorNoticesTest, TheOldSensorNoticeIsPostedOnce) {
  notices_.notify_old_glimora_sensors();
  EXPECT_TRUE(outputs_.popups.empty());
  system_info().old_glimora_sensors = 1;
  notices_.notify_old_glimora_sensors();
  notices_.notify_old_glimora_sensors();
  ASSERT_EQ(outputs_.popups.size(), 1u);
  EXPECT_EQ(outputs_.popups[0].message,
            "It looks like you have 2010 Glimora sensors. Your dealer has no-cost 2011 replacement sensors.  Please "
            "replace with 2011 sensors.");
}

TEST_F(OperatorNoticesTest, TheStoragePopupIsShownFrom92PercentAndNeverOnADesktop) {
  struct Case {
    float percent;
    int x86;
    bool shown;
  };
  // The cases run in order on one object. The popup is posted on each call, active or not, so an
  // inactive one withdraws what was shown and a later 92 % shows it again.
  const Case cases[] = {{91.9f, 0, false}, {92.0f, 0, true}, {99.0f, 1, false}, {92.0f, 0, true}, {10.0f, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << " x86 " << c.x86);
    ScopedOption x86(opt::x86, c.x86);
    system_info().storage_used_percent = c.percent;
    notices_.notify_storage_nearly_full();
    ASSERT_FALSE(outputs_.popups.empty());
    const Gui::Popup& popup = outputs_.popups.back();
    EXPECT_EQ(popup.active, c.shown);
    EXPECT_EQ(popup.group, kStatusPopupGroup);
    EXPECT_EQ(popup.number, STATUS_POPUP_STORAGE_FULL);
    EXPECT_EQ(popup.message.rfind("The internal data storage area is nearly full.  You MUST go to", 0), 0u);
  }
  EXPECT_EQ(outputs_.popups.size(), 5u);
}

// A write that found the storage full shows the popup at once, and the
// 60 s check keeps it shown for the run, on a desktop too.
TEST_F(OperatorNoticesTest, AFullStorageShowsTheStoragePopupAtOnceAndKeepsIt) {
  ScopedOption x86(opt::x86, 1);
  system_info().storage_used_percent = 10.0f;
  // Registers a notice that write errors reach without going through notices_. It has to be taken
  // out again at the end, or later tests would get its popups.
  veltrin::io::set_storage_full_notice(&storage_full_popup_notice());
  notices_.notify_storage_nearly_full();
  ASSERT_EQ(outputs_.popups.size(), 1u);
  EXPECT_FALSE(outputs_.popups[0].active);
  // The popup from a failed write goes straight to the GUI inbox and not through outputs_. It has
  // the same group, number and text as the periodic one, so both address the same popup.
  veltrin::io::note_write_error(ENOSPC, "planted.tm");
  const std::vector<PostedPopup> posted = take_gui_inbox().popups;
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].action, GUI_POPUP_POST);
  EXPECT_TRUE(posted[0].popup.active);
  EXPECT_EQ(posted[0].popup.group, kStatusPopupGroup);
  EXPECT_EQ(posted[0].popup.number, STATUS_POPUP_STORAGE_FULL);
  EXPECT_EQ(posted[0].popup.message, outputs_.popups[0].message);
  notices_.notify_storage_nearly_full();
  ASSERT_EQ(outputs_.popups.size(), 2u);
  // Storage is at 10 % and the x86 option is set, either of which would hide the popup. The full
  // storage that was noted outweighs both.
  EXPECT_TRUE(outputs_.popups[1].active);
  veltrin::io::set_storage_full_notice(nullptr);
  take_log_lines();
}

TEST_F(OperatorNoticesTest, TheBackupReminderNeedsAFurther500AcresAndAnHour) {
  struct Step {
    double acres;
    int64_t now_us;
    const char* reminder;  // null: none
  };
  const int64_t t0 = kNoticesStartUs;
  // The first reminder needs only the 500 acres; the next needs 1000 and a full hour. After the
  // counter falls to 300 the count starts from 0, so 500 reminds again. 1200 at an earlier time
  // has the acres but a negative interval. A NaN never reminds, and 1e12 is capped at the largest
  // int32_t.
  const Step steps[] = {
      {499.9, t0, nullptr},
      {500.0, t0, "500 acres"},
      {999.0, t0 + kNoticesHourUs, nullptr},
      {1000.0, t0 + kNoticesHourUs - 1, nullptr},
      {1000.0, t0 + kNoticesHourUs, "1000 acres"},
      {300.0, t0 + 3 * kNoticesHourUs, nullptr},  // the counter fell: counted from 0 again
      {500.0, t0 + 3 * kNoticesHourUs, "500 acres"},
      {1200.0, t0, nullptr},  // the clock went back
      {std::nan(""), t0 + 9 * kNoticesHourUs, nullptr},
      {1e12, t0 + 9 * kNoticesHourUs, "2147483647 acres"},
      {1e12, t0 + 20 * kNoticesHourUs, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.acres << " at " << step.now_us);
    // Each step must see only its own popup, while notices_ keeps its acres and time from step to
    // step.
    outputs_.popups.clear();
    services_.acres = step.acres;
    notices_.notify_acres_since_backup(step.now_us);
    if (step.reminder == nullptr) {
      EXPECT_TRUE(outputs_.popups.empty());
      continue;
    }
    ASSERT_EQ(outputs_.popups.size(), 1u);
    EXPECT_EQ(outputs_.popups[0].message,
              std::string(step.reminder) +
                  " have been planted since the last backup.  Please consider choosing Export from the Data Tab to "
                  "copy your Field Map data to a USB drive.");
  }
}

// A device table with the broken mark in the entries given.
std::array<uint8_t, 440> notices_daisy_table(std::initializer_list<int> broken) {
  std::array<uint8_t, 440> table{};
  for (std::size_t i = 0; i < 55; ++i) table[i * 8 + 6] = 0x03;  // present and found
  for (int entry : broken) table[static_cast<std::size_t>(entry) * 8 + 6] |= 0x04;
  return table;
}

TEST_F(OperatorNoticesTest, ABrokenDaisyChainIsPostedForItsFirstRowUntilAccepted) {
  int32_t posted = 0;
  notices_.report_daisy_chain_break(notices_daisy_table({}), posted);
  EXPECT_TRUE(outputs_.calls.empty());

  // A result of 0 means that the event was not taken. The mark then stays 0 and the next call
  // tries again; only an accepted event sets it, after which the break at entry 3 is no longer
  // reported.
  outputs_.event_result = 0;
  notices_.report_daisy_chain_break(notices_daisy_table({7, 20}), posted);
  EXPECT_EQ(posted, 0);
  outputs_.event_result = 1;
  notices_.report_daisy_chain_break(notices_daisy_table({7, 20}), posted);
  EXPECT_EQ(posted, 1);
  notices_.report_daisy_chain_break(notices_daisy_table({3}), posted);

  // The row sits above the low byte of the component: 7 << 8 is 1792, and the shift binds before
  // the |. Entry 7 stands for row 7, and the later break at 20 is not reported.
  const std::string row7 = "event 7 component " + std::to_string(static_cast<int32_t>(kComponentHasRow | 7u << 8)) +
                           " active 1 popup 1 details ''";
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{row7, row7}));
}

TEST_F(OperatorNoticesTest, AShortDaisyChainTableIsReadOnlyAsFarAsItGoes) {
  int32_t posted = 0;
  const std::array<uint8_t, 440> table = notices_daisy_table({54});
  // The status byte of entry 54 is at 54 * 8 + 6 = 438, so it is still inside the first 439 bytes.
  // The entry itself is one byte short, though, and must be left out as a whole.
  notices_.report_daisy_chain_break(std::span<const uint8_t>(table).first(439), posted);
  EXPECT_TRUE(outputs_.calls.empty());
  notices_.report_daisy_chain_break(table, posted);
  EXPECT_EQ(posted, 1);
}

}  // namespace
