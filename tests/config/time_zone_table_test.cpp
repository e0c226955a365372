// The country and time-zone tables: entries read from the two files, their
// order, the line rules, and the three lists of the date and time screen.
#include "config/display/time_zone_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using veltrin::config::TimeZoneEntry;
using veltrin::config::TimeZoneRead;
using veltrin::config::TimeZoneTable;

const char kTimeZoneCountries[] =
    "# ISO 3166 codes\n"
    "US\tUnited States\n"
    "FR\tFrance\n"
    "ca\tcanada\n"
    "DE\n"  // too few columns
    "FR\tFrench Republic\n";

const char kTimeZoneZones[] =
    "# zones\n"
    "US\t+394606-0860929\tAmerica/Indiana/Indianapolis\tEastern - IN (most areas)\n"
    "FR\t+4852+00220\tEurope/Paris\n"
    "  US\t+415100-0873900\tAmerica/Chicago\tCentral (most areas)  \n"
    "ca\t+4339-07923\tAmerica/Toronto\tEastern - ON, QC (most areas)\n"
    "US\t+404251-0740023\tAmerica/New_York\tEastern - NY\n"
    "US\t+404251-0740024\tAmerica/Detroit\tEastern - NY\n"
    "XX\t+0\tUTC\n"
    "US\t+1\n";

class TimeZoneTableTest : public testing::Test {
 protected:
  TimeZoneRead read(const std::string& countries, const std::string& zones) {
    write_file_text(dir_.file("iso3166.txt"), countries);
    write_file_text(dir_.file("zone.txt"), zones);
    return veltrin::config::read_time_zone_table(&table_, dir_.file("iso3166.txt"), dir_.file("zone.txt"));
  }

  TempDir dir_;
  TimeZoneTable table_;
};

TEST_F(TimeZoneTableTest, EntriesOfTheZoneLines) {
  ASSERT_EQ(read(kTimeZoneCountries, kTimeZoneZones), TimeZoneRead::kRead);
  ASSERT_EQ(table_.size(), 7u);
  const TimeZoneEntry* indianapolis = veltrin::config::find_time_zone(table_, "america/indiana/INDIANAPOLIS");
  ASSERT_NE(indianapolis, nullptr);
  EXPECT_EQ(indianapolis->region, "America");
  EXPECT_EQ(indianapolis->city, "Indiana/Indianapolis");
  EXPECT_EQ(indianapolis->description, "Eastern - IN (most areas)");
  EXPECT_EQ(indianapolis->country_name, "United States");
  EXPECT_EQ(indianapolis->order, 0);
  const TimeZoneEntry* paris = veltrin::config::find_time_zone(table_, "Europe/Paris");
  ASSERT_NE(paris, nullptr);
  EXPECT_EQ(paris->description, "Paris");
  EXPECT_EQ(paris->country_name, "French Republic");  // the later line of a code wins
  const TimeZoneEntry* utc = veltrin::config::find_time_zone(table_, "UTC");
  ASSERT_NE(utc, nullptr);
  EXPECT_EQ(utc->region, "");
  EXPECT_EQ(utc->country_name, "");
  EXPECT_EQ(veltrin::config::find_time_zone(table_, "Asia/Tokyo"), nullptr);
}

TEST_F(TimeZoneTableTest, SortedByRegionCountryAndFileOrder) {
  ASSERT_EQ(read(kTimeZoneCountries, kTimeZoneZones), TimeZoneRead::kRead);
  std::vector<std::string> zones;
  for (const TimeZoneEntry& entry : table_) zones.push_back(entry.zone);
  EXPECT_EQ(zones,
            (std::vector<std::string>{"UTC", "America/Toronto", "America/Indiana/Indianapolis", "America/Chicago",
                                      "America/New_York", "America/Detroit", "Europe/Paris"}));
}

TEST_F(TimeZoneTableTest, ListsOfTheScreen) {
  ASSERT_EQ(read(kTimeZoneCountries, kTimeZoneZones), TimeZoneRead::kRead);
  const TimeZoneEntry* chicago = veltrin::config::find_time_zone(table_, "America/Chicago");
  std::vector<std::string> regions = {"earlier"};
  EXPECT_EQ(veltrin::config::list_time_zone_regions(table_, chicago, &regions), 1);
  EXPECT_EQ(regions, (std::vector<std::string>{"earlier", "America", "Europe"}));

  std::vector<std::string> countries;
  EXPECT_EQ(veltrin::config::list_time_zone_countries(table_, chicago, "america", &countries), 1);
  EXPECT_EQ(countries, (std::vector<std::string>{"canada", "United States"}));  // each country once
  countries.clear();
  EXPECT_EQ(veltrin::config::list_time_zone_countries(table_, chicago, "Europe", &countries), 0);
  EXPECT_EQ(countries, std::vector<std::string>{"French Republic"});

  std::vector<std::string> cities;
  EXPECT_EQ(veltrin::config::list_time_zone_cities(table_, chicago, "America", "United States", &cities), 1);
  EXPECT_EQ(cities, (std::vector<std::string>{"Eastern - IN (most areas)", "Central (most areas)", "Eastern - NY"}));

  cities.clear();
  EXPECT_EQ(veltrin::config::list_time_zone_cities(table_, nullptr, "America", "United States", &cities), 0);
  EXPECT_EQ(cities.size(), 3u);
  EXPECT_EQ(veltrin::config::find_time_zone_entry(table_, "AMERICA", "united states", "eastern - ny")->zone,
            "America/New_York");
  EXPECT_EQ(veltrin::config::find_time_zone_entry(table_, "America", "Canada", "Paris"), nullptr);
}

TEST_F(TimeZoneTableTest, ACountryInTwoRegionsIsListedInBoth) {
  ASSERT_EQ(read("US\tUnited States\n", "US\t+1\tAmerica/Chicago\nUS\t+2\tPacific/Honolulu\n"), TimeZoneRead::kRead);
  std::vector<std::string> countries;
  veltrin::config::list_time_zone_countries(table_, nullptr, "Pacific", &countries);
  EXPECT_EQ(countries, std::vector<std::string>{"United States"});
}

TEST_F(TimeZoneTableTest, LineRules) {
  struct Case {
    const char* name;
    std::string zones;
    std::vector<std::string> read;
  };
  std::string many_lines;
  for (int i = 0; i < 1005; ++i) many_lines += "US\t+1\tAmerica/Zone" + std::to_string(i) + "\n";
  const std::string long_line = "US\t+1\tAmerica/Long\t" + std::string(1500, 'x') + "\n";
  const std::string long_piece = "US\t+1\tAmerica/Piece\t" + std::string(999 - 20, 'y') + "US\t+2\tAmerica/Second\n";
  const Case cases[] = {
      {"comment lines count", "#a\n#b\nUS\t+1\tAmerica/Chicago\n", {"America/Chicago"}},
      {"crlf", "US\t+1\tAmerica/Chicago\r\n", {"America/Chicago"}},
      {"a line of 1500 characters is read in pieces", long_line, {"America/Long"}},
      {"the piece after 999 characters is a line", long_piece, {"America/Piece", "America/Second"}},
      {"six columns at most", "US\t+1\tAmerica/Chicago\tc\td\te\tf\tg\n", {"America/Chicago"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(read("US\tUnited States\n", c.zones), TimeZoneRead::kRead);
    std::vector<std::string> zones;
    for (const TimeZoneEntry& entry : table_) zones.push_back(entry.zone);
    EXPECT_EQ(zones, c.read);
  }
  ASSERT_EQ(read("US\tUnited States\n", many_lines), TimeZoneRead::kRead);
  EXPECT_EQ(table_.size(), 1000u);
  EXPECT_EQ(veltrin::config::find_time_zone(table_, "America/Zone1000"), nullptr);
}

TEST_F(TimeZoneTableTest, MissingFiles) {
  write_file_text(dir_.file("zone.txt"), kTimeZoneZones);
  EXPECT_EQ(veltrin::config::read_time_zone_table(&table_, dir_.file("none.txt"), dir_.file("zone.txt")),
            TimeZoneRead::kNoCountryFile);
  EXPECT_TRUE(table_.empty());
  write_file_text(dir_.file("iso3166.txt"), kTimeZoneCountries);
  EXPECT_EQ(veltrin::config::read_time_zone_table(&table_, dir_.file("iso3166.txt"), dir_.file("none.txt")),
            TimeZoneRead::kNoZoneFile);
  EXPECT_TRUE(table_.empty());
}

}  // namespace
