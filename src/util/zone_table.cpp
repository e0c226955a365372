// Time-zone table reader: tab-separated lines, '#' comments, empty lines skipped.
#include "util/zone_table.h"

#include <fstream>
#include <map>
#include <string_view>

namespace {

std::string join_path(const std::string& folder, const char* name) {
  // An empty folder gives the bare name, not "/name", so the file is looked for in the working
  // directory.
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Splits line at tabs into exactly count columns; missing ones stay empty,
// text after the last wanted column is ignored.
std::vector<std::string> split_tabs(std::string_view line, size_t count) {
  std::vector<std::string> columns(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t tab = line.find('\t');
    // Without a tab, find gives npos and substr takes the whole rest of the line. Splitting "US",
    // tab, "United States" into 4 columns leaves the last two empty.
    columns[i] = std::string(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return columns;
}

// Calls handle(line) for each data line of a table file; false when the
// file cannot be opened.
template <typename Handler>
bool for_each_line(const std::string& path, Handler handle) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // Comes before the empty test, so a line holding only a carriage return is skipped as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    handle(line);
  }
  return true;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ZoneEntry& entry) {
  return out << entry.country_code << " | " << entry.country_name << " | " << entry.zone_name;
}

std::vector<ZoneEntry> load_zone_table(const std::string& folder) {
  std::map<std::string, std::string> countries;
  // Read first, because the zone lines below look their country names up in this map.
  for_each_line(join_path(folder, "iso3166.tab"), [&](const std::string& line) {
    auto columns = split_tabs(line, 2);
    countries[columns[0]] = std::move(columns[1]);
  });

  std::vector<ZoneEntry> zones;
  for_each_line(join_path(folder, "zone.tab"), [&](const std::string& line) {
    auto columns = split_tabs(line, 4);
    ZoneEntry entry;
    entry.country_code = std::move(columns[0]);
    entry.coordinates = std::move(columns[1]);
    entry.zone_name = std::move(columns[2]);
    entry.label = std::move(columns[3]);
    // The code is looked up through entry, since columns[0] has been moved from. Using find leaves
    // the name empty for an unlisted code.
    if (const auto found = countries.find(entry.country_code); found != countries.end()) {
      entry.country_name = found->second;
    }
    // A view into entry, usable only until entry is moved into the list; area and location are
    // therefore copied out.
    const std::string_view name = entry.zone_name;
    const size_t slash = name.find('/');
    // America/Argentina/Buenos_Aires gives area America and location Argentina. A name without a
    // slash becomes the area whole and leaves the location empty.
    entry.area = std::string(name.substr(0, slash));
    if (slash != std::string_view::npos) {
      const std::string_view rest = name.substr(slash + 1);
      entry.location = std::string(rest.substr(0, rest.find('/')));
    }
    if (entry.label.empty()) entry.label = entry.location;
    zones.push_back(std::move(entry));
  });
  return zones;
}

bool lookup_zone(const std::string& name, const std::string& folder) {
  // Zones without a slash have an empty location, which an empty name would match.
  if (name.empty()) return false;
  // Both files are read anew on each call.
  for (const ZoneEntry& entry : load_zone_table(folder)) {
    if (entry.zone_name == name || entry.location == name) return true;
  }
  return false;
}
