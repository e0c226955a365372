// The country and time-zone tables of the date and time screen, read from
// a country-code file ("code<TAB>name") and a zone file ("code<TAB>
// coordinates<TAB>zone[<TAB>comment]"), sorted by region, country name and
// file order, and the three list queries of the screen. Pure functions over
// a given table; the process-wide table is config_manager/time_zone_settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrin::config {

inline constexpr const char* kCountryCodeFile = "./iso3166.txt";
inline constexpr const char* kTimeZoneFile = "./zone.txt";
// At most this many lines (comments and pieces of long lines included) are
// read of each file, in pieces of at most kTimeZoneLinePiece characters.
inline constexpr int kTimeZoneFileLines = 1000;
inline constexpr int kTimeZoneLinePiece = 999;

struct TimeZoneEntry {
  std::string zone;          // e.g. "America/Indiana/Indianapolis"
  std::string region;        // before the first '/'; empty without one
  std::string country_code;  // first column
  std::string country_name;  // empty when the country file lacks the code
  std::string city;          // after the first '/'; empty without one
  std::string description;   // the comment column, else the city
  int order = 0;             // among the usable zone lines, from 0
};

using TimeZoneTable = std::vector<TimeZoneEntry>;

enum class TimeZoneRead { kRead, kNoCountryFile, kNoZoneFile };

// Reads both files into *table (emptied first) and sorts it: region, then
// country name (both without regard to ASCII case; empty first), then order.
TimeZoneRead read_time_zone_table(TimeZoneTable* table, const std::string& country_path, const std::string& zone_path);

// The first entry whose zone equals zone without regard to case, or null.
const TimeZoneEntry* find_time_zone(const TimeZoneTable& table, std::string_view zone);
// The first entry of that region, country name and description (without
// regard to case), or null.
const TimeZoneEntry* find_time_zone_entry(const TimeZoneTable& table, std::string_view region,
                                          std::string_view country_name, std::string_view description);

// Each appends its texts once per run of equal texts in table order and
// returns the list index of the current entry's text (0 when current is
// null or not listed). Entries without a region are never listed.
int list_time_zone_regions(const TimeZoneTable& table, const TimeZoneEntry* current, std::vector<std::string>* list);
int list_time_zone_countries(const TimeZoneTable& table, const TimeZoneEntry* current, std::string_view region,
                             std::vector<std::string>* list);
int list_time_zone_cities(const TimeZoneTable& table, const TimeZoneEntry* current, std::string_view region,
                          std::string_view country_name, std::vector<std::string>* list);

}  // namespace veltrin::config
