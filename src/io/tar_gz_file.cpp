// TarGzFile through the "tar" tool: the listing ("tar -tzf" names, "tar
// -tvzf" modes) is checked before "tar -xzf" runs into the staging folder.
#include "io/tar_gz_file.h"

#include <utility>
#include <vector>

#include "io/archive_tool.h"
#include "io/zip_listing.h"

namespace veltrin::io {
namespace {

constexpr char kOwner[] = "TarGzFile";

bool entries_are_safe(const std::string& archive) {
  std::vector<std::string> names;
  std::vector<std::string> modes;
  if (!read_archive_command_lines(kOwner, ArchiveCommand("tar").option("-tzf").path(archive), &names) ||
      !read_archive_command_lines(kOwner, ArchiveCommand("tar").option("-tvzf").path(archive), &modes)) {
    return false;
  }
  std::string refused;
  if (listing_is_safe(names, modes, &refused)) return true;
  log_refused_entry(kOwner, archive, refused);
  return false;
}

}  // namespace

TarGzFile::TarGzFile(std::string path) : path_(std::move(path)) {}

bool TarGzFile::extract(const std::string& target_folder) {
  if (!entries_are_safe(path_)) return false;
  return extract_through_staging(kOwner, path_, target_folder, [&](const std::string& staging) {
    ArchiveCommand command("tar");
    command.option("-xzf")
        .path(path_)
        .option("-C")
        .path(staging)
        .option("--no-same-owner")
        .option("--no-same-permissions");
    return run_archive_command(kOwner, command);
  });
}

}  // namespace veltrin::io
