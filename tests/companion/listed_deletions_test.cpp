// The companion's deletions: inside the monitored folders only, reported
// back in the same form.
#include "companion/listed_deletions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "filetransfer.pb.h"
#include "support/temp_dir.h"

namespace {

namespace ft = veltrin::filetransfer::protobuf;
using veltrin::companion::delete_listed_files;
using veltrin::companion::MonitoredFolders;

// Sets up a small tree in a temporary working directory, hands delete_listed_files one request
// mixing allowed and refused entries, and compares both the report and what is left on disk. Only
// data/f1 is monitored, so everything else has to survive. The helper below uses lstat, so a
// symbolic link counts as present whatever its target.
bool exists(const std::string& path) {
  struct stat status{};
  return lstat(path.c_str(), &status) == 0;
}

TEST(ListedDeletionsTest, OnlyFilesInsideTheFoldersAreDeletedAndReported) {
  TempDir folder;
  ScopedWorkingDir working(folder.path());
  mkdir("data", 0755);
  mkdir("data/f1", 0755);
  mkdir("other", 0755);
  for (const char* file : {"data/f1/a.dat", "data/f1/b.dat", "other/keep.txt", "data/keep.dat"}) {
    write_file_text(file, "x");
  }
  ASSERT_EQ(symlink("../other", "data/f1/out"), 0);
  mkdir("data/f1/dir", 0755);

  ft::FileTransferList request;
  ft::FileTransferFolder* inside = request.add_deleted();
  inside->set_path("data/f1");
  // Only a.dat and gone.dat are reported: gone.dat was never created, so a file already absent
  // still counts as deleted. The names with a slash, the parent name and the directory are left
  // out.
  for (const char* name : {"a.dat", "../keep.dat", "sub/a", "..", "dir", "gone.dat"}) inside->add_file()->set_name(name);
  ft::FileTransferFolder* again = request.add_deleted();
  again->set_path("./data/f1");
  again->add_file()->set_name("b.dat");
  // The third path starts with data/f1 yet resolves to other, so comparing prefixes would not keep
  // it out.
  const std::string outside_paths[] = {"other", "data/f1/out", "data/f1/../../other", folder.path() + "/other"};
  for (const std::string& path : outside_paths) {
    ft::FileTransferFolder* outside = request.add_deleted();
    outside->set_path(path);
    outside->add_file()->set_name("keep.txt");
  }
  request.add_list()->set_path("data/f1");
  request.mutable_list(0)->add_file()->set_name("b.dat");

  const ft::FileTransferList report = delete_listed_files(request, MonitoredFolders({"data/f1"}));
  // The second folder comes back as ./data/f1, spelled as the request had it.
  EXPECT_EQ(report.DebugString(),
            "deleted {\n  path: \"data/f1\"\n  file {\n    name: \"a.dat\"\n  }\n  file {\n    name: \"gone.dat\"\n  }\n}\n"
            "deleted {\n  path: \"./data/f1\"\n  file {\n    name: \"b.dat\"\n  }\n}\n");
  EXPECT_FALSE(exists("data/f1/a.dat"));
  EXPECT_FALSE(exists("data/f1/b.dat"));
  EXPECT_TRUE(exists("data/keep.dat"));
  EXPECT_TRUE(exists("other/keep.txt"));
  EXPECT_TRUE(exists("data/f1/out"));
  EXPECT_TRUE(exists("data/f1/dir"));
}

}  // namespace
