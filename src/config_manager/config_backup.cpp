// Daily backups and exports, both written by the configuration writer.
#include "config_manager/config_backup.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <tuple>

#include "config_manager/config_paths.h"
#include "config_manager/config_set_journal.h"
#include "config_manager/config_writer.h"
#include "config_manager/usb_names.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/string_printf.h"

namespace ThreadComm {
namespace {

constexpr int kFolderMode = 0777;

bool ensure_backup_folder() {
  if (g_file_test(kBackupFolder, G_FILE_TEST_IS_DIR)) return true;
  if (g_file_test(kBackupFolder, G_FILE_TEST_EXISTS)) g_remove(kBackupFolder);
  return g_mkdir_with_parents(kBackupFolder, kFolderMode) == 0;
}

const char* export_success_text(int mode) {
  switch (mode) {
    case CONFIG_WRITE_PLANTING:
      return "Successfully exported the planting configuration to ";
    case CONFIG_WRITE_SYSTEM:
      return "Successfully exported the system configuration to ";
    default:
      return "Successfully exported the configuration to ";
  }
}

}  // namespace

CalendarDate local_date_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  local_time(now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string backup_path(const CalendarDate& date, const char* suffix) {
  std::string name;
  string_printf(&name, "%04d-%02d-%02d%s", date.year, date.month, date.day, suffix);
  return std::string(kBackupFolder) + "/" + name;
}

int backup_config_files(const CalendarDate& date) {
  if (!ensure_backup_folder()) {
    debug_printf(DLOG_TS "Error creating configuration backup directory (%s).\n", get_current_time_us(), kBackupFolder);
    return 0;
  }
  ConfigWriteRequest request;
  request.text_path = backup_path(date, kBackupTextSuffix);
  request.planter_path = backup_path(date, kBackupPlanterSuffix);
  request.cff_path = backup_path(date, kBackupCffSuffix);
  request.manifest_path = backup_path(date, kBackupManifestSuffix);
  debug_printf(DLOG_TS "Backing up configuration to %s, %s, %s\n", get_current_time_us(), request.text_path.c_str(),
               request.planter_path.c_str(), request.cff_path.c_str());
  return write_config_set(request, nullptr);
}

int backup_config_files() { return backup_config_files(local_date_today()); }

std::vector<CalendarDate> backup_days_newest_first() {
  std::vector<CalendarDate> days;
  std::error_code error;
  for (std::filesystem::directory_iterator it(kBackupFolder, error), end; !error && it != end; it.increment(error)) {
    CalendarDate day;
    char rest = 0;
    const std::string name = it->path().filename().string();
    // "YYYY-MM-DD.config" and nothing else.
    if (name.size() == 10 + sizeof kBackupTextSuffix - 1 && name.ends_with(kBackupTextSuffix) &&
        std::sscanf(name.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day, &rest) == 4 && rest == '.' &&
        backup_path(day, kBackupTextSuffix) == std::string(kBackupFolder) + "/" + name) {
      days.push_back(day);
    }
  }
  std::sort(days.begin(), days.end(), [](const CalendarDate& a, const CalendarDate& b) {
    return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
  });
  return days;
}

bool backup_complete(const CalendarDate& date, std::string* problem) {
  switch (check_manifest(backup_path(date, kBackupManifestSuffix), problem)) {
    case ManifestCheck::kMatches:
      return true;
    case ManifestCheck::kDamaged:
      return false;
    case ManifestCheck::kNoManifest:
      break;
  }
  for (const char* suffix : {kBackupTextSuffix, kBackupPlanterSuffix, kBackupCffSuffix}) {
    const std::string path = backup_path(date, suffix);
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) continue;
    *problem = path + " is missing";
    return false;
  }
  return true;
}

int export_config_files(int mode, const std::string& folder_name, const std::string& text_name,
                        const std::string& planter_name, const std::string& cff_name, std::string* message) {
  if (mount_usb(message) != 1) return 0;
  const std::string folder = std::string(usb_root()) + "/" + folder_name;
  int result = 0;
  const std::string* refused = first_name_leaving_usb(folder_name, {&text_name, &planter_name, &cff_name});
  if (refused != nullptr) {
    refuse_usb_name(*refused, message);
  } else if (g_mkdir_with_parents(folder.c_str(), kFolderMode) != 0) {
    if (message != nullptr) *message = translate("Error creating export directory.");
    debug_printf(DLOG_TS "Error creating export directory (%s).\n", get_current_time_us(), folder.c_str());
  } else {
    const std::string text = folder + "/" + text_name;
    const std::string planter = planter_name.empty() ? std::string() : folder + "/" + planter_name;
    const std::string cff = cff_name.empty() ? std::string() : folder + "/" + cff_name;
    ConfigWriteRequest request;
    request.mode = mode;
    request.text_path = text;
    request.planter_path = planter;
    request.cff_path = cff;
    // A save at work delays the export instead of failing it without a word.
    request.wait_for_lock = true;
    result = write_config_set(request, message);
    if (result != 1 && message != nullptr && message->empty()) {
      *message = translate("Error saving the updated configuration data.");
    }
    if (result == 1 && message != nullptr) *message = translate(export_success_text(mode)) + text_name;
  }
  unmount_usb();
  return result;
}

}  // namespace ThreadComm
