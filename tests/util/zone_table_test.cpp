// Tests of the time-zone table reader, on small tables in a temporary folder.
#include "util/zone_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

const char kIso3166[] =
    "# ISO 3166 alpha-2 country codes\n"
    "#\n"
    "AR\tArgentina\n"
    "US\tUnited States\textra column\n"
    "CA\tOld name\n"
    "CA\tCanada\n"
    "\n"
    "XX\n";

const char kZoneTab[] =
    "# country-code\tcoordinates\tTZ\tcomments\n"
    "US\t+415100-0873900\tAmerica/Chicago\tCentral (most areas)\n"
    "US\t+394421-1045903\tAmerica/Denver\n"
    "\n"
    "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\n"
    "ZZ\t+0000+00000\tEtc/Nowhere\t\n"
    "CA\t+4339-07923\tAmerica/Toronto\tEastern - ON\r\n"
    "XX\t+0000+00000\tUTC\n"
    "QQ\n";

class ZoneTableTest : public ::testing::Test {
 protected:
  void write_tables(const std::string& iso, const std::string& zones) {
    if (!iso.empty()) write_file_text(dir_.file("iso3166.tab"), iso);
    if (!zones.empty()) write_file_text(dir_.file("zone.tab"), zones);
  }
  TempDir dir_;
};

TEST_F(ZoneTableTest, ReadsEntriesInFileOrder) {
  write_tables(kIso3166, kZoneTab);
  const auto zones = load_zone_table(dir_.path());
  const ZoneEntry expected[] = {
      {"US", "United States", "+415100-0873900", "America/Chicago", "America", "Chicago", "Central (most areas)"},
      {"US", "United States", "+394421-1045903", "America/Denver", "America", "Denver", "Denver"},
      {"AR", "Argentina", "-3436-05827", "America/Argentina/Buenos_Aires", "America", "Argentina",
       "Buenos Aires (BA, CF)"},
      {"ZZ", "", "+0000+00000", "Etc/Nowhere", "Etc", "Nowhere", "Nowhere"},
      {"CA", "Canada", "+4339-07923", "America/Toronto", "America", "Toronto", "Eastern - ON"},
      {"XX", "", "+0000+00000", "UTC", "UTC", "", ""},
      {"QQ", "", "", "", "", "", ""},
  };
  ASSERT_EQ(zones.size(), std::size(expected));
  for (size_t i = 0; i < zones.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(zones[i], expected[i]);
  }
}

TEST_F(ZoneTableTest, MissingFiles) {
  EXPECT_TRUE(load_zone_table(dir_.path()).empty());
  EXPECT_TRUE(load_zone_table(dir_.file("no-such-folder")).empty());

  write_tables("", kZoneTab);
  const auto zones = load_zone_table(dir_.path() + "/");
  ASSERT_EQ(zones.size(), 7u);
  for (const ZoneEntry& zone : zones) EXPECT_EQ(zone.country_name, "") << zone;
}

TEST_F(ZoneTableTest, LongLinesAndDamagedText) {
  const std::string long_comment(100000, 'c');
  std::string zones = "US\t+1\tAmerica/Chicago\t" + long_comment + "\n";
  zones += std::string("\t\t\t\n");
  zones += std::string("US\t+1\tAmerica/Ch\0icago\n", 23);
  zones += "US\t+1\tAmerica/Chicago";  // no final newline
  write_tables(kIso3166, zones);
  const auto table = load_zone_table(dir_.path());
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].label, long_comment);
  EXPECT_EQ(table[1].zone_name, "");
  EXPECT_EQ(table[2].zone_name.size(), 16u);
  EXPECT_EQ(table[3].label, "Chicago");
}

TEST_F(ZoneTableTest, LookupFindsNamesAndLocations) {
  write_tables(kIso3166, kZoneTab);
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"America/Chicago", true}, {"Chicago", true},  {"Argentina", true}, {"UTC", true},
      {"Buenos_Aires", false},   {"chicago", false}, {"America", false},  {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lookup_zone(c.name, dir_.path()), c.found);
  }
}

TEST_F(ZoneTableTest, DefaultFolderIsUnderTheWorkingFolder) {
  const std::filesystem::path folder = std::filesystem::path(dir_.path()) / "du/usr/share/zoneinfo";
  std::filesystem::create_directories(folder);
  write_file_text((folder / "zone.tab").string(), kZoneTab);
  write_file_text((folder / "iso3166.tab").string(), kIso3166);
  ScopedWorkingDir working(dir_.path());
  EXPECT_EQ(load_zone_table().size(), 7u);
  EXPECT_TRUE(lookup_zone("Toronto"));
}

TEST(ZoneEntryTest, Prints) {
  const ZoneEntry entry{"US", "United States", "+1", "America/Chicago", "America", "Chicago", "Central"};
  std::ostringstream out;
  out << entry;
  EXPECT_EQ(out.str(), "US | United States | America/Chicago");
}

}  // namespace
