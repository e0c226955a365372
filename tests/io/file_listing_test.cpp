// Finding files by name below a folder, and the folder part of a path.
#include "io/file_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Checks the search for file names by regular expression below a folder, and the helpers that
// split, join and test paths as text. The search results are put in a fixed order before
// comparing, because a folder's entries come in no guaranteed order. The path tables pin down edge
// cases such as trailing separators, backslashes and missing parts.
std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class FileListingTest : public ::testing::Test {
protected:
  // The names probe the pattern's limits: ".bak" must fail the closing anchor, and a folder is
  // named like a matching file.
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.file("a/b"));
    fs::create_directories(dir_.file("field_map_folder.dat"));
    for (const char *name :
         {"field_map_1.dat", "field_map_1.dat.bak", "a/field_map_2.dat",
          "a/b/field_map_3.dat", "a/other.dat", "field_map_folder.dat/x.txt"}) {
      write_file_text(dir_.file(name), "x");
    }
    // Points back to the top folder, so a search that followed it would meet the same files again,
    // one level deeper each time.
    fs::create_directory_symlink(dir_.path(), dir_.file("a/b/loop"));
  }

  std::vector<std::string> list(const std::string &pattern, bool full,
                                bool recurse) {
    std::vector<std::string> found;
    list_files_matching(dir_.path(), pattern, full, recurse, found);
    return sorted(found);
  }

  TempDir dir_;
};

TEST_F(FileListingTest, MatchesNamesInTheFolderAlone) {
  // Without recursion a folder whose name matches is listed like a file. With recursion it is
  // entered instead and not listed itself, which is why field_map_folder.dat is absent from the
  // next test's result.
  EXPECT_EQ(
      list("^field_map.*\\.dat$", false, false),
      (std::vector<std::string>{"field_map_1.dat", "field_map_folder.dat"}));
}

TEST_F(FileListingTest, RecursesIntoFoldersButNotIntoLinksAndGivesFullPaths) {
  const std::string &d = dir_.path();
  EXPECT_EQ(list("^field_map.*\\.dat$", true, true),
            sorted({d + "/field_map_1.dat", d + "/a/field_map_2.dat",
                    d + "/a/b/field_map_3.dat"}));
  // The link is reported as an entry by its own name but not entered.
  EXPECT_EQ(list("^loop$", true, true),
            std::vector<std::string>{d + "/a/b/loop"});
}

TEST_F(FileListingTest, AMissingFolderOrABadPatternAddsNothing) {
  // Results are appended, so an entry already in the vector must survive both failed searches.
  std::vector<std::string> found{"kept"};
  list_files_matching(dir_.file("missing"), ".*", true, true, found);
  list_files_matching(dir_.path(), "([", true, true, found);
  EXPECT_EQ(found, std::vector<std::string>{"kept"});
}

} // namespace

TEST(PathDirnameTest, TextBeforeTheLastSlashThatIsNotTheLastCharacter) {
  // In "a/b/" the final slash is skipped and the one before b cuts, giving "a". With no slash to
  // cut at, the path comes back whole, as "name" and "/" do, whereas "/x" cuts at position 0 and
  // gives an empty text.
  const struct {
    const char *path;
    const char *folder;
  } kCases[] = {{"./data/a/f.dat.tmp", "./data/a"},
                {"./data//a/f", "./data//a"},
                {"a/b/", "a"},
                {"name", "name"},
                {"/", "/"},
                {"/x", ""},
                {"", ""}};
  for (const auto &c : kCases)
    EXPECT_EQ(path_dirname(c.path), c.folder) << c.path;
}

TEST(PathTextTest, TrailingSeparatorsJoinsAndNameParts) {
  // Both slash kinds separate. The name parts are taken from the path as given, not the normalized
  // one, so "a/b//" has an empty base although it normalizes to "a/b". A dot counts only within
  // the last part: "dir.old/file" has no extension, while ".hidden" is all extension and no stem.
  const struct {
    const char *path;
    const char *normalized;
    const char *base;
    const char *extension;
    const char *stem;
  } kCases[] = {{"a/b//", "a/b", "", "", ""},
                {"///", "", "", "", ""},
                {"a\\b/c\\d.shp", "a\\b/c\\d.shp", "d.shp", "shp", "d"},
                {"a/b.tar.gz", "a/b.tar.gz", "b.tar.gz", "gz", "b.tar"},
                {"dir.old/file", "dir.old/file", "file", "", "file"},
                {"north.xml\\", "north.xml", "", "", ""},
                {".hidden", ".hidden", ".hidden", "hidden", ""},
                {"", "", "", "", ""}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(path_normalize(c.path), c.normalized);
    EXPECT_EQ(path_basename(c.path), c.base);
    EXPECT_EQ(path_extension(c.path), c.extension);
    EXPECT_EQ(path_stem(c.path), c.stem);
  }
}

TEST(PathTextTest, JoinPutsOneSlashOnlyWhereNoneIs) {
  // Only the end of the left side is examined: "a" and "/b" give a double slash, and an empty name
  // still adds one. An empty left side adds none, so a relative name does not turn absolute.
  const struct {
    const char *path;
    const char *name;
    const char *joined;
  } kCases[] = {{"a", "b", "a/b"},      {"a/", "b", "a/b"}, {"a\\", "b", "a\\b"},
                {"", "b", "b"},         {"a", "/b", "a//b"}, {"a", "", "a/"}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(std::string(c.path) + " + " + c.name);
    EXPECT_EQ(path_join(c.path, c.name), c.joined);
    std::string appended = c.path;
    path_append(appended, c.name);
    EXPECT_EQ(appended, c.joined);
  }
}

TEST(PathTextTest, OnlyExistingFoldersAreDirectories) {
  TempDir dir;
  write_file_text(dir.file("file"), "x");
  std::filesystem::create_directory_symlink(dir.path(), dir.file("link"));
  EXPECT_TRUE(path_is_directory(dir.path()));
  // Links are followed here, so a link to a folder counts as one.
  EXPECT_TRUE(path_is_directory(dir.file("link")));
  EXPECT_FALSE(path_is_directory(dir.file("file")));
  EXPECT_FALSE(path_is_directory(dir.file("missing")));
  EXPECT_FALSE(path_is_directory(""));
}
