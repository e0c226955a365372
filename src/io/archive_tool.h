// What the archive readers and writers share: an archive tool's argument
// vector with its text for the log, its run with the failure logged under
// the reader's name, and extraction through a fresh staging folder whose
// tree moves into the target only when it holds nothing but plain files and
// folders.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Moves the staged tree into the target, replacing files of the same names.
// Refuses, before moving anything, a tree holding anything but plain files
// and folders.
bool move_staged_tree(const char* owner, const std::string& archive, const std::string& staging,
                      const std::string& target);

// Makes the target with its parents and a staging folder in it (each
// failure logged), has extract unpack the archive into the staging folder,
// then moves the staged tree into the target.
bool extract_through_staging(const char* owner, const std::string& archive, const std::string& target,
                             const std::function<bool(const std::string& staging)>& extract);

}  // namespace veltrin::io
