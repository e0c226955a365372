/*
 * Answers questions about time zones from one table that is read from disk on first need, and
 * stores the zone that is picked. The lookups and the setter take display_config_mutex and then
 * call load_locked, which reads the files or recalls how the first read went. The same mutex
 * guards display_config, so the current zone is matched and its entry used in one locked step. A
 * change of zone is stored under the lock, then applied to local time, then saved.
 */
#include "config_manager/time_zone_settings.h"

#include <mutex>

#include "config/display/display_config.h"
#include "config/display/time_zone_table.h"
#include "config_manager/config_saver.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/config_text_check.h"

namespace ThreadComm {

namespace {

using veltrin::config::TimeZoneEntry;
using veltrin::config::TimeZoneRead;

enum class TablesState { kNotRead, kRead, kFailed };

// Guarded by display_config_mutex.
TablesState tables_state = TablesState::kNotRead;
veltrin::config::TimeZoneTable time_zone_table;

// display_config_mutex held.
bool load_locked() {
  if (tables_state != TablesState::kNotRead) return tables_state == TablesState::kRead;
  const TimeZoneRead read = veltrin::config::read_time_zone_table(&time_zone_table, veltrin::config::kCountryCodeFile,
                                                                  veltrin::config::kTimeZoneFile);
  if (read == TimeZoneRead::kNoCountryFile) {
    debug_printf(DLOG_TS "Error opening country code info file (%s)\n", get_current_time_us(),
                 veltrin::config::kCountryCodeFile);
  } else if (read == TimeZoneRead::kNoZoneFile) {
    debug_printf(DLOG_TS "Error opening time zone info file (%s)\n", get_current_time_us(),
                 veltrin::config::kTimeZoneFile);
  }
  // Whatever a failed read left behind is dropped, so kFailed goes with an empty table.
  if (read != TimeZoneRead::kRead) time_zone_table.clear();
  tables_state = read == TimeZoneRead::kRead ? TablesState::kRead : TablesState::kFailed;
  return tables_state == TablesState::kRead;
}

// display_config_mutex held.
const TimeZoneEntry* find_current_time_zone() {
  return veltrin::config::find_time_zone(time_zone_table, display_config.time_zone);
}

}  // namespace

bool load_time_zone_tables() {
  std::lock_guard lock(display_config_mutex);
  return load_locked();
}

std::optional<std::string> current_time_zone_city() {
  std::lock_guard lock(display_config_mutex);
  if (!load_locked()) return std::nullopt;
  const TimeZoneEntry* entry = find_current_time_zone();
  if (entry == nullptr) return std::nullopt;
  // The city is copied into the result while the lock is still held, so the caller keeps no
  // pointer into a table that clear_time_zone_tables may empty.
  return entry->city;
}

int list_time_zone_regions(std::vector<std::string>* list) {
  std::lock_guard lock(display_config_mutex);
  // The load comes first in the test, so even a call with a null list reads the files if that is
  // still to be done.
  if (!load_locked() || list == nullptr) return 0;
  return veltrin::config::list_time_zone_regions(time_zone_table, find_current_time_zone(), list);
}

int list_time_zone_countries(std::vector<std::string>* list, const char* region) {
  std::lock_guard lock(display_config_mutex);
  if (!load_locked() || list == nullptr || region == nullptr) return 0;
  return veltrin::config::list_time_zone_countries(time_zone_table, find_current_time_zone(), region, list);
}

int list_time_zone_cities(std::vector<std::string>* list, const char* region, const char* country_name) {
  std::lock_guard lock(display_config_mutex);
  if (!load_locked() || list == nullptr || region == nullptr || country_name == nullptr) return 0;
  return veltrin::config::list_time_zone_cities(time_zone_table, find_current_time_zone(), region, country_name, list);
}

bool set_time_zone(const char* region, const char* country_name, const char* description) {
  ConfigSaver saver;
  if (region == nullptr || country_name == nullptr || description == nullptr) return false;
  {
    std::lock_guard lock(display_config_mutex);
    if (!load_locked()) return false;
    const TimeZoneEntry* entry =
        veltrin::config::find_time_zone_entry(time_zone_table, region, country_name, description);
    if (entry == nullptr) return false;
    // A refused zone leaves here, before local time is changed or anything is saved.
    if (!assign_checked_string(&display_config.time_zone, entry->zone.c_str(), kTimeZoneMaxLength)) return false;
  }
  // The lock is released by now because apply_display_time_zone takes the same mutex. Local time
  // changes before the save, so a false result from save() does not mean that the old zone is
  // still in use.
  apply_display_time_zone();
  return saver.save();
}

void apply_display_time_zone() {
  std::string zone;
  {
    std::lock_guard lock(display_config_mutex);
    // Working from a copy keeps the mutex free during the zone change and the logging.
    zone = display_config.time_zone;
  }
  if (!set_local_time_zone(zone)) {
    debug_printf(DLOG_TS "Unknown time zone %s: the system's zone is used\n", get_current_time_us(), zone.c_str());
  }
}

void clear_time_zone_tables() {
  std::lock_guard lock(display_config_mutex);
  tables_state = TablesState::kNotRead;
  time_zone_table.clear();
}

}  // namespace ThreadComm
