// ZipFile through the "zip" and "unzip" tools; a tool that cannot be
// started or ends with a non-zero status is a failure, logged with the
// command as text.
#include "io/zip_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "debuglog/debug_log.h"
#include "io/file_utils.h"
#include "io/zip_listing.h"
#include "platform/clock.h"
#include "util/command_output.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

constexpr char kManifestEntry[] = "MANIFEST.MF";
constexpr char kStagingPattern[] = "/.unzip-XXXXXX";

// An argument vector together with its text for the log: blanks between
// the arguments, paths in single quotes.
class Command {
 public:
  explicit Command(const char* program) : argv_{program}, text_(program) {}

  Command& option(const char* text) {
    argv_.emplace_back(text);
    text_ += ' ';
    text_ += text;
    return *this;
  }
  Command& path(const std::string& text) {
    argv_.push_back(text);
    text_ += " '" + text + "'";
    return *this;
  }

  const std::vector<std::string>& argv() const { return argv_; }
  const std::string& text() const { return text_; }

 private:
  std::vector<std::string> argv_;
  std::string text_;
};

void log_failure(const Command& command, int status) {
  debug_printf(DLOG_TS "ZipFile: command failed with exit code %i: %s\n", get_current_time_us(), status,
               command.text().c_str());
}

bool run_logged(const Command& command) {
  const int status = run_command(command.argv());
  if (status == 0) return true;
  log_failure(command, status);
  return false;
}

// The tool's output split into lines; false (logged) when it failed.
bool read_lines_logged(const Command& command, std::vector<std::string>* lines) {
  std::string output;
  const int status = read_command_output(command.argv(), output);
  if (status != 0) {
    log_failure(command, status);
    return false;
  }
  *lines = output_lines(output);
  return true;
}

void log_refused(const std::string& archive, const std::string& entry) {
  debug_printf(DLOG_TS "ZipFile: refused entry '%s' of '%s'\n", get_current_time_us(), entry.c_str(),
               archive.c_str());
}

// Lists the entries with their types and refuses the archive when one is
// not a plain file or folder or has an unsafe name.
bool entries_are_safe(const std::string& archive, std::vector<std::string>* names) {
  std::vector<std::string> modes;
  if (!read_lines_logged(Command("unzip").option("-Z1").path(archive), names)) return false;
  if (!read_lines_logged(Command("unzip").option("-Z").option("--h").option("--t").option("-s").path(archive),
                         &modes)) {
    return false;
  }
  std::string refused;
  if (listing_is_safe(*names, modes, &refused)) return true;
  log_refused(archive, refused);
  return false;
}

// A fresh folder inside the target, removed with its content at the end.
class StagingFolder {
 public:
  explicit StagingFolder(const std::string& target) {
    std::string pattern = target + kStagingPattern;
    if (mkdtemp(pattern.data()) != nullptr) path_ = std::move(pattern);
  }
  ~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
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
bool move_staged_tree(const std::string& archive, const std::string& staging, const std::string& target) {
  std::error_code error;
  std::vector<fs::path> entries;
  for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    if (error) break;
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
      log_refused(archive, fs::relative(it->path(), staging, error).string());
      return false;
    }
    entries.push_back(it->path());
  }
  if (error) return false;
  for (const fs::path& entry : entries) {
    const fs::path destination = fs::path(target) / entry.lexically_relative(staging);
    if (fs::is_directory(fs::symlink_status(entry, error))) {
      fs::create_directories(destination, error);
    } else {
      fs::rename(entry, destination, error);
    }
    if (error) {
      debug_printf(DLOG_TS "ZipFile: cannot move %s into place: %s\n", get_current_time_us(),
                   destination.string().c_str(), error.message().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

ZipFile::ZipFile(std::string path, int32_t flags) : flags_(flags), path_(std::move(path)) {}

bool ZipFile::add(const std::string& file_path) {
  Command command("zip");
  command.option("-g");
  if ((flags_ & ZIP_JUNK_PATHS) != 0) command.option("-j");
  command.path(path_).path(file_path);
  return run_logged(command);
}

bool ZipFile::unzip(const std::string& target_folder) { return extract(target_folder, nullptr); }

bool ZipFile::unzip_manifest(const std::string& target_folder) { return extract(target_folder, kManifestEntry); }

bool ZipFile::extract(const std::string& target_folder, const char* only_entry) {
  std::vector<std::string> names;
  if (!entries_are_safe(path_, &names)) return false;
  if (only_entry != nullptr && std::find(names.begin(), names.end(), only_entry) == names.end()) return false;

  if (!FileUtils::makeDirectories(target_folder)) {
    debug_printf(DLOG_TS "ZipFile: cannot create folder %s\n", get_current_time_us(), target_folder.c_str());
    return false;
  }
  const StagingFolder staging(target_folder);
  if (!staging.created()) {
    debug_printf(DLOG_TS "ZipFile: cannot create a staging folder in %s\n", get_current_time_us(),
                 target_folder.c_str());
    return false;
  }
  Command command("unzip");
  command.option("-o").path(path_);
  if (only_entry != nullptr) command.option(only_entry);
  command.option("-d").path(staging.path());
  return run_logged(command) && move_staged_tree(path_, staging.path(), target_folder);
}

}  // namespace veltrin::io
