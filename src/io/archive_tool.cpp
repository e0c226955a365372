// Running archive tools and moving what they extracted into place.
#include "io/archive_tool.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "debuglog/debug_log.h"
#include "io/file_utils.h"
#include "io/zip_listing.h"
#include "platform/clock.h"
#include "util/command_output.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

constexpr char kStagingPattern[] = "/.unzip-XXXXXX";

void log_failure(const char* owner, const ArchiveCommand& command, int status) {
  debug_printf(DLOG_TS "%s: command failed with exit code %i: %s\n", get_current_time_us(), owner, status,
               command.text().c_str());
}

}  // namespace

ArchiveCommand& ArchiveCommand::option(const char* text) {
  argv_.emplace_back(text);
  text_ += ' ';
  text_ += text;
  return *this;
}

ArchiveCommand& ArchiveCommand::path(const std::string& text) {
  argv_.push_back(text);
  text_ += " '" + text + "'";
  return *this;
}

bool run_archive_command(const char* owner, const ArchiveCommand& command) {
  const int status = run_command(command.argv());
  if (status == 0) return true;
  log_failure(owner, command, status);
  return false;
}

bool read_archive_command_lines(const char* owner, const ArchiveCommand& command, std::vector<std::string>* lines) {
  std::string output;
  const int status = read_command_output(command.argv(), output);
  if (status != 0) {
    log_failure(owner, command, status);
    return false;
  }
  *lines = output_lines(output);
  return true;
}

void log_refused_entry(const char* owner, const std::string& archive, const std::string& entry) {
  debug_printf(DLOG_TS "%s: refused entry '%s' of '%s'\n", get_current_time_us(), owner, entry.c_str(),
               archive.c_str());
}

StagingFolder::StagingFolder(const std::string& target) {
  std::string pattern = target + kStagingPattern;
  if (mkdtemp(pattern.data()) != nullptr) path_ = std::move(pattern);
}

StagingFolder::~StagingFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

bool move_staged_tree(const char* owner, const std::string& archive, const std::string& staging,
                      const std::string& target) {
  std::error_code error;
  std::vector<fs::path> entries;
  for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    if (error) break;
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
      log_refused_entry(owner, archive, fs::relative(it->path(), staging, error).string());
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
      debug_printf(DLOG_TS "%s: cannot move %s into place: %s\n", get_current_time_us(), owner,
                   destination.string().c_str(), error.message().c_str());
      return false;
    }
  }
  return true;
}

bool extract_through_staging(const char* owner, const std::string& archive, const std::string& target,
                             const std::function<bool(const std::string& staging)>& extract) {
  if (!FileUtils::makeDirectories(target)) {
    debug_printf(DLOG_TS "%s: cannot create folder %s\n", get_current_time_us(), owner, target.c_str());
    return false;
  }
  const StagingFolder staging(target);
  if (!staging.created()) {
    debug_printf(DLOG_TS "%s: cannot create a staging folder in %s\n", get_current_time_us(), owner, target.c_str());
    return false;
  }
  return extract(staging.path()) && move_staged_tree(owner, archive, staging.path(), target);
}

}  // namespace veltrin::io
