// The time-zone table reader on any bytes. The input holds the country
// table, a zero byte, then the zone table; every zone read must have the
// area and location its name gives.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "util/zone_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  const uint8_t* end = data + size;
  const uint8_t* split = std::find(data, end, uint8_t{0});
  folder.write("iso3166.tab", data, static_cast<std::size_t>(split - data));
  const uint8_t* zones = split == end ? end : split + 1;
  folder.write("zone.tab", zones, static_cast<std::size_t>(end - zones));

  const std::vector<ZoneEntry> zones_read = load_zone_table(folder.path());
  for (const ZoneEntry& entry : zones_read) {
    if (entry.zone_name.compare(0, entry.area.size(), entry.area) != 0) std::abort();
    if (!entry.location.empty() && entry.zone_name.find(entry.location) == std::string::npos) std::abort();
  }
  if (!zones_read.empty() && !zones_read.front().zone_name.empty() &&
      !lookup_zone(zones_read.front().zone_name, folder.path())) {
    std::abort();
  }
  return 0;
}
