// Running archive tools and moving what they extracted into place.
#include "io/archive_tool.h"

#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

bool listed_members(const char* owner, const std::string& archive, const std::vector<std::string>& names,
                    const std::vector<std::string>& modes, std::size_t size_field, const char* only_entry,
                    std::vector<ListedMember>* members) {
  std::string refused;
  if (!listing_is_safe(names, modes, &refused)) {
    log_refused_entry(owner, archive, refused);
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::optional<uint64_t> size = listed_size(modes[i], size_field);
    if (!size) {
      log_refused_entry(owner, archive, names[i]);
      return false;
    }
    if (only_entry == nullptr || names[i] == only_entry) members->push_back({names[i], *size});
  }
  return true;
}

StagingFolder::StagingFolder(const std::string& target) {
  std::string pattern = target + kStagingPattern;
  if (mkdtemp(pattern.data()) != nullptr) path_ = std::move(pattern);
}

StagingFolder::~StagingFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

namespace {

constexpr uint64_t kBytesPerMegabyte = 1024 * 1024;

void tell_refusal(const ArchiveExtraction& extraction, std::string reason) {
  if (extraction.refusal != nullptr) *extraction.refusal = std::move(reason);
}

std::string megabytes(uint64_t bytes) { return std::to_string((bytes + kBytesPerMegabyte - 1) / kBytesPerMegabyte); }

void log_refused_member(const ArchiveExtraction& extraction, const std::string& member, const UnpackBudget& budget) {
  tell_refusal(extraction, "its entry " + member + " would unpack to more than the " + megabytes(budget.member_bytes) +
                               " MB an entry may take");
  debug_printf(DLOG_TS "%s: refused entry '%s' of '%s': more than the %" PRIu64
                       " bytes an entry may unpack to in '%s' (%" PRIu64 " bytes free)\n",
               get_current_time_us(), extraction.owner, member.c_str(), extraction.archive.c_str(), budget.member_bytes,
               extraction.target.c_str(), budget.free_bytes);
}

void log_refused_total(const ArchiveExtraction& extraction, const UnpackBudget& budget) {
  tell_refusal(extraction,
               "it would unpack to more than the " + megabytes(budget.total_bytes) + " MB the display may give it");
  debug_printf(DLOG_TS "%s: refused '%s': more than the %" PRIu64 " bytes it may unpack to in '%s' (%" PRIu64
                       " bytes free)\n",
               get_current_time_us(), extraction.owner, extraction.archive.c_str(), budget.total_bytes,
               extraction.target.c_str(), budget.free_bytes);
}

// Whether the listed sizes keep within the budget; a refusal is logged.
bool listed_sizes_fit(const ArchiveExtraction& extraction, const UnpackBudget& budget) {
  uint64_t total = 0;
  for (const ListedMember& member : extraction.members) {
    if (member.size > budget.member_bytes) {
      log_refused_member(extraction, member.name, budget);
      return false;
    }
    if (member.size > budget.total_bytes - total) {
      log_refused_total(extraction, budget);
      return false;
    }
    total += member.size;
  }
  return true;
}

// Whether the members' real bytes keep within the total budget, counted
// without writing them anywhere.
bool streamed_bytes_fit(const ArchiveExtraction& extraction, const UnpackBudget& budget) {
  const CommandOutputCount count = count_command_output(extraction.stream.argv(), budget.total_bytes);
  if (count.bytes > budget.total_bytes) {
    log_refused_total(extraction, budget);
    return false;
  }
  if (count.status != 0) {
    log_failure(extraction.owner, extraction.stream, count.status);
    return false;
  }
  return true;
}

// The staged entries, folders before what they hold; false, logged, when
// one is not a plain file or folder or the files hold more than the budget.
bool staged_tree(const ArchiveExtraction& extraction, const std::string& staging, const UnpackBudget& budget,
                 std::vector<fs::path>* entries) {
  std::error_code error;
  uint64_t total = 0;
  for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    if (error) break;
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
      const std::string entry = fs::relative(it->path(), staging, error).string();
      tell_refusal(extraction, "its entry " + entry + " is not a plain file or folder");
      log_refused_entry(extraction.owner, extraction.archive, entry);
      return false;
    }
    if (fs::is_regular_file(status)) total += it->file_size(error);
    if (error) break;
    if (total > budget.total_bytes) {
      log_refused_total(extraction, budget);
      return false;
    }
    entries->push_back(it->path());
  }
  return !error;
}

// After a failed extraction: the staged file that reached the member
// budget, which ended the tool; empty when none did.
std::string staged_file_at_limit(const std::string& staging, const UnpackBudget& budget) {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(staging, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (fs::is_regular_file(it->symlink_status(error)) && it->file_size(error) >= budget.member_bytes && !error) {
      return it->path().lexically_relative(staging).string();
    }
  }
  return {};
}

bool extract_into_staging(const ArchiveExtraction& extraction, const std::string& staging, const UnpackBudget& budget) {
  const ArchiveCommand command = extraction.extract(staging);
  const int status = run_command_with_file_limit(command.argv(), budget.member_bytes);
  if (status == 0) return true;
  const std::string oversized = status < 0 ? staged_file_at_limit(staging, budget) : std::string();
  if (oversized.empty()) {
    log_failure(extraction.owner, command, status);
  } else {
    log_refused_member(extraction, oversized, budget);
  }
  return false;
}

// Removes what an unfinished move placed in the target, newest first.
void remove_placed(const std::vector<fs::path>& placed) {
  std::error_code ignored;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) fs::remove(*it, ignored);
}

// Moves the staged tree into the target, replacing files of the same names;
// on a failure, what it moved or made there goes again.
bool move_staged_tree(const ArchiveExtraction& extraction, const std::string& staging, const UnpackBudget& budget) {
  std::vector<fs::path> entries;
  if (!staged_tree(extraction, staging, budget, &entries)) return false;
  std::vector<fs::path> placed;
  std::error_code error;
  for (const fs::path& entry : entries) {
    const fs::path destination = fs::path(extraction.target) / entry.lexically_relative(staging);
    if (!fs::is_directory(fs::symlink_status(entry, error))) {
      fs::rename(entry, destination, error);
      if (!error) placed.push_back(destination);
    } else if (fs::create_directory(destination, error)) {
      placed.push_back(destination);
    }
    if (error) {
      debug_printf(DLOG_TS "%s: cannot move %s into place: %s\n", get_current_time_us(), extraction.owner,
                   destination.string().c_str(), error.message().c_str());
      remove_placed(placed);
      return false;
    }
  }
  return true;
}

bool unpack_into_target(const ArchiveExtraction& extraction, const UnpackBudget& budget) {
  if (!FileUtils::makeDirectories(extraction.target)) {
    debug_printf(DLOG_TS "%s: cannot create folder %s\n", get_current_time_us(), extraction.owner,
                 extraction.target.c_str());
    return false;
  }
  const StagingFolder staging(extraction.target);
  if (!staging.created()) {
    debug_printf(DLOG_TS "%s: cannot create a staging folder in %s\n", get_current_time_us(), extraction.owner,
                 extraction.target.c_str());
    return false;
  }
  return extract_into_staging(extraction, staging.path(), budget) &&
         move_staged_tree(extraction, staging.path(), budget);
}

}  // namespace

bool extract_within_bounds(const ArchiveExtraction& extraction) {
  const UnpackBudget budget = unpack_budget(extraction.bounds, extraction.target);
  if (!listed_sizes_fit(extraction, budget) || !streamed_bytes_fit(extraction, budget)) return false;
  const std::string made = first_missing_folder(extraction.target);
  if (unpack_into_target(extraction, budget)) return true;
  std::error_code ignored;
  if (!made.empty()) fs::remove_all(made, ignored);
  return false;
}

}  // namespace veltrin::io
