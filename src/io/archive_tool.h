// What the archive readers and writers share: an archive tool's argument
// vector with its text for the log, its run with the failure logged under
// the reader's name, and bounded extraction through a fresh staging folder
// whose tree moves into the target only when it holds nothing but plain
// files and folders.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "io/unpack_bounds.h"

namespace veltrin::io {

// An argument vector together with its text for the log: blanks between
// the arguments, paths in single quotes.
class ArchiveCommand {
 public:
  explicit ArchiveCommand(const char* program) : argv_{program}, text_(program) {}

  ArchiveCommand& option(const char* text);
  ArchiveCommand& path(const std::string& text);

  const std::vector<std::string>& argv() const { return argv_; }
  const std::string& text() const { return text_; }

 private:
  std::vector<std::string> argv_;
  std::string text_;
};

// Runs the command; a non-zero status logs "<owner>: command failed with
// exit code %i: %s" and is false.
bool run_archive_command(const char* owner, const ArchiveCommand& command);
// The same, keeping the command's output split into lines.
bool read_archive_command_lines(const char* owner, const ArchiveCommand& command, std::vector<std::string>* lines);

// Logs "<owner>: refused entry '<entry>' of '<archive>'".
void log_refused_entry(const char* owner, const std::string& archive, const std::string& entry);

// A fresh folder inside the target, removed with its content at the end.
class StagingFolder {
 public:
  explicit StagingFolder(const std::string& target);
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  bool created() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One member as the archive's listing gives it.
struct ListedMember {
  std::string name;
  uint64_t size;
};

// The members of a listing: the names and their long-listing lines, the size
// at field size_field. Refuses (logged) the archive when an entry is not a
// plain file or folder, has an unsafe name or no size. Into members go every
// entry, or those named only_entry when not null.
bool listed_members(const char* owner, const std::string& archive, const std::vector<std::string>& names,
                    const std::vector<std::string>& modes, std::size_t size_field, const char* only_entry,
                    std::vector<ListedMember>* members);

// An archive to unpack into target within bounds.
struct ArchiveExtraction {
  const char* owner;
  std::string archive;
  std::string target;
  UnpackBounds bounds;
  // The members to unpack with their listed sizes.
  std::vector<ListedMember> members;
  // Writes the bytes of those members to its standard output.
  ArchiveCommand stream;
  // Unpacks those members into the staging folder.
  std::function<ArchiveCommand(const std::string& staging)> extract;
  // When not null, receives why the archive was refused for its size or an
  // entry, for the operator; untouched by other failures.
  std::string* refusal = nullptr;
};

// Unpacks within the budget of the target (unpack_bounds.h): refuses a
// listed member or total over it, then streams the members to count their
// real bytes, then unpacks them into a staging folder in the target with no
// file growing past a member's budget, and moves the staged tree into the
// target, replacing files of the same names, when it holds nothing but
// plain files and folders and no more bytes than the budget. The target
// and its parents are made only for that; what was made or staged goes
// again on any failure. A refusal for size logs "<owner>: refused entry
// '<member>' of '<archive>': more than the N bytes an entry may unpack to
// in '<target>' (M bytes free)" or "<owner>: refused '<archive>': more than
// the N bytes it may unpack to in '<target>' (M bytes free)".
bool extract_within_bounds(const ArchiveExtraction& extraction);

}  // namespace veltrin::io
