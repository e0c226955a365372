// The display's time zone: tables read once from the working folder, the
// screen's lists of the stored zone, storing a chosen zone, and the tables
// staying unread after a failed read.
#include "config_manager/time_zone_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "manager_test_support.h"
#include "platform/local_time.h"
#include "support/debug_log_lines.h"

namespace config_test {
namespace {

// Small country and zone tables are written into the working folder, and the ThreadComm functions
// that load them are then judged by their return values, the stored zone, the posted packets, the
// log lines or the resulting local hour. The loaded tables, display_config and the local time zone
// outlive a single test, so the fixture resets all three before and after each one. Files have to
// be in place before the first call that needs the tables, because a failed load is remembered
// until the tables are cleared.
const char kZoneSettingsCountries[] = "US\tUnited States\nFR\tFrance\n";
// The country code in the first column ties a row to its country name in the other table. The
// Paris row has no fourth column, so its city name serves as the description, while the US rows
// are picked by their description text.
const char kZoneSettingsZones[] =
    "US\t+1\tAmerica/Chicago\tCentral (most areas)\n"
    "US\t+2\tAmerica/New_York\tEastern (most areas)\n"
    "FR\t+3\tEurope/Paris\n";

class TimeZoneSettingsTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    reset_time_zone();
  }
  void TearDown() override {
    reset_time_zone();
    ManagerTest::TearDown();
  }
  // Clearing the tables also forgets a failed read, so the next test reads its own files. The
  // mutex is held while the defaults are copied back, as for other access to display_config.
  static void reset_time_zone() {
    set_local_time_zone("");
    ThreadComm::clear_time_zone_tables();
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  // The returned string is copied before the lock is released, so callers compare it without
  // holding the mutex.
  static std::string stored_zone() {
    std::lock_guard lock(display_config_mutex);
    return display_config.time_zone;
  }
  void write_tables() {
    write_file_text("iso3166.txt", kZoneSettingsCountries);
    write_file_text("zone.txt", kZoneSettingsZones);
  }
};

TEST_F(TimeZoneSettingsTest, ListsShowTheStoredZone) {
  write_tables();
  std::vector<std::string> regions;
  // The lists return the index of the stored zone's entry: the default America/Chicago gives 0 for
  // America here and 0 for its description among the US cities.
  EXPECT_EQ(ThreadComm::list_time_zone_regions(&regions), 0);
  EXPECT_EQ(regions, (std::vector<std::string>{"America", "Europe"}));
  std::vector<std::string> countries;
  EXPECT_EQ(ThreadComm::list_time_zone_countries(&countries, "America"), 0);
  std::vector<std::string> cities;
  EXPECT_EQ(ThreadComm::list_time_zone_cities(&cities, "America", "United States"), 0);
  EXPECT_EQ(cities, (std::vector<std::string>{"Central (most areas)", "Eastern (most areas)"}));
  // This is the city part of the zone name, not the description shown in the list, which is
  // "Central (most areas)".
  EXPECT_EQ(ThreadComm::current_time_zone_city(), "Chicago");
  // A null list or a null region is accepted and gives index 0.
  EXPECT_EQ(ThreadComm::list_time_zone_regions(nullptr), 0);
  EXPECT_EQ(ThreadComm::list_time_zone_countries(&countries, nullptr), 0);
}

TEST_F(TimeZoneSettingsTest, SettingAZoneStoresItAndSaves) {
  load_factory_defaults();
  // Packets posted while the defaults were loaded are dropped here, so the first case counts only
  // its own save.
  drain_everything();
  write_tables();
  struct Case {
    const char* name;
    const char* region;
    const char* country;
    const char* description;
    bool result;
    const char* zone;
    int saves;
  };
  // The cases run in order and build on each other: a refused choice must leave the zone of the
  // last accepted one, so Paris stays stored through both failures. The first case also shows that
  // upper and lower case do not matter in the match.
  const Case cases[] = {
      {"Paris", "europe", "FRANCE", "paris", true, "Europe/Paris", 1},
      {"the same again saves again", "Europe", "France", "Paris", true, "Europe/Paris", 1},
      {"no such entry", "Europe", "France", "Lyon", false, "Europe/Paris", 0},
      {"missing argument", "America", nullptr, "Central (most areas)", false, "Europe/Paris", 0},
      {"New York", "America", "United States", "Eastern (most areas)", true, "America/New_York", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ThreadComm::set_time_zone(c.region, c.country, c.description), c.result);
    EXPECT_EQ(stored_zone(), c.zone);
    // A save is seen as one posted screenshot delay; taking the packets empties the record for the
    // next case.
    EXPECT_EQ(static_cast<int>(take_posted_packets().screenshot_delays.size()), c.saves);
  }
  std::vector<std::string> cities;
  // New York is now stored and is the second US row, so the index is 1.
  EXPECT_EQ(ThreadComm::list_time_zone_cities(&cities, "America", "United States"), 1);
}

// Local hour of 2027-01-15 12:00:00 UTC.
int january_noon_utc_local_hour() {
  std::tm local{};
  // The -1 for a failed conversion can never equal an expected hour, which lies between 0 and 23.
  return local_time(1800014400, &local) ? local.tm_hour : -1;
}

TEST_F(TimeZoneSettingsTest, LocalTimeFollowsTheStoredZoneAndEachChange) {
  load_factory_defaults();
  drain_everything();
  write_tables();
  ThreadComm::apply_display_time_zone();
  // In January no daylight saving applies: noon UTC is 6 in Chicago (UTC-6), 13 in Paris (UTC+1)
  // and 7 in New York (UTC-5).
  EXPECT_EQ(january_noon_utc_local_hour(), 6);  // the default, Chicago
  ASSERT_TRUE(ThreadComm::set_time_zone("Europe", "France", "Paris"));
  EXPECT_EQ(january_noon_utc_local_hour(), 13);
  ASSERT_FALSE(ThreadComm::set_time_zone("Europe", "France", "Lyon"));
  EXPECT_EQ(january_noon_utc_local_hour(), 13);
  ASSERT_TRUE(ThreadComm::set_time_zone("America", "United States", "Eastern (most areas)"));
  EXPECT_EQ(january_noon_utc_local_hour(), 7);
}

TEST_F(TimeZoneSettingsTest, AZoneThatIsNoCheckedTextIsRefused) {
  write_file_text("iso3166.txt", kZoneSettingsCountries);
  // The first zone name is 108 characters long and the second contains quotes. The calls below use
  // the matching region, country and description, even the leading quote of the region, so the
  // zone text itself is what gets refused.
  write_file_text("zone.txt", "US\t+1\tAmerica/" + std::string(100, 'x') + "\tLong\nUS\t+1\t\"America/Q\"\tQuoted\n");
  EXPECT_FALSE(ThreadComm::set_time_zone("America", "United States", "Long"));
  EXPECT_FALSE(ThreadComm::set_time_zone("\"America", "United States", "Quoted"));
  EXPECT_EQ(stored_zone(), "America/Chicago");
}

TEST_F(TimeZoneSettingsTest, AFailedReadIsNotRepeated) {
  write_file_text("zone.txt", kZoneSettingsZones);  // no country file
  take_log_lines();
  EXPECT_FALSE(ThreadComm::load_time_zone_tables());
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Error opening country code info file (./iso3166.txt)"), 1);
  write_file_text("iso3166.txt", kZoneSettingsCountries);  // too late: not read again
  EXPECT_FALSE(ThreadComm::load_time_zone_tables());
  std::vector<std::string> regions;
  EXPECT_EQ(ThreadComm::list_time_zone_regions(&regions), 0);
  EXPECT_TRUE(regions.empty());
  EXPECT_EQ(ThreadComm::current_time_zone_city(), std::nullopt);
  EXPECT_FALSE(ThreadComm::set_time_zone("Europe", "France", "Paris"));
  EXPECT_EQ(stored_zone(), "America/Chicago");
  // The later calls logged nothing, so none of them tried the files again.
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(TimeZoneSettingsTest, AMissingZoneFileIsLogged) {
  write_file_text("iso3166.txt", kZoneSettingsCountries);
  take_log_lines();
  EXPECT_FALSE(ThreadComm::load_time_zone_tables());
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Error opening time zone info file (./zone.txt)"), 1);
}

}  // namespace
}  // namespace config_test
