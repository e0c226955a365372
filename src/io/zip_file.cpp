// ZipFile through the "zip" and "unzip" tools; a tool that cannot be
// started or ends with a non-zero status is a failure, logged with the
// command as text.
#include "io/zip_file.h"

#include <utility>
#include <vector>

#include "io/archive_tool.h"

namespace veltrin::io {
namespace {

constexpr char kOwner[] = "ZipFile";
constexpr char kManifestEntry[] = "MANIFEST.MF";

// The field of the size in a line of "unzip -Z -s".
constexpr std::size_t kSizeField = 3;

// Lists the entries with their types and sizes (see listed_members).
bool zip_members(const std::string& archive, const char* only_entry, std::vector<ListedMember>* members) {
  std::vector<std::string> names;
  std::vector<std::string> modes;
  if (!read_archive_command_lines(kOwner, ArchiveCommand("unzip").option("-Z1").path(archive), &names)) return false;
  if (!read_archive_command_lines(
          kOwner, ArchiveCommand("unzip").option("-Z").option("--h").option("--t").option("-s").path(archive),
          &modes)) {
    return false;
  }
  return listed_members(kOwner, archive, names, modes, kSizeField, only_entry, members);
}

}  // namespace

ZipFile::ZipFile(std::string path, int32_t flags, UnpackBounds bounds)
    : flags_(flags), path_(std::move(path)), bounds_(bounds) {}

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
  refusal_.clear();
  std::vector<ListedMember> members;
  if (!zip_members(path_, only_entry, &members)) return false;
  if (only_entry != nullptr && members.empty()) return false;

  ArchiveCommand stream("unzip");
  stream.option("-p").path(path_);
  if (only_entry != nullptr) stream.option(only_entry);
  return extract_within_bounds(
      {kOwner, path_, target_folder, bounds_, std::move(members), std::move(stream), [&](const std::string& staging) {
         ArchiveCommand command("unzip");
         command.option("-o").path(path_);
         if (only_entry != nullptr) command.option(only_entry);
         command.option("-d").path(staging);
         return command;
       },
       &refusal_});
}

}  // namespace veltrin::io
