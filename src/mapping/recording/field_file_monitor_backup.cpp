// The file monitor's backup to and restore from the drive's backup sets.
#include <glib.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <iterator>

#include "config_manager/staged_restore.h"
#include "debuglog/debug_log.h"
#include "fieldmap/directory_copy.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "mapping/recording/field_file_monitor.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/file_name_check.h"

namespace {

constexpr char kBackupSetsFolder[] = "VTTrelix";
constexpr const char* kBackupFolders[] = {"config", "data", "demo", "dadizor", "mapping"};
constexpr const char* kBackupRootFiles[] = {"system_log.txt"};
// Suffixes joined straight to the local root, hence the leading slash. They match sources under
// that root only, so a restore, whose sources lie on the drive, does not leave these files out.
constexpr const char* kBackupExcluded[] = {"/config/pointercal", "/config/99-calibration.conf.new"};
// These files are still copied, but statusText() does not count them when the drive already holds
// a differing copy. A copy missing from the drive is counted like any other file.
constexpr const char* kBackupUnreported[] = {"/data/counters.txt", "/system_log.txt"};
constexpr int kBackupFolderMode = 0777;

// A name from a folder listing that may be joined to its folder: no
// separator, no "..", no control character, no leading ".".
bool is_safe_entry_name(const char* name) { return name[0] != '.' && is_plain_file_name(name); }

bool is_listed(const std::string& path, const std::vector<std::string>& paths) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// The results are compared as whole strings, so they must be spelled as compareTree() builds its
// paths: root "." with "/data/counters.txt" gives "./data/counters.txt" in both places.
std::vector<std::string> under_root(const std::string& root, const char* const* suffixes, std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i) paths.push_back(root + suffixes[i]);
  return paths;
}

// Each limit belongs to the smaller unit: 1024 gives "1024B", 1536 gives "1.5KB" and 1048576 gives
// "1024.0KB".
std::string backup_size_text(uint64_t bytes) {
  char text[32];
  if (bytes <= 1024) {
    std::snprintf(text, sizeof text, "%dB", static_cast<int>(bytes));
  } else if (bytes <= 1048576) {
    std::snprintf(text, sizeof text, "%.1fKB", static_cast<double>(bytes) / 1024.0);
  } else if (bytes <= 1073741824 && (bytes >> 32) == 0) {
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  } else {
    std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0));
  }
  return text;
}

// Rounds to the nearest second, halves upwards: 1499999 gives 1 and 1500000 gives 2.
int64_t whole_seconds(int64_t time_us) { return (time_us + 500000) / kMicrosecondsPerSecond; }

// Access time now, modification time as given.
void set_copied_times(const std::string& path, int64_t modified_time) {
  // compareFile() recognises a finished copy by its modification time. Left with the time of
  // copying, the file would look different at the next check and be copied again.
  struct timeval times[2]{};
  gettimeofday(&times[0], nullptr);
  times[1].tv_sec = static_cast<time_t>(modified_time);
  utimes(path.c_str(), times);
}

const char* folder_error_text(int error_number) {
  // The caller must pass errno before another call can change it. The result is the untranslated
  // text, which the caller translates.
  switch (g_file_error_from_errno(error_number)) {
    case G_FILE_ERROR_NOSPC:
      return "Error:  Destination drive is full.";
    case G_FILE_ERROR_EXIST:
    case G_FILE_ERROR_ACCES:
    case G_FILE_ERROR_ROFS:
    case G_FILE_ERROR_PERM:
      return "Error:  Write permission denied.";
    default:
      return "Error creating destination directory.";
  }
}

// Walks a backup set: files, bytes, newest time and the field folders
// directly in its data folder. Links are not followed.
void walk_backup_set(const std::string& folder, const std::string& data_folder, BackupSetInfo* info) {
  veltrin::io::DirectoryReader reader(folder);
  while (const char* name = reader.next()) {
    if (!is_safe_entry_name(name)) continue;
    const std::string path = folder + "/" + name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      // Only entries whose parent is the data folder itself count: "data/a" adds one field, while
      // "data/a/b" adds none but still has its files summed.
      if (folder == data_folder) ++info->field_folder_count;
      walk_backup_set(path, data_folder, info);
    } else if (S_ISREG(status.st_mode)) {
      ++info->file_count;
      info->total_bytes += status.st_size;
      if (status.st_mtime > info->newest_modified_time) info->newest_modified_time = status.st_mtime;
    }
  }
}

}  // namespace

void FieldFileMonitor::clearTransfer() {
  // Must come before the queues are emptied, as it records that unfinished work was dropped.
  // checkBackup() and startRestore() reset the flag after calling this, because work left from an
  // earlier run does not make the new one incomplete.
  if (!jobs_.empty() || !folders_to_create_.empty()) cut_short_ = true;
  // With a zero time the last check looks very old, so the next checkBackup() compares again
  // instead of reusing a result that is gone.
  last_check_us_ = 0;
  total_bytes_ = 0;
  complete_bytes_ = 0;
  errors_.clear();
  folders_to_create_.clear();
  jobs_.clear();
  unreported_jobs_ = 0;
}

void FieldFileMonitor::setLocalRoot(const std::string& path) {
  if (path == local_root_) return;
  clearTransfer();
  local_root_ = path;
  // Both lists hold paths under the old root; emptied, they are rebuilt by the next
  // isExcludedFromBackup().
  excluded_paths_.clear();
  unreported_paths_.clear();
}

void FieldFileMonitor::setUsbRoot(const std::string& path) {
  if (path == usb_root_) return;
  clearTransfer();
  usb_root_ = path;
}

bool FieldFileMonitor::onDriveSide(const std::string& path) const {
  // The trailing slash keeps a sibling folder whose name merely begins like the drive's from
  // matching. The rest of the path must also be accepted by usb_path(), where an empty result
  // means no.
  const std::string root = std::string(usb_root()) + "/";
  return path.compare(0, root.size(), root) == 0 && !usb_path(path.substr(root.size())).empty();
}

bool FieldFileMonitor::checkBackup(int display_serial, unsigned min_interval_s) {
  const int64_t now = get_current_time_us();
  const int64_t elapsed = now - last_check_us_;
  setUsbRoot(std::string(usb_root()) + "/" + kBackupSetsFolder + "/" + std::to_string(display_serial));
  // An interval of 0 forces a new comparison, and so does an earlier error or a clock set back,
  // which makes elapsed negative. With an interval of 60, a check made 59 s ago is reused and one
  // made 60 s ago is not.
  if (mode_ == kBackup && min_interval_s != 0 && errors_.empty() && elapsed >= 0 &&
      elapsed < static_cast<int64_t>(min_interval_s) * kMicrosecondsPerSecond) {
    return true;
  }
  // Set before the comparison, because compareTree() checks the destination against the drive only
  // in backup mode.
  mode_ = kBackup;
  clearTransfer();
  cut_short_ = false;
  for (const char* folder : kBackupFolders) {
    compareTree(local_root_ + "/" + folder, local_root_, usb_root_);
    // The first error ends the whole check, so the queues then hold only part of the work.
    if (!errors_.empty()) break;
  }
  for (const char* name : kBackupRootFiles) {
    if (!errors_.empty()) break;
    compareFile(local_root_ + "/" + name, usb_root_ + "/" + name);
  }
  // Taken at the end, so the interval counts from the finished comparison and not from its start.
  last_check_us_ = get_current_time_us();
  return errors_.empty();
}

void FieldFileMonitor::compareTree(const std::string& folder, const std::string& source_prefix,
                                   const std::string& destination_prefix) {
  if (folder.empty() || source_prefix.empty() || destination_prefix.empty()) return;
  // Without this, substr() below would throw for a folder shorter than its prefix.
  if (folder.size() < source_prefix.size()) return;
  if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "Checking backup/restore dir: %s\n", get_current_time_us(), folder.c_str());
  }
  struct stat folder_status {};
  // A missing folder, or a link in its place, is no error: that tree simply adds nothing to the
  // run.
  if (lstat(folder.c_str(), &folder_status) != 0 || !S_ISDIR(folder_status.st_mode)) return;
  veltrin::io::DirectoryReader reader(folder);
  if (!reader.isOpen()) return;
  // With folder "./data/a", source prefix "." and destination prefix "<usb>/VTTrelix/12", the
  // result is "<usb>/VTTrelix/12/data/a". A restore starts with folder and prefix equal, so its
  // top folder maps to the staging folder itself.
  const std::string destination = destination_prefix + folder.substr(source_prefix.size());
  if (mode_ == kBackup && !onDriveSide(destination)) {
    errors_.push_back(translate("Destination directory conflict:\n") + destination);
    return;
  }
  // Nothing is created while comparing. A folder is queued before its sub-folders are visited, so
  // parents come first, and empty folders are carried over too.
  if (!g_file_test(destination.c_str(), G_FILE_TEST_IS_DIR)) folders_to_create_.push_back(destination);
  // Errors from nested calls land in the same queue, so one failure deep in the tree unwinds every
  // level.
  while (errors_.empty()) {
    const char* name = reader.next();
    if (name == nullptr) break;
    if (!is_safe_entry_name(name)) continue;
    const std::string path = folder + "/" + name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      compareTree(path, source_prefix, destination_prefix);
    } else if (S_ISREG(status.st_mode)) {
      // Hands over the status just read, which saves compareFile() a second lstat.
      compareFile(path, destination + "/" + name, status);
    }
  }
}

bool FieldFileMonitor::isExcludedFromBackup(const std::string& source) {
  // An empty list means not built yet. Both lists are made together, so unreported_paths_ is ready
  // for use once this has been called.
  if (excluded_paths_.empty()) {
    excluded_paths_ = under_root(local_root_, kBackupExcluded, std::size(kBackupExcluded));
    unreported_paths_ = under_root(local_root_, kBackupUnreported, std::size(kBackupUnreported));
  }
  return is_listed(source, excluded_paths_);
}

void FieldFileMonitor::compareFile(const std::string& source, const std::string& destination) {
  if (isExcludedFromBackup(source)) return;
  struct stat from {};
  if (lstat(source.c_str(), &from) != 0) {
    // A source that does not exist needs no backup; other failures are reported, because the file
    // may be there but unreadable.
    if (errno == ENOENT) return;
    errors_.push_back(translate("Error reading ") + source);
    return;
  }
  compareFile(source, destination, from);
}

void FieldFileMonitor::compareFile(const std::string& source, const std::string& destination, const struct stat& from) {
  // Also needed for files that come straight from compareTree(), and it fills unreported_paths_,
  // which is read further down.
  if (isExcludedFromBackup(source)) return;
  if (!S_ISREG(from.st_mode)) return;
  // Counted before the destination is looked at, so the total covers finished and queued files
  // alike, and the difference from complete_bytes_ is what remains.
  total_bytes_ += from.st_size;
  bool not_reported = false;
  struct stat to {};
  if (lstat(destination.c_str(), &to) == 0) {
    if (!S_ISREG(to.st_mode)) {
      if (opt::d_field_map_transfer) {
        debug_printf(DLOG_TS "Backup/restore destination collision: %s\n", get_current_time_us(), destination.c_str());
      }
      // A folder or link stands where the file should go. The check stops here and does not queue
      // a copy over it.
      errors_.push_back(translate("Destination directory conflict:\n") + destination);
      return;
    }
    // The times may differ by one second either way, since a drive's file system may store them
    // less exactly: for a copy dated 1000, sources dated 999 to 1001 match and 1002 is queued. The
    // contents are not compared.
    if (from.st_size == to.st_size && from.st_mtime >= to.st_mtime - 1 && from.st_mtime <= to.st_mtime + 1) {
      if (opt::d_field_map_transfer) {
        debug_printf(DLOG_TS "Backup/restore complete file: %s\n", get_current_time_us(), source.c_str());
      }
      complete_bytes_ += from.st_size;
      return;
    }
    not_reported = is_listed(source, unreported_paths_);
    if (opt::d_field_map_transfer) {
      debug_printf(DLOG_TS "Backup/restore incomplete file: %s (%" PRId64 " %" PRId64 " != %" PRId64 " %" PRId64
                           ") %s\n",
                   get_current_time_us(), source.c_str(), static_cast<int64_t>(from.st_size),
                   static_cast<int64_t>(from.st_mtime), static_cast<int64_t>(to.st_size),
                   static_cast<int64_t>(to.st_mtime), not_reported ? "(not reported)" : "");
    }
  } else if (errno != ENOENT) {
    if (opt::d_field_map_transfer) {
      debug_printf(DLOG_TS "Backup/restore status error: %s\n", get_current_time_us(), destination.c_str());
    }
    // Without the destination's status it is unknown whether a copy exists, so this ends the check
    // instead of being treated as a missing file.
    errors_.push_back(translate("Error reading ") + destination);
    return;
  } else if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "Backup/restore missing file: %s\n", get_current_time_us(), source.c_str());
  }
  // Size and time are those seen at the comparison; copyStep() later puts this time on the copy
  // and adds this size to the finished bytes.
  jobs_.push_back(
      {source, destination, static_cast<int64_t>(from.st_size), static_cast<int64_t>(from.st_mtime), not_reported});
  if (not_reported) ++unreported_jobs_;
}

bool FieldFileMonitor::createQueuedFolders() {
  while (!folders_to_create_.empty()) {
    const std::string& folder = folders_to_create_.front();
    // Only a backup creates folders on the drive; a restore creates them in the staging folder,
    // which is not on the drive side.
    const bool safe = mode_ != kBackup || onDriveSide(folder);
    if (!safe || g_mkdir_with_parents(folder.c_str(), kBackupFolderMode) != 0) {
      errors_.push_back(translate(safe ? folder_error_text(errno) : "Error creating destination directory."));
      debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), folder.c_str());
      return false;
    }
    // Removed only once it exists, so after a failure the same folder is still first in the queue
    // and the next step tries it again.
    folders_to_create_.pop_front();
  }
  return true;
}

bool FieldFileMonitor::copyStep() {
  // All folders are made before the first file is copied, since a copy needs its destination
  // folder to exist.
  if (!createQueuedFolders()) return false;
  if (jobs_.empty()) return true;
  const TransferJob job = jobs_.front();
  // Whichever side the drive is on must stay inside it.
  const std::string& drive_side = mode_ == kRestore ? job.source : job.destination;
  std::string error;
  bool copied = false;
  if (onDriveSide(drive_side)) {
    // Passing false for update leaves the file index and the change list alone.
    copied = copyFile(job.source, job.destination, &error, false);
  } else {
    error = translate("Error copying file to USB drive.");
  }
  if (copied) {
    set_copied_times(job.destination, job.modified_time);
    complete_bytes_ += job.size;
  } else if (mode_ == kBackup && isActiveFile(job.source) && jobs_.size() > 1) {
    // A file still being written may fail to copy for now, so it moves behind the others: [A, B]
    // becomes [B, A]. If it is the only job left, the failure is reported instead, as retrying
    // would have nothing else to do in between.
    jobs_.push_back(job);
    // Balances the decrement below, which runs for the old entry at the front; the requeued copy
    // keeps its place in the count.
    if (job.not_reported) ++unreported_jobs_;
  } else {
    // The job stays at the front of the queue, so the transfer does not count as complete.
    errors_.push_back(translate("Error copying ") + job.source + "\n" + error);
    return false;
  }
  if (job.not_reported) --unreported_jobs_;
  jobs_.pop_front();
  return true;
}

void FieldFileMonitor::selectRestoreSource(const std::string& set_name) {
  const std::string source = is_safe_entry_name(set_name.c_str())
                                 ? std::string(usb_root()) + "/" + kBackupSetsFolder + "/" + set_name
                                 : std::string();
  // Choosing the same set again keeps its comparison and queue; another set makes both
  // meaningless.
  if (source != restore_source_) clearTransfer();
  restore_source_ = source;
}

void FieldFileMonitor::removeStaging() {
  if (!g_file_test(restore_staging_.c_str(), G_FILE_TEST_IS_DIR)) return;
  std::string error;
  // A result of 0 means the removal failed. The error makes startRestore() stop, so new files are
  // not mixed with leftovers of an earlier restore.
  if (remove_directory_tree(restore_staging_, &error) == 0) {
    errors_.push_back(translate("Error removing temporary files:\n") + error);
  }
}

bool FieldFileMonitor::startRestore(bool config_only) {
  mode_ = kRestore;
  clearTransfer();
  cut_short_ = false;
  // Must follow clearTransfer(), which empties the error list and would otherwise hide a failed
  // removal.
  removeStaging();
  if (errors_.empty() && restore_source_.empty()) {
    errors_.push_back(translate("Data restore failed."));
  }
  if (errors_.empty()) {
    const std::string suffix = config_only ? "/config" : "";
    const std::string source = restore_source_ + suffix;
    if (onDriveSide(source)) {
      // Only queues the work; copyStep() does the copying. With config_only, "<set>/config" maps
      // to "./restore/config", so the staging folder has the same layout as a full restore.
      compareTree(source, source, restore_staging_ + suffix);
    } else {
      errors_.push_back(translate("Data restore failed."));
    }
  }
  last_check_us_ = get_current_time_us();
  return errors_.empty();
}

bool FieldFileMonitor::sealRestore() {
  std::string problem;
  // Call this only after the queue has been copied in full, since the queue is not looked at here.
  // The damage check comes first, so a staged restore found damaged is not sealed.
  if (staged_config_damaged(restore_staging_, &problem)) {
    debug_printf(DLOG_TS "Restore: the set's configuration is damaged: %s\n", get_current_time_us(), problem.c_str());
  } else if (seal_staged_restore(restore_staging_)) {
    return true;
  }
  errors_.push_back(translate("Data restore failed."));
  return false;
}

void FieldFileMonitor::discardRestore() {
  // In other modes the queue belongs to a backup and must not be dropped.
  if (mode_ != kRestore) return;
  removeStaging();
  clearTransfer();
}

std::string FieldFileMonitor::statusText(int transfer_state, int64_t* check_time_s) const {
  if (check_time_s != nullptr) *check_time_s = whole_seconds(last_check_us_);
  // With three queued jobs, one of them unreported, the text speaks of two files.
  const int queued = static_cast<int>(jobs_.size()) - unreported_jobs_;
  const int n = queued < 0 ? 0 : queued;
  char head[32];
  std::snprintf(head, sizeof head, "%d %s (", n, n == 1 ? "file" : "files");
  const int64_t remaining = total_bytes_ - complete_bytes_;
  std::string text = std::string(head) + backup_size_text(static_cast<uint64_t>(remaining < 0 ? 0 : remaining)) +
                     " of " + backup_size_text(static_cast<uint64_t>(total_bytes_));
  // An error takes precedence over every state and is shown even when no transfer is selected;
  // only the first one is given.
  if (!errors_.empty()) {
    const char* lead = mode_ == kBackup ? "Backup error.\n" : mode_ == kRestore ? "Restore error.\n" : nullptr;
    return (lead != nullptr ? std::string(translate(lead)) : std::string()) + errors_.front();
  }
  if (mode_ == kNoTransfer) return {};
  switch (transfer_state) {
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
      // Completes the text begun above, for example "2 files (1.5KB of 3.0KB) remaining".
      return text + translate(") remaining");
    default:
      break;
  }
  if (mode_ == kRestore) return translate(n == 0 ? "Restore is complete." : "Restore is incomplete.");
  if (n == 0) return translate("Backup is up to date. No action is required at this time.");
  // The translated tail carries "%s" for the verb.
  std::string tail = translate(") %s not backed up");
  const std::size_t verb = tail.find("%s");
  // The verb is put in by replacement, not by printf, so a translation without "%s" is simply left
  // as it is. One file gives "1 file (2.0KB of 8.0KB) is not backed up" in the English text.
  if (verb != std::string::npos) tail.replace(verb, 2, n == 1 ? "is" : "are");
  return translate("Backup is out of date date. Backup All is recommended.\n") + text + tail;
}

std::vector<BackupSetInfo> FieldFileMonitor::listBackupSets() {
  // Leaving backup mode also makes the next checkBackup() compare afresh, whatever its interval.
  mode_ = kNoTransfer;
  std::vector<BackupSetInfo> sets;
  const std::string root = std::string(usb_root()) + "/" + kBackupSetsFolder;
  if (!onDriveSide(root)) return sets;
  veltrin::io::DirectoryReader reader(root);
  while (const char* name = reader.next()) {
    if (!is_safe_entry_name(name)) continue;
    const std::string path = root + "/" + name;
    struct stat status {};
    // Loose files and links beside the sets are not listed; a set is a real folder.
    if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
    BackupSetInfo info;
    info.name = name;
    walk_backup_set(path, path + "/data", &info);
    sets.push_back(info);
  }
  return sets;
}
