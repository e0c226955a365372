/*
 * Joins two tab-separated files on the country code into one sorted table, then answers lookups
 * and three nested lists from it. The country names are gathered first, so each zone line can be
 * completed as it is read. The lists spot a repeat only against the entry listed just before, so
 * they rely on the sorted order that reading leaves. Lookups scan from the front and return
 * pointers into the table, which hold only until it is next changed.
 */
#include "config/display/time_zone_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "util/string_utils.h"

namespace veltrin::config {

namespace {

// Text after a sixth tab is dropped; the readers below use at most the first four columns.
constexpr std::size_t kMaxColumns = 6;

// The length test settles most mismatches without building the two temporary strings.
bool equal_texts(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StringUtils::equalsIgnoreCase(std::string(a), std::string(b));
}

// <0, 0, >0 as a is before, equal to or after b, without regard to case.
int compare_texts(const std::string& a, const std::string& b) {
  const std::string lower_a = StringUtils::toLower(a);
  const std::string lower_b = StringUtils::toLower(b);
  return lower_a.compare(lower_b);
}

// Calls handle(columns) for each usable line of the file: at most
// kTimeZoneFileLines pieces read, comments skipped, trimmed, split at tabs.
template <typename Handler>
bool for_each_line(const std::string& path, Handler handle) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  char piece[kTimeZoneLinePiece + 1];
  // fgets returns at a line break or after 999 characters, so each piece of a longer line is
  // handled as a line of its own.
  for (int line = 0; line < kTimeZoneFileLines && std::fgets(piece, sizeof piece, file) != nullptr; ++line) {
    if (piece[0] == '#') continue;
    std::string text(piece, std::strlen(piece));
    // fgets keeps the line break; untrimmed, it would stay in the last column and spoil later
    // comparisons. A blank line becomes one empty column, which both handlers drop by their column
    // count.
    StringUtils::trim(&text);
    std::vector<std::string> columns;
    std::string_view rest = text;
    while (columns.size() < kMaxColumns) {
      const std::size_t tab = rest.find('\t');
      // With no tab left, tab is npos and substr takes the whole remainder, so the last column
      // needs no separate case.
      columns.emplace_back(rest.substr(0, tab));
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    handle(columns);
  }
  std::fclose(file);
  return true;
}

// Needs at least three columns, which the caller checks. The country code must match the map's key
// exactly, case included, unlike the comparisons used for sorting and lookup.
TimeZoneEntry entry_of(const std::vector<std::string>& columns, const std::map<std::string, std::string>& countries,
                       int order) {
  TimeZoneEntry entry;
  entry.country_code = columns[0];
  entry.zone = columns[2];
  if (const auto country = countries.find(entry.country_code); country != countries.end()) {
    entry.country_name = country->second;
  }
  const std::size_t slash = entry.zone.find('/');
  // Only the first slash splits: "America/Indiana/Indianapolis" gives the region "America" and the
  // city "Indiana/Indianapolis". A zone such as "UTC" keeps both empty; the lists skip it, but
  // find_time_zone still finds it.
  if (slash != std::string::npos) {
    entry.region = entry.zone.substr(0, slash);
    entry.city = entry.zone.substr(slash + 1);
  }
  entry.description = columns.size() > 3 ? columns[3] : entry.city;
  entry.order = order;
  return entry;
}

// Each entry has its own order number, so no two tie and the result is fixed even though std::sort
// is not stable.
bool sorts_before(const TimeZoneEntry& a, const TimeZoneEntry& b) {
  if (const int region = compare_texts(a.region, b.region); region != 0) return region < 0;
  if (const int country = compare_texts(a.country_name, b.country_name); country != 0) return country < 0;
  return a.order < b.order;
}

// Appends text unless the previous entry gave the same; the index of the
// text last appended.
int append_run(std::vector<std::string>* list, const std::string& text, const std::string* previous) {
  if (previous == nullptr || !equal_texts(*previous, text)) list->push_back(text);
  // The index counts from the start of *list, including texts that were there before the call.
  return static_cast<int>(list->size()) - 1;
}

}  // namespace

// The table is emptied before either file is opened, so both failure results leave it empty. When
// a code occurs twice in the country file, the later name wins.
TimeZoneRead read_time_zone_table(TimeZoneTable* table, const std::string& country_path, const std::string& zone_path) {
  table->clear();
  std::map<std::string, std::string> countries;
  const bool countries_read = for_each_line(country_path, [&](const std::vector<std::string>& columns) {
    if (columns.size() >= 2) countries[columns[0]] = columns[1];
  });
  if (!countries_read) return TimeZoneRead::kNoCountryFile;
  int order = 0;
  const bool zones_read = for_each_line(zone_path, [&](const std::vector<std::string>& columns) {
    if (columns.size() >= 3) table->push_back(entry_of(columns, countries, order++));
  });
  if (!zones_read) return TimeZoneRead::kNoZoneFile;
  std::sort(table->begin(), table->end(), sorts_before);
  return TimeZoneRead::kRead;
}

const TimeZoneEntry* find_time_zone(const TimeZoneTable& table, std::string_view zone) {
  for (const TimeZoneEntry& entry : table) {
    if (equal_texts(entry.zone, zone)) return &entry;
  }
  return nullptr;
}

const TimeZoneEntry* find_time_zone_entry(const TimeZoneTable& table, std::string_view region,
                                          std::string_view country_name, std::string_view description) {
  for (const TimeZoneEntry& entry : table) {
    if (equal_texts(entry.region, region) && equal_texts(entry.country_name, country_name) &&
        equal_texts(entry.description, description)) {
      return &entry;
    }
  }
  return nullptr;
}

int list_time_zone_regions(const TimeZoneTable& table, const TimeZoneEntry* current, std::vector<std::string>* list) {
  int index = 0;
  const std::string* previous = nullptr;
  for (const TimeZoneEntry& entry : table) {
    if (entry.region.empty()) continue;
    const int at = append_run(list, entry.region, previous);
    if (current != nullptr && equal_texts(entry.region, current->region)) index = at;
    // Points into the table and not into *list, whose strings may move when push_back grows it.
    previous = &entry.region;
  }
  return index;
}

int list_time_zone_countries(const TimeZoneTable& table, const TimeZoneEntry* current, std::string_view region,
                             std::vector<std::string>* list) {
  int index = 0;
  const std::string* previous = nullptr;
  for (const TimeZoneEntry& entry : table) {
    if (!entry.region.empty() && equal_texts(entry.region, region)) {
      const int at = append_run(list, entry.country_name, previous);
      // A country can have zones in two regions, as Russia has in Europe and Asia. With current in
      // Europe, the list for Asia therefore returns 0 and not Russia's place.
      if (current != nullptr && equal_texts(current->region, region) &&
          equal_texts(entry.country_name, current->country_name)) {
        index = at;
      }
      previous = &entry.country_name;
    }
  }
  return index;
}

int list_time_zone_cities(const TimeZoneTable& table, const TimeZoneEntry* current, std::string_view region,
                          std::string_view country_name, std::vector<std::string>* list) {
  int index = 0;
  const std::string* previous = nullptr;
  for (const TimeZoneEntry& entry : table) {
    if (entry.region.empty() || !equal_texts(entry.region, region) || !equal_texts(entry.country_name, country_name)) {
      continue;
    }
    // Descriptions are not a sort key, so only neighbours merge: A, A, B, A is listed as A, B, A.
    const int at = append_run(list, entry.description, previous);
    if (current != nullptr && equal_texts(entry.zone, current->zone)) index = at;
    previous = &entry.description;
  }
  return index;
}

}  // namespace veltrin::config
