// Sorting an import source's folders into files to copy, packages and
// folders to scan next.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "io/file_listing.h"
#include "mapping/import/import_folder_scan.h"
#include "support/temp_dir.h"

using veltrin::mapping::ImportFile;
using veltrin::mapping::ImportFileKind;

namespace {

// Only the package extension ignores case. The rules differ in two more ways: a bare ".xml" counts
// as a prescription while a bare package extension is nothing, and a leading "._" rules out a
// prescription but not a package.
TEST(ImportFolderScan, FileKindsGoByExactExtensionAndPackagesByAnyCase) {
  struct Case {
    const char* name;
    ImportFileKind kind;
  };
  const Case cases[] = {
      {"rx.xml", ImportFileKind::kPrescription}, {"RX.XML", ImportFileKind::kOther},
      {".xml", ImportFileKind::kPrescription},   {"xml", ImportFileKind::kOther},
      {"b.shp", ImportFileKind::kShape},         {"b.SHP", ImportFileKind::kOther},
      {"b.shx", ImportFileKind::kShapeIndex},    {"b.dbf", ImportFileKind::kShapeTable},
      {"b.prj", ImportFileKind::kOther},         {"set.terravo", ImportFileKind::kPackage},
      {"SET.TERRAVO", ImportFileKind::kPackage}, {".terravo", ImportFileKind::kOther},
      {"._rx.xml", ImportFileKind::kOther},      {"._set.terravo", ImportFileKind::kPackage},
      {"__macosx", ImportFileKind::kOther},
  };
  for (const Case& c : cases) EXPECT_EQ(veltrin::mapping::import_file_kind(c.name), c.kind) << c.name;
}

// The whole name must match, in any case: "send" or "sent" with single spaces, hyphens,
// underscores or nothing between the words. A doubled space, an added character or a mere
// beginning such as "map" fails.
TEST(ImportFolderScan, OnlyTheImportFoldersCountAtTheTop) {
  for (const char* name : {"mapping", "MAPPING", "Send To Trelix", "SEND TO TRELIX", "sent to trelix",
                           "Send-To-Trelix", "Sent-To-Trelix", "Send_To_Trelix", "Sent_To_Trelix", "SendToTrelix",
                           "senttotrelix"}) {
    EXPECT_TRUE(veltrin::mapping::is_import_top_folder(name)) << name;
  }
  for (const char* name : {"other", "Send To Trelix2", "Send  To Trelix", "map", ""}) {
    EXPECT_FALSE(veltrin::mapping::is_import_top_folder(name)) << name;
  }
}

// The field is what stands before the last "_B", which needs two or more digits and then ".shp" at
// the very end, in any case. So "a_B01_B02.shp" gives "a_B01", and one digit is too few. An empty
// field name is still a match, distinct from no value.
TEST(ImportFolderScan, BoundaryShapefilesNameTheirField) {
  struct Case {
    const char* name;
    std::optional<std::string> unique;
  };
  const Case cases[] = {
      {"North40_B01.shp", "North40"}, {"n_b123.SHP", "n"},      {"a_B01_B02.shp", "a_B01"},
      {"x_B1.shp", std::nullopt},     {"x_B01.shx", std::nullopt}, {"x_B01.shp.bak", std::nullopt},
      {"_B01.shp", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(veltrin::mapping::boundary_unique_name(c.name), c.unique) << c.name;
}

// Surrounding blanks and quotes go, 40 characters become 30, and a control character ends the
// name. In the last case the escape stops at "W" because that is no hex digit; a letter from A to
// F there would be read as part of it.
TEST(ImportFolderScan, NamesAreCleanedAndCutToThirtyCharacters) {
  struct Case {
    std::string text;
    std::string name;
  };
  const Case cases[] = {
      {"  \"Hansen Farms\"  ", "Hansen Farms"},
      {std::string(40, 'n'), std::string(30, 'n')},
      {"North\x01West", "North"},
  };
  for (const Case& c : cases) EXPECT_EQ(veltrin::mapping::import_name(c.text), c.name) << c.text;
}

// Tests build a tree with file() and link(), then walk() it. Files are collected relative to the
// root and packages by full path; both lists keep growing if a test walks twice.
class ImportFolderWalk : public ::testing::Test {
 protected:
  // Parent folders are made as needed. The content is the same everywhere, since these tests check
  // only which names are taken.
  void file(const std::string& relative) {
    const std::string path = dir_.file(relative);
    g_mkdir_with_parents(path_dirname(path).c_str(), 0755);
    write_file_text(path, "content");
  }
  // The target is stored as given, so a relative one is resolved from the link's own folder. That
  // folder must already exist.
  void link(const std::string& target, const std::string& relative) {
    ASSERT_EQ(::symlink(target.c_str(), dir_.file(relative).c_str()), 0);
  }
  // Walks as the import does: the folder list grows while it is walked.
  void walk(const std::string& root) {
    std::vector<std::string> folders = {root};
    for (std::size_t i = 0; i < folders.size(); ++i) {
      // A copy is needed: the scan appends to folders, which may move its strings, so a reference
      // into the vector could dangle.
      const std::string folder = folders[i];
      std::vector<ImportFile> files;
      // Only the first folder is scanned as the top, where the import folder names decide what is
      // entered.
      ASSERT_TRUE(veltrin::mapping::scan_import_folder(folder, i == 0, &files, &folders, &packages_));
      // Cutting off the root leaves "" for the top folder, so its files appear as "/top.dbf".
      for (const ImportFile& f : files) files_.push_back(folder.substr(root.size()) + "/" + f.name);
    }
  }
  // Directory entries come in no fixed order, so lists of several files are sorted before they are
  // compared.
  std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  TempDir dir_;
  std::vector<std::string> files_;
  std::vector<std::string> packages_;
};

TEST_F(ImportFolderWalk, EntersOnlyImportFoldersAtTheTopAndEveryFolderBelow) {
  file("usb/SEND TO TRELIX/rx1.xml");
  file("usb/SEND TO TRELIX/deeper/rx2.xml");
  file("usb/SEND TO TRELIX/deeper/field_B01.shp");
  file("usb/SEND TO TRELIX/__MACOSX/rx3.xml");
  file("usb/SEND TO TRELIX/._rx4.xml");
  file("usb/SEND TO TRELIX/RX5.XML");
  file("usb/other/rx6.xml");
  file("usb/mapping/set.TERRAVO");
  file("usb/top.dbf");
  file("usb/readme.txt");
  walk(dir_.file("usb"));
  // Files lying directly at the top are taken, as top.dbf shows; the name rule there applies to
  // folders. Missing are the files from "other" and "__MACOSX", the "._" file, the upper-case XML
  // and the text file.
  EXPECT_EQ(sorted(files_), (std::vector<std::string>{"/SEND TO TRELIX/deeper/field_B01.shp",
                                                      "/SEND TO TRELIX/deeper/rx2.xml", "/SEND TO TRELIX/rx1.xml",
                                                      "/top.dbf"}));
  EXPECT_EQ(packages_, std::vector<std::string>{dir_.file("usb/mapping/set.TERRAVO")});
}

TEST_F(ImportFolderWalk, LinksAreNeitherEnteredNorTaken) {
  file("usb/mapping/rx.xml");
  // This link leads from usb/mapping back to usb, so a walk that followed links would keep finding
  // the same folders.
  link("..", "usb/mapping/loop");
  link(dir_.file("usb/mapping/rx.xml"), "usb/mapping/linked.xml");
  // The name would be accepted at the top, so it is being a link that keeps it out. Entering it
  // would list rx.xml a second time.
  link(dir_.file("usb/mapping"), "usb/Send To Trelix");
  g_mkdir_with_parents(dir_.file("usb/mapping/folder.xml").c_str(), 0755);  // not a file
  walk(dir_.file("usb"));
  EXPECT_EQ(files_, std::vector<std::string>{"/mapping/rx.xml"});
  EXPECT_EQ(packages_, std::vector<std::string>{});
}

TEST(ImportFolderScan, AFolderThatCannotBeOpenedFails) {
  std::vector<ImportFile> files;
  std::vector<std::string> folders;
  std::vector<std::string> packages;
  // A failure to open is reported as false, so a caller can tell it from an empty folder.
  EXPECT_FALSE(veltrin::mapping::scan_import_folder("/nonexistent/import", true, &files, &folders, &packages));
}

}  // namespace
