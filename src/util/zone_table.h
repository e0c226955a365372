// Reader of the time-zone database's country and zone tables (iso3166.tab
// and zone.tab): one list of zones with their countries, in file order.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct ZoneEntry {
  std::string country_code;  // ISO 3166 alpha-2 code
  std::string country_name;  // empty when iso3166.tab does not list the code
  std::string coordinates;
  std::string zone_name;     // e.g. America/Chicago
  std::string area;          // zone name up to its first '/'
  std::string location;      // second component of the zone name, or empty
  std::string label;         // the comment column, or the location when empty

  bool operator==(const ZoneEntry&) const = default;
};

// Prints "code | country name | zone name".
std::ostream& operator<<(std::ostream& out, const ZoneEntry& entry);

inline constexpr const char* kZoneInfoFolder = "./du/usr/share/zoneinfo/";

// Reads iso3166.tab and zone.tab from folder. A missing iso3166.tab leaves
// every country name empty; a missing zone.tab gives an empty table.
std::vector<ZoneEntry> load_zone_table(const std::string& folder = kZoneInfoFolder);

// True when some zone's name or location equals name exactly.
bool lookup_zone(const std::string& name, const std::string& folder = kZoneInfoFolder);
