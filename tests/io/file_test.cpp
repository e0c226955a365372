// Tests of File: path parts, relative paths, folder creation, listing
// through filters, renaming and removal that never follows links.
#include "io/file.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

// Exercises path objects that work on text alone for names, parents and relative paths, and touch
// the file system only for tests, creation, listing, renaming and removal. Listing passes each
// entry through an optional filter and then to an action, whose result says whether to go on.
// Failures show up as return values, not exceptions. The removal tests plant links to places
// outside the tree and check that those places survive.
TEST(FileTest, NameAndParentOfPaths) {
  struct Case {
    const char* path;
    const char* name;
    const char* parent;
  };
  // The name is what follows the last slash, so "a/b/" has an empty one. An empty parent becomes
  // "/", which also holds for a relative path without a slash such as "plain".
  const Case cases[] = {
      {"a/b/c.txt", "c.txt", "a/b"}, {"plain", "plain", "/"},   {"/top", "top", "/"},
      {"a/b/", "", "a/b"},           {"", "", "/"},             {"./x", "x", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const File file(c.path);
    EXPECT_EQ(file.name(), c.name);
    EXPECT_EQ(file.parentPath(), c.parent);
    EXPECT_EQ(file.parent().path(), c.parent);
  }
  EXPECT_EQ(File("a/b", "c").path(), "a/b/c");
  EXPECT_EQ(File(File("a"), "c").path(), "a/c");
}

TEST(FileTest, RelativePaths) {
  struct Case {
    const char* path;
    const char* base;
    const char* relative;
  };
  // Shared leading parts drop out, each base part left over gives "/..", and the rest of the path
  // follows. From "a/x" to "a/b/c", a is shared, x gives "/..", and "/b/c" is added. Parts are
  // compared whole, so "ab/c" and "a/c" share nothing and need two steps up. A result that is not
  // empty starts with a slash.
  const Case cases[] = {
      {"a/b/c", "a/x", "/../b/c"},   {"a/b", "a/b", ""},       {"a/b/c", "a", "/b/c"},
      {"a", "a/b/c", "/../.."},      {"/a/b", "/a/c", "/../b"}, {"a/b/", "a/b", ""},
      {"ab/c", "a/c", "/../../ab/c"}, {"x", "", "/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " from " + c.base);
    EXPECT_EQ(File(c.path).relativeTo(File(c.base)), c.relative);
  }
}

TEST(FileTest, MakeDirectoriesCreatesMissingParentsOnly) {
  TempDir dir;
  const File deep(dir.file("a/b/c"));
  EXPECT_TRUE(deep.makeDirectories());
  EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
  // False means that nothing was created, not that the folder is lacking;
  // FileUtils::makeDirectories returns true in the same case.
  EXPECT_FALSE(deep.makeDirectories());  // nothing to do
  EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
  EXPECT_FALSE(File(dir.file("a")).makeDirectory());
  write_file_text(dir.file("file"), "x");
  EXPECT_FALSE(File(dir.file("file/sub")).makeDirectories());
}

TEST(FileTest, TestsSizeAndTime) {
  TempDir dir;
  write_file_text(dir.file("five"), "12345");
  // The relative target is resolved from the link's own folder, so it reaches the file beside it.
  ASSERT_EQ(symlink("five", dir.file("link").c_str()), 0);
  const File file(dir.file("five"));
  const File link(dir.file("link"));
  const File folder(dir.path());
  const File missing(dir.file("missing"));
  EXPECT_TRUE(file.exists() && file.isFile() && !file.isDirectory() && !file.isSymlink());
  // isFile() looks through the link while isSymlink() looks at it, so both hold at once.
  EXPECT_TRUE(link.isSymlink() && link.isFile());
  EXPECT_TRUE(folder.isDirectory() && !folder.isFile());
  EXPECT_FALSE(missing.exists() || missing.isFile() || missing.isDirectory());
  // g_file_test succeeds when one of several flags holds, so a regular file passes although it is
  // no folder.
  EXPECT_TRUE(file.test(static_cast<GFileTest>(G_FILE_TEST_IS_DIR | G_FILE_TEST_IS_REGULAR)));
  EXPECT_EQ(file.size(), 5);
  EXPECT_EQ(missing.size(), 0);
  EXPECT_EQ(missing.modificationTimeUs(), 0);
  EXPECT_GT(file.modificationTimeUs(), 0);
  // Microseconds derived from whole seconds, so two changes within one second cannot be told
  // apart.
  EXPECT_EQ(file.modificationTimeUs() % 1000000, 0);
}

TEST(FileTest, RenameTakesTheNewPathEvenWhenItFails) {
  TempDir dir;
  write_file_text(dir.file("old"), "data");
  File file(dir.file("old"));
  EXPECT_TRUE(file.rename(dir.file("new")));
  EXPECT_EQ(file.path(), dir.file("new"));
  EXPECT_EQ(read_file_text(dir.file("new")), "data");

  File missing(dir.file("missing"));
  // The object has given up its old path although nothing moved, so a caller that wants to retry
  // must keep that path itself.
  EXPECT_FALSE(missing.rename(dir.file("elsewhere")));
  EXPECT_EQ(missing.path(), dir.file("elsewhere"));
}

// Captures GLib debug messages without a domain while alive.
class GlibDebugCapture {
 public:
  // GLib stores this object's address as user data, so the object must stay where it is while the
  // handler is registered.
  GlibDebugCapture() { id_ = g_log_set_handler(nullptr, G_LOG_LEVEL_DEBUG, &GlibDebugCapture::handle, this); }
  // Without this, a later debug message would be appended to a destroyed object.
  ~GlibDebugCapture() { g_log_remove_handler(nullptr, id_); }
  std::vector<std::string> messages;

 private:
  // Static because GLib takes a plain function pointer; the object comes back through the last
  // parameter.
  static void handle(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<GlibDebugCapture*>(self)->messages.emplace_back(message);
  }
  guint id_ = 0;
};

class FileWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file_text(dir_.file("a.txt"), "a");
    write_file_text(dir_.file("b.log"), "bb");
    write_file_text(dir_.file("ab.txt"), "");
    fs::create_directory(dir_.file("sub"));
    write_file_text(dir_.file("sub/deep.txt"), "deep");  // not listed: one level only
  }

  // Collects the names a filter lets through, sorted because folder order is not fixed. The action
  // returns true so that the walk reaches the end.
  std::vector<std::string> names(const File::Filter& filter) const {
    std::vector<std::string> found;
    File(dir_.path()).walk(
        [&found](File&& entry) {
          found.push_back(entry.name());
          return true;
        },
        filter);
    std::sort(found.begin(), found.end());
    return found;
  }

  TempDir dir_;
};

TEST_F(FileWalkTest, FiltersChooseTheEntries) {
  using Names = std::vector<std::string>;
  const File::Filter is_file = File::filter_file();
  // The prefix is matched against the entry's whole path, not its name, hence the folder in front.
  const File::Filter starts_a = File::filter_path_prefix(dir_.file("a"));
  EXPECT_EQ(names(nullptr), (Names{"a.txt", "ab.txt", "b.log", "sub"}));
  EXPECT_EQ(names(File::filter_exists()), (Names{"a.txt", "ab.txt", "b.log", "sub"}));
  EXPECT_EQ(names(is_file), (Names{"a.txt", "ab.txt", "b.log"}));
  EXPECT_EQ(names(starts_a), (Names{"a.txt", "ab.txt"}));
  // A prefix longer than the path "ab.txt" must simply not match.
  EXPECT_EQ(names(File::filter_path_prefix(dir_.file("ab.txt-longer"))), Names{});
  EXPECT_EQ(names(File::filter_not(is_file)), (Names{"sub"}));
  EXPECT_EQ(names(File::filter_and({is_file, File::filter_not(starts_a)})), (Names{"b.log"}));
  // No conditions at all lets everything through, the same as a null filter.
  EXPECT_EQ(names(File::filter_and({})), (Names{"a.txt", "ab.txt", "b.log", "sub"}));
  EXPECT_EQ(File(dir_.path()).count(is_file), 3);
  EXPECT_EQ(File(dir_.path()).count(nullptr), 4);
}

TEST_F(FileWalkTest, TheActionStopsTheWalk) {
  int calls = 0;
  File(dir_.path()).walk(
      [&calls](File&&) {
        ++calls;
        return false;
      },
      nullptr);
  // Four entries are present, so a single call shows that returning false ended the walk.
  EXPECT_EQ(calls, 1);
}

TEST_F(FileWalkTest, AMissingFolderLeavesADebugMessageOnly) {
  // Must exist before the walk, as it catches only messages logged while it is alive.
  GlibDebugCapture capture;
  int calls = 0;
  File(dir_.file("missing")).walk(
      [&calls](File&&) {
        ++calls;
        return true;
      },
      [&calls](const File&) {
        ++calls;
        return true;
      });
  // The action and the filter share this counter, so zero shows that neither ran.
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(capture.messages.size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a prefix test that ignores
  // the system's error text.
  EXPECT_EQ(capture.messages[0].rfind("g_dir_open() failed: ", 0), 0u) << capture.messages[0];
  EXPECT_EQ(File(dir_.file("missing")).count(nullptr), 0);
}

TEST(FileRemoveTest, RecursiveRemovalOfATree) {
  TempDir dir;
  const std::string root = dir.file("tree");
  fs::create_directories(root + "/x/y");
  write_file_text(root + "/one", "1");
  write_file_text(root + "/x/two", "2");
  write_file_text(root + "/x/y/three", "3");
  // A refused removal must leave the whole tree as it was, down to the deepest file.
  EXPECT_FALSE(File(root).remove(false));  // not empty
  EXPECT_TRUE(fs::exists(root + "/x/y/three"));
  EXPECT_TRUE(File(root).remove(true));
  EXPECT_FALSE(fs::exists(root));
  EXPECT_FALSE(File(root).remove(true));
  write_file_text(dir.file("single"), "s");
  EXPECT_TRUE(File(dir.file("single")).remove(false));
}

TEST(FileRemoveTest, LinksAreRemovedNotFollowed) {
  TempDir dir;
  const std::string outside = dir.file("outside");
  fs::create_directories(outside + "/keep");
  write_file_text(outside + "/keep/precious", "p");
  const std::string root = dir.file("tree");
  fs::create_directories(root + "/sub");
  ASSERT_EQ(symlink(outside.c_str(), (root + "/to_outside").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/keep/precious").c_str(), (root + "/to_file").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (root + "/dangling").c_str()), 0);
  // Leads from sub back to the tree itself, so a removal that followed links would go round in
  // circles.
  ASSERT_EQ(symlink("..", (root + "/sub/cycle").c_str()), 0);

  EXPECT_TRUE(File(root).remove(true));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
  EXPECT_EQ(read_file_text(outside + "/keep/precious"), "p");

  // A link to a folder given as the path itself: the link goes, the folder stays.
  const std::string link = dir.file("link");
  ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
  EXPECT_TRUE(File(link).remove(true));
  // symlink_status looks at the link itself, so a link left behind would show up even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_EQ(read_file_text(outside + "/keep/precious"), "p");
}

}  // namespace
}  // namespace veltrin::io
