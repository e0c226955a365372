// The journal of a set write, its recovery at start-up, and the manifest check.
#include "config_manager/config_set_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/crc32.h"
#include "util/string_printf.h"

namespace ThreadComm {
namespace {

// Settles a set write that was cut short, and checks a set at rest. recover_journal reads the
// journal, compares every file it names with the recorded size and CRC, then either renames the
// remaining temporaries or deletes them. Both paths remove the journal after dealing with the
// temporaries, so a recovery that is itself cut short can be run again. check_manifest makes the
// same comparison through difference() but changes nothing on disk.
constexpr std::size_t kReadChunk = 64 * 1024;

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool exists(const std::string& path) {
  // lstat does not follow links, so a dangling symbolic link counts as present. A path that cannot
  // be examined counts as absent.
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// The whole file when it is a regular file of at most max_bytes.
bool read_small_file(const std::string& path, std::size_t max_bytes, std::string* bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  // The check uses the open descriptor, so it describes the very file that is read. The size limit
  // comes before the resize and so bounds the memory used.
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<uint64_t>(status.st_size) <= max_bytes;
  if (ok) {
    bytes->resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (ok && done < bytes->size()) {
      const ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
      if (got < 0 && errno == EINTR) continue;
      // End of file before the announced size means that the file shrank; failing here keeps the
      // zero-filled tail of the buffer from being parsed.
      ok = got > 0;
      if (ok) done += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  return ok;
}

bool read_record(SetRecordKind kind, const std::string& path, std::vector<SetFileEntry>* entries) {
  std::string bytes;
  // Emptied here because parse_set_record, which also empties it, does not run when the file
  // cannot be read.
  entries->clear();
  return read_small_file(path, kMaxSetRecordBytes, &bytes) && parse_set_record(kind, bytes, entries);
}

// "" when the file has the digest, else what differs.
std::string difference(const std::string& path, const FileDigest& expected) {
  std::string problem;
  FileDigest found;
  if (!exists(path)) {
    string_printf(&problem, "%s is missing", path.c_str());
  } else if (!digest_file(path, &found)) {
    string_printf(&problem, "%s cannot be read", path.c_str());
  } else if (found.size != expected.size) {
    string_printf(&problem, "%s has %llu bytes instead of %llu", path.c_str(),
                  static_cast<unsigned long long>(found.size), static_cast<unsigned long long>(expected.size));
  } else if (found.crc != expected.crc) {
    string_printf(&problem, "%s has other bytes than were written", path.c_str());
  }
  return problem;
}

// A journal entry is in place when its temporary, or failing that the file
// it replaces, holds what the journal recorded.
bool entry_ready(const std::string& folder, const SetFileEntry& entry) {
  const std::string temporary = in_folder(folder, entry.temporary);
  // An existing temporary decides alone, even when the target already matches, because
  // roll_forward would rename it over that target.
  if (exists(temporary)) return difference(temporary, entry.digest).empty();
  return difference(in_folder(folder, entry.name), entry.digest).empty();
}

JournalRecovery roll_forward(const std::string& folder, const std::vector<SetFileEntry>& entries) {
  for (const SetFileEntry& entry : entries) {
    const std::string temporary = in_folder(folder, entry.temporary);
    const std::string target = in_folder(folder, entry.name);
    // A missing temporary was renamed by an earlier run, as entry_ready has found its target
    // matching. Entries are taken in journal order, and the first failed rename returns with the
    // journal still on disk.
    if (!exists(temporary) || std::rename(temporary.c_str(), target.c_str()) == 0) continue;
    debug_printf(DLOG_TS "ERROR: Could not finish the configuration write: renaming %s to %s failed\n",
                 get_current_time_us(), temporary.c_str(), target.c_str());
    return JournalRecovery::kUnfinished;
  }
  // The renames must reach the disk before the journal goes; otherwise a power cut could keep the
  // removal and lose a rename, with no record left to redo it.
  sync_folder(folder);
  std::remove(journal_path(folder).c_str());
  debug_printf(DLOG_TS "CONFIG: Finished an interrupted configuration write in %s\n", get_current_time_us(),
               folder.c_str());
  return JournalRecovery::kFinished;
}

JournalRecovery discard_journal(const std::string& folder, const std::vector<SetFileEntry>& entries) {
  // For a journal that could not be parsed, entries is empty and only the journal itself is
  // removed here.
  for (const SetFileEntry& entry : entries) std::remove(in_folder(folder, entry.temporary).c_str());
  std::remove(journal_path(folder).c_str());
  debug_printf(DLOG_TS "WARNING: Discarded an unfinished configuration write in %s; the previous set stays\n",
               get_current_time_us(), folder.c_str());
  return JournalRecovery::kDiscarded;
}

}  // namespace

bool digest_file(const std::string& path, FileDigest* digest) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const auto chunk = std::make_unique_for_overwrite<char[]>(kReadChunk);
  // Collected in a local, so *digest keeps its old value when a read fails midway.
  FileDigest read;
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, chunk.get(), kReadChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    // The CRC carries over from chunk to chunk, so the result does not depend on how the reads are
    // split: 150000 bytes may arrive as 65536, 65536 and 18928.
    read.crc = crc32_continue(read.crc, std::string_view(chunk.get(), static_cast<std::size_t>(got)));
    read.size += static_cast<uint64_t>(got);
  }
  ::close(fd);
  if (ok) *digest = read;
  return ok;
}

std::string journal_path(const std::string& folder) { return in_folder(folder, kJournalName); }

JournalRecovery recover_journal(const std::string& folder) {
  const std::string path = journal_path(folder);
  if (!exists(path)) return JournalRecovery::kNone;
  std::vector<SetFileEntry> entries;
  bool whole = read_record(SetRecordKind::kJournal, path, &entries);
  // Once one entry fails, the && stops further files from being read. An unreadable journal has no
  // entries, but whole is already false, so it is discarded.
  for (const SetFileEntry& entry : entries) whole = whole && entry_ready(folder, entry);
  return whole ? roll_forward(folder, entries) : discard_journal(folder, entries);
}

bool read_manifest(const std::string& manifest_path, std::vector<SetFileEntry>* entries) {
  return read_record(SetRecordKind::kManifest, manifest_path, entries);
}

ManifestCheck check_manifest(const std::string& manifest_path, std::string* problem) {
  if (!exists(manifest_path)) return ManifestCheck::kNoManifest;
  std::vector<SetFileEntry> entries;
  if (!read_manifest(manifest_path, &entries)) {
    string_printf(problem, "%s is damaged", manifest_path.c_str());
    return ManifestCheck::kDamaged;
  }
  const std::string folder = folder_of(manifest_path);
  for (const SetFileEntry& entry : entries) {
    *problem = difference(in_folder(folder, entry.name), entry.digest);
    // Stops at the first file that differs. When every file matches, *problem ends up empty, which
    // load_startup_set relies on to tell a good set from a damaged one.
    if (!problem->empty()) return ManifestCheck::kDamaged;
  }
  return ManifestCheck::kMatches;
}

void remove_temporaries(const std::string& folder) {
  std::error_code error;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Separate from error, so one file that cannot be removed does not end the walk.
    std::error_code not_removed;
    if (it->path().filename().string().starts_with(kTemporaryPrefix)) std::filesystem::remove(it->path(), not_removed);
  }
}

}  // namespace ThreadComm
