// TarGzFile through the "tar" tool: the listing ("tar -tzf" names, "tar
// -tvzf" modes and sizes) is checked and "tar -xzOf" counts the bytes
// before "tar -xzf" runs into the staging folder.
#include "io/tar_gz_file.h"

#include <utility>
#include <vector>

#include "io/archive_tool.h"

namespace veltrin::io {
namespace {

constexpr char kOwner[] = "TarGzFile";

// The field of the size in a line of "tar -tv --numeric-owner".
constexpr std::size_t kSizeField = 2;

bool tar_members(const std::string& archive, std::vector<ListedMember>* members) {
  std::vector<std::string> names;
  std::vector<std::string> modes;
  if (!read_archive_command_lines(kOwner, ArchiveCommand("tar").option("-tzf").path(archive), &names) ||
      !read_archive_command_lines(kOwner, ArchiveCommand("tar").option("--numeric-owner").option("-tvzf").path(archive),
                                  &modes)) {
    return false;
  }
  return listed_members(kOwner, archive, names, modes, kSizeField, nullptr, members);
}

}  // namespace

TarGzFile::TarGzFile(std::string path, UnpackBounds bounds) : path_(std::move(path)), bounds_(bounds) {}

bool TarGzFile::extract(const std::string& target_folder) {
  refusal_.clear();
  std::vector<ListedMember> members;
  if (!tar_members(path_, &members)) return false;
  ArchiveCommand stream("tar");
  stream.option("-xzOf").path(path_);
  return extract_within_bounds(
      {kOwner, path_, target_folder, bounds_, std::move(members), std::move(stream), [&](const std::string& staging) {
         ArchiveCommand command("tar");
         command.option("-xzf")
             .path(path_)
             .option("-C")
             .path(staging)
             .option("--no-same-owner")
             .option("--no-same-permissions");
         return command;
       },
       &refusal_});
}

}  // namespace veltrin::io
