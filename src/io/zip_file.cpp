// ZipFile through the "zip" and "unzip" tools; a tool that cannot be
// started or ends with a non-zero status is a failure, logged with the
// command as text.
#include "io/zip_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "io/archive_tool.h"
#include "io/zip_listing.h"

namespace veltrin::io {
namespace {

constexpr char kOwner[] = "ZipFile";
constexpr char kManifestEntry[] = "MANIFEST.MF";

// Lists the entries with their types and refuses the archive when one is
// not a plain file or folder or has an unsafe name.
bool entries_are_safe(const std::string& archive, std::vector<std::string>* names) {
  std::vector<std::string> modes;
  if (!read_archive_command_lines(kOwner, ArchiveCommand("unzip").option("-Z1").path(archive), names)) return false;
  if (!read_archive_command_lines(
          kOwner, ArchiveCommand("unzip").option("-Z").option("--h").option("--t").option("-s").path(archive),
          &modes)) {
    return false;
  }
  std::string refused;
  if (listing_is_safe(*names, modes, &refused)) return true;
  log_refused_entry(kOwner, archive, refused);
  return false;
}

}  // namespace

ZipFile::ZipFile(std::string path, int32_t flags) : flags_(flags), path_(std::move(path)) {}

bool ZipFile::add(const std::string& file_path) {
  ArchiveCommand command("zip");
  command.option("-g");
  if ((flags_ & ZIP_JUNK_PATHS) != 0) command.option("-j");
  command.path(path_).path(file_path);
  return run_archive_command(kOwner, command);
}

bool ZipFile::unzip(const std::string& target_folder) { return extract(target_folder, nullptr); }

bool ZipFile::unzip_manifest(const std::string& target_folder) { return extract(target_folder, kManifestEntry); }

bool ZipFile::extract(const std::string& target_folder, const char* only_entry) {
  std::vector<std::string> names;
  if (!entries_are_safe(path_, &names)) return false;
  if (only_entry != nullptr && std::find(names.begin(), names.end(), only_entry) == names.end()) return false;

  return extract_through_staging(kOwner, path_, target_folder, [&](const std::string& staging) {
    ArchiveCommand command("unzip");
    command.option("-o").path(path_);
    if (only_entry != nullptr) command.option(only_entry);
    command.option("-d").path(staging);
    return run_archive_command(kOwner, command);
  });
}

}  // namespace veltrin::io
