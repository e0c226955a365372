/*
 * Puts a prepared set of restored files over the live ones. seal_staged_restore marks a staging
 * folder as complete, and apply_staged_restore later accepts only a sealed folder whose
 * configuration manifest is not found damaged. An accepted restore is moved file by file, so one
 * failed file is skipped while the rest still go in; each live folder then loses the manifests
 * that no longer fit. The staging folder is removed after a refusal as well as after a restore.
 */
#include "config_manager/staged_restore.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "config_manager/config_alerts.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_set_journal.h"
#include "debuglog/debug_log.h"
#include "fieldmap/directory_copy.h"
#include "io/directory_reader.h"
#include "platform/clock.h"
#include "util/file_name_check.h"
#include "util/file_utils.h"

namespace {

constexpr char kConfigFolderName[] = "config";
// Only these folders and the root file below are taken; anything else in the staging folder is
// deleted with it.
constexpr const char* kStagedRestoreFolders[] = {kConfigFolderName, "data", "demo", "dadizor", "mapping"};
constexpr char kStagedRestoreRootFile[] = "system_log.txt";
constexpr int kStagedRestoreFolderMode = 0777;

bool is_staged_regular_file(const std::string& path) {
  // lstat does not follow links, so a symbolic link does not count as a regular file.
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Moves one staged file over the live one: renamed, or copied through a
// part file when the rename cannot be made.
bool put_staged_file(const std::string& staged, const std::string& live) {
  // A rename replaces the live file in one step, but it cannot cross file systems; the copy below
  // covers that case.
  if (rename(staged.c_str(), live.c_str()) == 0) return true;
  // The part file lies beside the live file, so the second rename stays on one file system and the
  // live file remains whole until the copy is complete.
  const std::string part = live + ".tmp";
  unlink(part.c_str());
  if (copy_file_bytes(staged, part, false, -1).status == FileCopyStatus::kCopied &&
      rename(part.c_str(), live.c_str()) == 0) {
    return true;
  }
  unlink(part.c_str());
  debug_printf(DLOG_TS "Restore: could not put %s in place (%d)\n", get_current_time_us(), live.c_str(), errno);
  return false;
}

bool is_manifest_name(const std::string& name) {
  return name == ThreadComm::kManifestName || name.ends_with(ThreadComm::kBackupManifestSuffix);
}

// A live manifest the restore did not replace that lists a file it did
// replace (or cannot be read) would judge the restored files by the set
// they replaced: it is removed, so they are judged by themselves, as a set
// from before manifests is.
void drop_stale_manifests(const std::string& live, const std::set<std::string>& placed) {
  // With nothing replaced, the live manifests still describe their files.
  if (placed.empty()) return;
  // Names are collected first and removed after the loop, so the folder does not change while it
  // is being read.
  std::vector<std::string> stale;
  veltrin::io::DirectoryReader reader(live);
  while (const char* name = reader.next()) {
    // A manifest that came with the restore is kept, since it belongs to the restored files.
    if (!is_manifest_name(name) || placed.contains(name)) continue;
    std::vector<ThreadComm::SetFileEntry> entries;
    bool judges_placed = !ThreadComm::read_manifest(live + "/" + name, &entries);
    // If the restore placed a.txt and b.txt, a live manifest listing b.txt and c.txt is removed,
    // while one listing only c.txt stays.
    for (const ThreadComm::SetFileEntry& entry : entries) judges_placed = judges_placed || placed.contains(entry.name);
    if (judges_placed) stale.emplace_back(name);
  }
  for (const std::string& name : stale) {
    const std::string path = live + "/" + name;
    if (unlink(path.c_str()) == 0) {
      debug_printf(DLOG_TS "Restore: %s removed: the restore replaced its files without it\n", get_current_time_us(),
                   path.c_str());
    }
  }
}

int put_staged_tree(const std::string& staged, const std::string& live) {
  struct stat status {};
  // A restore need not hold every folder; a missing one counts as 0 files.
  if (lstat(staged.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return 0;
  struct stat live_status {};
  // A missing live folder is created below, but a file or a symbolic link in its place stops this
  // folder, because lstat looks at the link itself.
  if (lstat(live.c_str(), &live_status) == 0 && !S_ISDIR(live_status.st_mode)) {
    debug_printf(DLOG_TS "Restore: %s is not a folder\n", get_current_time_us(), live.c_str());
    return 0;
  }
  if (g_mkdir_with_parents(live.c_str(), kStagedRestoreFolderMode) != 0) return 0;
  int placed = 0;
  std::set<std::string> placed_here;
  veltrin::io::DirectoryReader reader(staged);
  while (const char* name = reader.next()) {
    if (!is_plain_file_name(name)) continue;
    const std::string from = staged + "/" + name;
    const std::string to = live + "/" + name;
    struct stat entry {};
    if (lstat(from.c_str(), &entry) != 0) continue;
    if (S_ISDIR(entry.st_mode)) {
      // Each subfolder drops its own stale manifests during the recursion, so its files are added
      // to the count but not to placed_here.
      placed += put_staged_tree(from, to);
    } else if (S_ISREG(entry.st_mode) && put_staged_file(from, to)) {
      placed_here.insert(name);
    }
  }
  // Runs after the loop, when every file placed in this folder is known; earlier, a manifest still
  // to be placed could be taken for a stale one.
  drop_stale_manifests(live, placed_here);
  return placed + static_cast<int>(placed_here.size());
}

void report_refused_restore(const std::string& staging, const std::string& problem) {
  ThreadComm::alert_config_failure(
      "Data restore failed.", "The restore staged in " + staging + " was refused, nothing was put in place: " + problem);
}

}  // namespace

// Call this after the last staged file is written: the seal is what tells a complete staging from
// an interrupted one. The file is empty, as only its presence as a regular file is checked.
bool seal_staged_restore(const std::string& staging) {
  const std::string seal = staging + "/" + kStagedRestoreSeal;
  std::FILE* file = std::fopen(seal.c_str(), "wb");
  if (file == nullptr) return false;
  return std::fclose(file) == 0;
}

bool staged_config_damaged(const std::string& staging, std::string* problem) {
  const std::string manifest = staging + "/" + kConfigFolderName + "/" + ThreadComm::kManifestName;
  // Only a damaged result refuses the restore; every other result of the check lets it go on.
  return ThreadComm::check_manifest(manifest, problem) == ThreadComm::ManifestCheck::kDamaged;
}

int apply_staged_restore(const std::string& staging, const std::string& live_root) {
  struct stat status {};
  // No staging is the ordinary case and returns without a log line.
  if (lstat(staging.c_str(), &status) != 0) return 0;
  int placed = 0;
  bool accepted = S_ISDIR(status.st_mode) && is_staged_regular_file(staging + "/" + kStagedRestoreSeal);
  std::string problem;
  // Something other than a folder leaves problem empty, so it is removed below without an alert.
  if (S_ISDIR(status.st_mode) && !accepted) {
    problem = "it was cut short";
  } else if (accepted && staged_config_damaged(staging, &problem)) {
    accepted = false;
  }
  if (!problem.empty()) report_refused_restore(staging, problem);
  if (accepted) {
    for (const char* folder : kStagedRestoreFolders) {
      placed += put_staged_tree(staging + "/" + folder, live_root + "/" + folder);
    }
    const std::string log = staging + "/" + kStagedRestoreRootFile;
    if (is_staged_regular_file(log) && put_staged_file(log, live_root + "/" + kStagedRestoreRootFile)) ++placed;
  }
  std::string error;
  // Removing it after a refusal too keeps the next call from judging the same staging again. The
  // two calls report failure differently: remove_directory_tree by 0, unlink by a nonzero value.
  if (S_ISDIR(status.st_mode) ? remove_directory_tree(staging, &error) == 0 : unlink(staging.c_str()) != 0) {
    debug_printf(DLOG_TS "Restore: could not remove %s %s\n", get_current_time_us(), staging.c_str(), error.c_str());
  }
  debug_printf(DLOG_TS "Restore: %d files put in place\n", get_current_time_us(), placed);
  return placed;
}
