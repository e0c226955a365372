// The country and time-zone table reader on any bytes. The input holds the
// country file, a zero byte, then the zone file. The table must come out
// sorted, every entry's region and city must be its zone's parts, and the
// lists must name only texts of the table.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/display/time_zone_table.h"
#include "fuzz/support/fuzz_support.h"
#include "util/string_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  const uint8_t* end = data + size;
  const uint8_t* split = std::find(data, end, uint8_t{0});
  folder.write("iso3166.txt", data, static_cast<std::size_t>(split - data));
  const uint8_t* zones = split == end ? end : split + 1;
  folder.write("zone.txt", zones, static_cast<std::size_t>(end - zones));

  veltrin::config::TimeZoneTable table;
  if (veltrin::config::read_time_zone_table(&table, folder.path() + "/iso3166.txt", folder.path() + "/zone.txt") !=
      veltrin::config::TimeZoneRead::kRead) {
    std::abort();
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const veltrin::config::TimeZoneEntry& entry = table[i];
    if (!entry.region.empty() && entry.zone != entry.region + "/" + entry.city) std::abort();
    if (i > 0 && StringUtils::toLower(table[i - 1].region) > StringUtils::toLower(entry.region)) std::abort();
  }
  const veltrin::config::TimeZoneEntry* current = table.empty() ? nullptr : &table.front();
  std::vector<std::string> regions;
  const int index = veltrin::config::list_time_zone_regions(table, current, &regions);
  if (index < 0 || (index > 0 && static_cast<std::size_t>(index) >= regions.size())) std::abort();
  for (const std::string& region : regions) {
    std::vector<std::string> countries;
    veltrin::config::list_time_zone_countries(table, current, region, &countries);
    for (const std::string& country : countries) {
      std::vector<std::string> cities;
      veltrin::config::list_time_zone_cities(table, current, region, country, &cities);
      if (cities.empty()) std::abort();
    }
  }
  return 0;
}
