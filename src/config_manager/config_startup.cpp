// The start-up choice of a configuration set.
//
//   working set: its manifest matches (or it has none) and it loads -> in force
//   the backups, newest day first, each complete one tried in turn  -> restored
//   the factory combinations                                         -> factory values
//
// The files of a working set that is not used are moved to
// ./config/damaged/<date>_<time>/ (see load_startup_set).
//
// Taking a backup or factory values in place of a working set that was there
// is a failure for the logs, the system events and the operator's popup, and
// no backup follows it.
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "config/storage/staged_file.h"
#include "config_manager/backlight.h"
#include "config_manager/config_alerts.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_set_journal.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/string_printf.h"

namespace ThreadComm {
namespace {

constexpr int kDamagedFolderMode = 0777;
constexpr int kMaxDamagedFoldersPerSecond = 100;

const char* const kWorkingSetFiles[] = {kWorkingTextPath, kWorkingPlanterPath, kWorkingCffPath, kWorkingManifestPath};

struct StartupLoad {
  bool loaded = false;
  // Something other than the working set is in force although there was one.
  bool fell_back = false;
};

bool working_set_present() {
  for (const char* path : kWorkingSetFiles) {
    if (g_file_test(path, G_FILE_TEST_EXISTS)) return true;
  }
  return false;
}

// A new folder under kDamagedFolder named after the local date and time;
// empty when none could be made.
std::string make_damaged_folder() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  local_time(now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local);
  if (g_mkdir_with_parents(kDamagedFolder, kDamagedFolderMode) != 0) return {};
  std::string folder = std::string(kDamagedFolder) + "/" + stamp;
  for (int n = 2; n <= kMaxDamagedFoldersPerSecond; ++n) {
    if (g_mkdir(folder.c_str(), kDamagedFolderMode) == 0) return folder;
    if (errno != EEXIST) break;
    string_printf(&folder, "%s/%s-%d", kDamagedFolder, stamp, n);
  }
  return {};
}

// Moves the working set's files aside; returns where, or why they stay.
std::string keep_working_set_aside() {
  const std::string folder = make_damaged_folder();
  if (folder.empty()) return "the damaged files could not be moved aside";
  for (const char* path : kWorkingSetFiles) {
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    if (g_file_test(path, G_FILE_TEST_EXISTS) && std::rename(path, (folder + "/" + name).c_str()) != 0) {
      return "the damaged files could not all be moved to " + folder;
    }
  }
  sync_folder(kConfigFolder);
  return "the damaged files are kept in " + folder;
}

SetLoad load_set(const char* text, const char* planter, const char* cff, int primary, std::string* message,
                 int with_client_farm_field) {
  ConfigLoadSpec load_request;
  load_request.text_path = text;
  load_request.planter_path = planter;
  load_request.client_farm_field_path = cff;
  load_request.primary = primary;
  load_request.full = 1;
  load_request.with_client_farm_field = with_client_farm_field;
  load_request.own_files = true;
  return load_and_save_config_set(load_request, message, 0);
}

// The days whose backup set is complete, newest first.
std::vector<CalendarDate> complete_backups() {
  std::vector<CalendarDate> days;
  for (const CalendarDate& day : backup_days_newest_first()) {
    std::string problem;
    if (backup_complete(day, &problem)) {
      days.push_back(day);
    } else {
      debug_printf(DLOG_TS "WARNING: Backup %s passed over: %s\n", get_current_time_us(),
                   backup_path(day, kBackupTextSuffix).c_str(), problem.c_str());
    }
  }
  return days;
}

// Loads the newest complete backup that loads; its day in *source.
SetLoad load_newest_backup(const std::vector<CalendarDate>& days, std::string* message, int with_client_farm_field,
                           std::string* source) {
  SetLoad set;
  for (const CalendarDate& day : days) {
    set = load_set(backup_path(day, kBackupTextSuffix).c_str(), backup_path(day, kBackupPlanterSuffix).c_str(),
                   backup_path(day, kBackupCffSuffix).c_str(), 0, message, with_client_farm_field);
    if (set.loaded) {
      string_printf(source, "the backup of %04d-%02d-%02d", day.year, day.month, day.day);
      break;
    }
  }
  return set;
}

// The combination's text followed by those of its data files that exist.
std::string describe_combination(const char* text, const char* planter, const char* cff) {
  std::string description = text;
  const char* joint = " with ";
  for (const char* path : {planter, cff}) {
    if (!g_file_test(path, G_FILE_TEST_EXISTS)) continue;
    description = description + joint + path;
    joint = " and ";
  }
  return description;
}

// Loads the first factory combination that loads; its files in *source.
SetLoad load_factory_combinations(int try_working_set, std::string* message, int with_client_farm_field,
                                  std::string* source) {
  struct Set {
    const char* text;
    const char* planter;
    const char* cff;
    bool needs_working_set;
  };
  const Set factory_sets[] = {
      {kFactoryTextPath, kWorkingPlanterPath, kWorkingCffPath, true},
      {kFactoryTextPath, kFactoryPlanterPath, kWorkingCffPath, true},
      {kFactoryTextPath, kFactoryPlanterPath, kFactoryCffPath, false},
  };
  SetLoad set;
  for (const Set& factory : factory_sets) {
    if (factory.needs_working_set && try_working_set != 1) continue;
    *source = describe_combination(factory.text, factory.planter, factory.cff);
    set = load_set(factory.text, factory.planter, factory.cff, 0, message, with_client_farm_field);
    if (set.loaded) break;
  }
  return set;
}

// What the operator is told of a start-up that did not run the working set.
struct FallbackPopup {
  const char* heading;
  const char* sentence;
};

constexpr FallbackPopup kBackupLoaded{"Configuration restored.",
                                      "The configuration could not be read; the last backup was loaded."};
constexpr FallbackPopup kFactoryLoaded{"Configuration restored.",
                                       "The configuration could not be read; the factory settings were loaded."};
constexpr FallbackPopup kNothingLoaded{"Configuration error.",
                                       "The configuration could not be read, nor a backup or the factory settings."};

const FallbackPopup& fallback_popup(bool loaded, bool from_backup) {
  if (!loaded) return kNothingLoaded;
  return from_backup ? kBackupLoaded : kFactoryLoaded;
}

// The working set when it is whole and loads, else a backup, else the
// factory combinations. A working set found damaged by its manifest is
// moved aside before anything else loads, so no combination reads its data
// files; one that merely did not load is moved aside only to make room for
// a backup, and otherwise lends its data files to the combinations.
StartupLoad load_startup_set(int try_working_set, int try_factory_sets, std::string* message,
                             int with_client_farm_field) {
  const uint64_t sound_applied = sound_records_posted();
  const uint64_t backlight_applied = backlight_applications();
  SetLoad set;
  std::string problem;
  std::string source;
  const bool working_present = try_working_set == 1 && working_set_present();
  bool from_backup = false;
  if (try_working_set == 1) {
    if (check_manifest(kWorkingManifestPath, &problem) == ManifestCheck::kDamaged) {
      problem += "; " + keep_working_set_aside();
    } else {
      set = load_set(kWorkingTextPath, kWorkingPlanterPath, kWorkingCffPath, 1, message, with_client_farm_field);
      if (!set.loaded) problem = std::string(kWorkingTextPath) + " did not load";
    }
    const std::vector<CalendarDate> backups = set.loaded ? std::vector<CalendarDate>() : complete_backups();
    if (!backups.empty()) {
      if (working_set_present()) problem += "; " + keep_working_set_aside();
      set = load_newest_backup(backups, message, with_client_farm_field, &source);
      from_backup = set.loaded;
    }
  }
  if (!set.loaded && try_factory_sets == 1) {
    set = load_factory_combinations(try_working_set, message, with_client_farm_field, &source);
  }

  StartupLoad startup;
  startup.loaded = set.loaded;
  startup.fell_back = try_working_set == 1 && !problem.empty() && (working_present || from_backup);
  if (startup.fell_back) {
    if (!working_present) problem = "the working set is missing";
    const FallbackPopup& told = fallback_popup(set.loaded, from_backup);
    alert_config_failure(told.heading, told.sentence,
                         set.loaded ? "Configuration restored from " + source + ": " + problem
                                    : "No configuration could be loaded: " + problem);
  }
  if (set.loaded && !set.saved) {
    report_config_failure("The configuration loaded at start-up was not saved: " + set.save_message);
  }
  announce_selected_field();
  // A load applies the sound and backlight settings when its text holds
  // them; whatever the loads did, each is applied once.
  if (sound_records_posted() == sound_applied) sound_config_apply(sound_config_get(), false);
  if (backlight_applications() == backlight_applied) apply_backlight(nullptr);
  return startup;
}

}  // namespace

bool load_startup_config(int try_working_set, int try_factory_sets, std::string* message, int with_client_farm_field) {
  return load_startup_set(try_working_set, try_factory_sets, message, with_client_farm_field).loaded;
}

void load_configuration_at_startup() {
  for (const char* folder : {kConfigFolder, kBackupFolder}) recover_journal(folder);
  prepare_config_stores();
  const StartupLoad startup = load_startup_set(1, 1, nullptr, 1);
  // Every load that read a text sent the peripheral table; the start of
  // data processing sends it also when nothing loaded.
  if (!startup.loaded) srm_periph_send();
  for (const char* folder : {kConfigFolder, kBackupFolder}) remove_temporaries(folder);
  if (!startup.loaded) {
    // Today's backup may hold the last good set: never replace it with a configuration that was not loaded.
    debug_printf(DLOG_TS "WARNING: No configuration loaded; backups left as they are\n", get_current_time_us());
    return;
  }
  if (startup.fell_back) {
    debug_printf(DLOG_TS "WARNING: Configuration restored; backups left as they are\n", get_current_time_us());
    return;
  }
  if (backup_config_files() == 0) {
    debug_printf(DLOG_TS "WARNING: Failed to back up configuration\n", get_current_time_us());
  }
}

}  // namespace ThreadComm
