// The date and time setup screen (window 171): the time zone chain, the
// hour and minute and the date editors with their refusals, the process
// clock they set (never the host's) and the GPS date, and the season start.
#include "gui/planter_setup/systems/config_date_time_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config_manager/time_zone_settings.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"

namespace Gui::test {
namespace {

using DateTimeScreen = ConfigDateTimeScreen;

constexpr int kDateTimeWindow = 171;
constexpr int kDateTimePreviousWindow = 5;

// Reads the process clock, including any offset the screen has set, cuts it to whole seconds and
// converts it to local time.
std::tm process_local_time() {
  const auto now = static_cast<std::time_t>(get_current_time_us() / kMicrosecondsPerSecond);
  std::tm local{};
  local_time(now, &local);
  return local;
}

class DateTimeScreenTest : public SettingsScreenTest {
 protected:
  // The time zone tables are kept outside the screen and would survive from one test to the next.
  // Clearing them makes each test start without tables loaded earlier.
  void SetUp() override {
    SettingsScreenTest::SetUp();
    ThreadComm::clear_time_zone_tables();
  }
  // The clock offset belongs to the whole process, so a date set here would otherwise shift the
  // time seen by later tests. The base fixture is torn down last, the reverse of SetUp.
  void TearDown() override {
    clear_wall_clock_offset();
    ThreadComm::clear_time_zone_tables();
    SettingsScreenTest::TearDown();
  }
  // Item 0 opens the plain page. Another item opens its editor directly, which lets a test start
  // in the middle of a chain.
  DateTimeScreen& open(int item = 0) {
    show_window(kDateTimePreviousWindow, 0, 0, 1, -1);
    return shown<DateTimeScreen>(kDateTimeWindow, 0, item);
  }
  // With the selection window closed the result is 0, so 0 stands for the page in the checks.
  static int item_of(DateTimeScreen& screen) {
    return screen.selection_window().is_open() ? screen.selection_window().active_item() : 0;
  }
  // Hides the helper of the same name from the widget support inside this class, and reads a null
  // text as empty, since a std::string must not be built from null.
  static std::string text_in(TextBox& box) { return box.text() != nullptr ? box.text() : ""; }
  // Enter on a row, without the fixture's settling (which drops the data
  // communication commands).
  static void enter_row(DateTimeScreen& screen, int row) {
    // Rows count from zero: in the month list row 1 is February, in the day list row 28 is the
    // 29th.
    screen.selection_window().select_row(row);
    screen.enter();
  }
};

TEST_F(DateTimeScreenTest, TheHourIsOneToTwentyFourAndTheMinuteSetsTheProcessClock) {
  struct Case {
    const char* hour;
    bool taken;
    int clock_hour;
  };
  // The typed hour is one above the clock's, so "1" is hour 0 and "24" is hour 23. An empty entry
  // is refused like an hour out of range, and clock_hour is not read for refused cases.
  const Case cases[] = {{"1", true, 0}, {"24", true, 23}, {"0", false, 0}, {"25", false, 0}, {"", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    // Drops the time set by the previous case. Without this the check for a zero offset after a
    // refusal would see the old one.
    clear_wall_clock_offset();
    DateTimeScreen& screen = open(DateTimeScreen::kHourPad);
    ASSERT_EQ(item_of(screen), DateTimeScreen::kHourPad);
    EXPECT_EQ(std::string(screen.selection_window().title_box().text()), "Hour (1-24)");
    type_and_enter(screen, c.hour);
    if (!c.taken) {
      EXPECT_EQ(take_popups(),
                std::vector<std::string>{"Please enter a valid hour between 1 (12:00 midnight) and 24 (11:00 PM)."});
      EXPECT_EQ(item_of(screen), DateTimeScreen::kHourPad);
      EXPECT_EQ(wall_clock_offset_us(), 0);
      continue;
    }
    // A valid hour is followed by the minute pad, and the page returns after a valid minute.
    ASSERT_EQ(item_of(screen), DateTimeScreen::kMinutePad);
    // 60 is one past the last minute. The pad stays open after the refusal, so "30" is typed into
    // it directly.
    type_and_enter(screen, "60");
    EXPECT_EQ(take_popups(), std::vector<std::string>{"Please enter a valid minute between 0 and 59."});
    type_and_enter(screen, "30");
    EXPECT_EQ(item_of(screen), 0);
    const std::tm now = process_local_time();
    EXPECT_EQ(now.tm_hour, c.clock_hour);
    EXPECT_EQ(now.tm_min, 30);
  }
}

TEST_F(DateTimeScreenTest, TheYearIsTwoThousandToTwentyNinetyNine) {
  struct Case {
    const char* year;
    bool taken;
  };
  // The two accepted years are the ends of the range and the two refused ones lie just outside it.
  for (const Case& c : {Case{"1999", false}, Case{"2100", false}, Case{"2000", true}, Case{"2099", true}}) {
    SCOPED_TRACE(c.year);
    DateTimeScreen& screen = open(DateTimeScreen::kYearPad);
    type_and_enter(screen, c.year);
    if (c.taken) {
      EXPECT_EQ(item_of(screen), DateTimeScreen::kMonthList);
      // tm_year counts from 1900, so 2000 is held as 100.
      EXPECT_EQ(screen.edit_time().tm_year + 1900, std::stoi(c.year));
      EXPECT_TRUE(take_popups().empty());
    } else {
      EXPECT_EQ(item_of(screen), DateTimeScreen::kYearPad);
      EXPECT_EQ(take_popups(), std::vector<std::string>{"Please enter a valid 4-digit year."});
    }
  }
}

TEST_F(DateTimeScreenTest, TheDayListHoldsTheMonthsDaysAndTheDateGoesToTheClockAndTheGpsUnits) {
  EXPECT_EQ(days_in_month(2016, 2), 29);
  EXPECT_EQ(days_in_month(2017, 2), 28);
  // A year divisible by 100 is a leap year only if 400 divides it too: 2000 has a 29 February and
  // 2100 has none.
  EXPECT_EQ(days_in_month(2000, 2), 29);
  EXPECT_EQ(days_in_month(2100, 2), 28);
  EXPECT_FALSE(date_is_valid(2017, 2, 29));
  EXPECT_FALSE(date_is_valid(2017, 13, 1));
  for (const int year : {2016, 2017}) {
    SCOPED_TRACE(year);
    DateTimeScreen& screen = open(DateTimeScreen::kYearPad);
    type_and_enter(screen, std::to_string(year).c_str());
    enter_row(screen, 1);  // February
    ASSERT_EQ(item_of(screen), DateTimeScreen::kDayList);
    // The day list is built from the year and month chosen just before, so the same month gives 29
    // rows for 2016 and 28 for 2017.
    EXPECT_EQ(screen.selection_window().row_count(), year == 2016 ? 29 : 28);
    EXPECT_EQ(screen.selection_window().text_at(screen.selection_window().row_count() - 1, 0),
              year == 2016 ? "29" : "28");
  }
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) delete packet;
  // The queue was emptied just above, so the GPS dates counted below come from this entry alone.
  DateTimeScreen& screen = open(DateTimeScreen::kYearPad);
  type_and_enter(screen, "2016");
  enter_row(screen, 1);
  // Taken right before the day is chosen, because setting the date must keep the time of day.
  const std::tm before = process_local_time();
  enter_row(screen, 28);  // the 29th
  EXPECT_EQ(item_of(screen), 0);
  const std::tm now = process_local_time();
  EXPECT_EQ(now.tm_year + 1900, 2016);
  EXPECT_EQ(now.tm_mon, 1);
  EXPECT_EQ(now.tm_mday, 29);
  EXPECT_EQ(now.tm_hour, before.tm_hour);
  // The GPS units get the UTC date of the new time.
  const auto seconds = static_cast<std::time_t>(get_current_time_us() / kMicrosecondsPerSecond);
  // The UTC date can differ from the local one. At six hours behind UTC, 20:00 on 29 February is
  // already 02:00 on 1 March in UTC.
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::vector<ThreadComm::comm_in_set_gps_date> dates;
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
    // Other packet types may share the queue, so the cast picks out the dates. The packet is
    // copied before the delete, because the popped pointer is owned here.
    if (const auto* date = dynamic_cast<const ThreadComm::comm_in_set_gps_date*>(packet)) dates.push_back(*date);
    delete packet;
  }
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_EQ(dates[0].year, utc.tm_year + 1900);
  EXPECT_EQ(dates[0].month, utc.tm_mon + 1);
  EXPECT_EQ(dates[0].day, utc.tm_mday);
}

TEST_F(DateTimeScreenTest, TheSeasonStartIsOneChange) {
  DateTimeScreen& screen = open();
  EXPECT_EQ(std::string(screen.title_box().text()), "Date/Time Setup");
  EXPECT_EQ(text_in(screen.button(DateTimeScreen::kSeasonButton).value_box()), "January");
  tap_rect(screen.button(DateTimeScreen::kSeasonButton).rect());
  ASSERT_EQ(item_of(screen), DateTimeScreen::kSeasonList);
  EXPECT_EQ(screen.selection_window().selected_row(), 0);
  // Row 6 is the seventh month. The list counts from zero and the stored month from one, so 7 is
  // expected for July.
  tap_row(screen, 6);
  EXPECT_EQ(config_in_force().advanced().planting_season_start_month(), 7u);
  EXPECT_EQ(item_of(screen), 0);
  EXPECT_EQ(text_in(screen.button(DateTimeScreen::kSeasonButton).value_box()), "July");
}

TEST_F(DateTimeScreenTest, TheTimeZoneChainStoresTheChosenZone) {
  // Both tables are written before the screen opens. Fields are separated by tabs, and the country
  // code links a zone to its country's name.
  write_file_text("iso3166.txt", "US\tUnited States\nFR\tFrance\n");
  write_file_text("zone.txt",
                  "US\t+1\tAmerica/Chicago\tCentral (most areas)\nUS\t+2\tAmerica/New_York\tEastern (most "
                  "areas)\nFR\t+3\tEurope/Paris\n");
  DateTimeScreen& screen = open();
  EXPECT_EQ(text_in(screen.button(DateTimeScreen::kTimeZoneButton).value_box()), "Chicago");
  tap_rect(screen.button(DateTimeScreen::kTimeZoneButton).rect());
  ASSERT_EQ(item_of(screen), DateTimeScreen::kRegionList);
  // The region is the part of the zone name before the slash, so America/Chicago and
  // America/New_York share one entry.
  EXPECT_EQ(screen.selection_window().text_at(0, 0), "America");
  tap_row(screen, 0);
  ASSERT_EQ(item_of(screen), DateTimeScreen::kCountryList);
  tap_row(screen, 0);  // United States
  ASSERT_EQ(item_of(screen), DateTimeScreen::kZoneList);
  // Back in the zone list returns one step, to the countries, and the chain can go on from there.
  tap_back();
  EXPECT_EQ(item_of(screen), DateTimeScreen::kCountryList);
  tap_row(screen, 0);
  tap_row(screen, 1);  // Eastern
  EXPECT_EQ(item_of(screen), 0);
  // The zone's full name is stored, not the description shown in the third column of text.
  EXPECT_EQ(stored_display_settings().time_zone, "America/New_York");
}

TEST_F(DateTimeScreenTest, TheNoteIsWrappedInItsBoxAndReadsWhole) {
  DateTimeScreen& screen = open();
  ImageSurface painted(CAIRO_FORMAT_RGB24);
  screen.draw(painted.cr());
  TextBox& note = screen.note();
  // More than three lines shows that the note really was wrapped.
  ASSERT_GT(note.line_count(), 3);
  std::string shown;
  for (int i = 0; i < note.line_count(); ++i) shown += note.line(i) + " ";
  // Compares word by word, so that line breaks and repeated spaces do not matter but a lost or
  // split word does.
  const auto words = [](const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string word; in >> word;) all.push_back(word);
    return all;
  };
  EXPECT_EQ(words(shown), words(text_in(note)));
  // The box ends inside the screen and no line runs past its right edge:
  // the column beyond it is the panel, as left of it.
  const Rect& box = note.rect();
  EXPECT_LE(box.y + box.h, 480);
  for (int y = box.y; y < box.y + box.h; ++y) {
    // Compares a column 2 pixels right of the box with one 5 pixels left of it, on each pixel row.
    // Text running over the right edge would change the first and not the second.
    EXPECT_EQ(painted.at(box.x + box.w + 2, y), painted.at(box.x - 5, y)) << y;
  }
}

TEST_F(DateTimeScreenTest, TheShippedTablesListTheRegionsAndCountries) {
  const std::filesystem::path runtime = std::filesystem::path(ORV_RUNTIME_IMAGES).parent_path();
  // The tables are copied under their bare names into the working directory before the screen
  // opens. copy_file fails if the target exists, so the directory must not hold them yet.
  for (const char* name : {"iso3166.txt", "zone.txt"}) std::filesystem::copy_file(runtime / name, name);
  DateTimeScreen& screen = open();
  tap_rect(screen.button(DateTimeScreen::kTimeZoneButton).rect());
  ASSERT_EQ(item_of(screen), DateTimeScreen::kRegionList);
  std::vector<std::string> regions;
  ASSERT_TRUE(ThreadComm::load_time_zone_tables());
  ThreadComm::list_time_zone_regions(&regions);
  // Looks for a few well-known names instead of comparing whole lists, so the tables can gain
  // entries without breaking the test.
  for (const char* region : {"America", "Europe", "Australia"}) {
    EXPECT_NE(std::find(regions.begin(), regions.end(), region), regions.end()) << region;
  }
  std::vector<std::string> countries;
  ThreadComm::list_time_zone_countries(&countries, "America");
  EXPECT_NE(std::find(countries.begin(), countries.end(), "United States"), countries.end());
}

}  // namespace
}  // namespace Gui::test
