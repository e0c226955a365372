/*
 * Turns the transfer state into the texts of a backup screen: a status line, a detail sentence and
 * the cells of one backup set's row. The current time is passed in, while times are written in the
 * local zone and fixed sentences in the current language. The order of the tests matters, since
 * the first that matches decides the text.
 */
#include "gui/data_management/transfer/backup_status_texts.h"

#include <cstdio>
#include <ctime>

#include "i18n/language.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "platform/local_time.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// Compared with a strict less-than, so an age of 86,400 s, exactly 24 hours, still counts as
// recent and 86,401 s does not.
constexpr uint64_t kBackupCheckRecentS = 86401;

// "%I:%M %p" or, with date, "%m/%d/%Y" in local time.
std::string local_time_text(int64_t seconds, bool date) {
  const time_t when = static_cast<time_t>(seconds);
  struct tm local {};
  char text[32] = "";
  // A time that cannot be converted gives an empty string.
  if (!local_time(when, &local)) return text;
  if (date) {
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
  } else {
    std::strftime(text, sizeof text, "%I:%M %p", &local);
  }
  return text;
}

}  // namespace

bool backup_or_restore_running(int32_t state) {
  // The restore states are tested as a range, which holds only while their numbers stay together
  // between the two named ends.
  return state == TRANSFER_BACKUP || state == TRANSFER_BACKING_UP ||
         (state >= TRANSFER_RESTORE_CONFIG && state <= TRANSFER_RESTORING_ALL);
}

std::string backup_status_line(const FieldMapTransferState& state, int64_t now_s) {
  // A zero check time is tested first, so the plain "Status" shows even while a backup runs.
  if (state.backupCheckTime == 0) return translate("Status");
  if (state.state == TRANSFER_BACKUP || state.state == TRANSFER_BACKING_UP) return translate("Backup in Progress");
  // Backups were caught above, so only the restore states are left to match here.
  if (backup_or_restore_running(state.state)) return translate("Restore in Progress");
  // Unsigned, so a check time later than now_s becomes a huge age: a difference of -5 turns into
  // about 1.8e19 and falls through to the last text.
  if (static_cast<uint64_t>(now_s - state.backupCheckTime) < kBackupCheckRecentS) {
    const std::string at = local_time_text(state.backupCheckTime, false);
    return format_message_with_string(TextSpec{0, "Status - last checked at %s", nullptr}, at.c_str());
  }
  return translate("Status - last checked more than 24 hours ago");
}

std::string backup_status_detail(const FieldMapTransferState& state) {
  const int32_t code = state.state;
  if (code >= TRANSFER_UPDATE_LIST && code <= TRANSFER_UPLOADING) return translate("Data Export In Progress...");
  if (code == TRANSFER_DELETE || code == TRANSFER_DELETING) return translate("Data Deletion In Progress...");
  if (code == TRANSFER_BACKUP_CHECK) return translate("Checking backup status...");
  if (backup_or_restore_running(code)) return state.backup_status;
  return state.backupCheckTime != 0 ? state.backup_status : translate("Idle");
}

std::array<std::string, 4> backup_set_row(const BackupSetInfo& set) {
  char fields[16];
  std::snprintf(fields, sizeof fields, "%d", set.field_folder_count);
  char size[32];
  // KB of 1000 bytes, rounded to a whole number: 1,234,567 bytes gives "1235".
  std::snprintf(size, sizeof size, "%.0f", static_cast<double>(set.total_bytes) / 1000.0);
  const std::string modified =
      set.newest_modified_time < 1 ? std::string("n/a") : local_time_text(set.newest_modified_time, true);
  return {set.name, fields, modified, size};
}

}  // namespace Gui
