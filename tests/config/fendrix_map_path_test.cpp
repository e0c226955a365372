// Where a field's prescription and boundary references lead, the
// references that lead nowhere because they would leave their folder or
// their name is too long, and the references a field's folders offer.
#include "config/field_data/fendrix_map_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "support/temp_dir.h"

namespace FieldConfig {
namespace {

// M leads to the import folder, S to the fendrix_maps folder inside the field's folder, and F to
// the field's folder itself, as does an unknown letter such as Z. A reference without a slash
// after its letter comes back as it is.
TEST(FendrixMapPathTest, EachPrefixNamesItsFolder) {
  const std::string folder = "./data/c/f";
  // Two dots are refused as a whole path component, not as part of a name, so ..rx and rx..
  // resolve normally. A name of 255 characters is the longest accepted here, and backslashes in
  // the reference become slashes.
  const struct {
    std::string reference;
    std::string path;
  } cases[] = {
      {"M/rx.xml", "./mapping/rx.xml"},
      {"S/rx.xml", "./data/c/f/fendrix_maps/rx.xml"},
      {"F/rx", "./data/c/f/rx"},
      {"Z/rx", "./data/c/f/rx"},
      {"F/sub/rx", "./data/c/f/sub/rx"},
      {"F/..rx", "./data/c/f/..rx"},
      {"F/rx..", "./data/c/f/rx.."},
      {"F/" + std::string(255, 'n'), "./data/c/f/" + std::string(255, 'n')},
      {"F/sub\\rx.shp", "./data/c/f/sub/rx.shp"},
      {"M/a\\b", "./mapping/a/b"},
      {"F", "F"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(resolve_fendrix_map_path(c.reference, folder), c.path);
  }
  // A trailing slash on the folder is not doubled, and a folder written with backslashes is
  // converted like the reference.
  EXPECT_EQ(resolve_fendrix_map_path("F/rx", "./data/c/f/"), "./data/c/f/rx");
  EXPECT_EQ(resolve_fendrix_map_path("S/rx", ".\\data\\c\\f"), "./data/c/f/fendrix_maps/rx");
}

TEST(FendrixMapPathTest, ReferencesThatWouldLeaveTheirFolderLeadNowhere) {
  const std::string folder = "./data/c/f";
  // Any component of two dots is refused, even in F/sub\..\rx, which would end up inside the
  // folder again. A second slash after the prefix would make the rest an absolute path. The length
  // cases start at 256, one above the limit. The strings with a NUL need their explicit lengths,
  // 13 and 5, because a plain literal would end at the NUL and lose what is being tested.
  const std::string refused[] = {
      "F/",
      "F/../other/rx",
      "F/sub/../../rx",
      "F/..",
      "M/../config/planter",
      "S/../../etc/passwd",
      "F//etc/passwd",
      "M//etc/passwd",
      "F/sub\\..\\rx",
      "F/..\\rx",
      "F/\\etc\\passwd",
      std::string("F/rx\0/../../x", 13),
      std::string("F/rx\0", 5),
      "F/" + std::string(256, 'n'),
      "M/" + std::string(300, 'n'),
  };
  for (const std::string& reference : refused) {
    SCOPED_TRACE(reference);
    EXPECT_EQ(resolve_fendrix_map_path(reference, folder), "");
  }
}

// The import folder does not depend on the field, so M still resolves, while F and S have no
// folder to start from.
TEST(FendrixMapPathTest, WithoutAFieldFolderOnlyImportedFilesAreFound) {
  EXPECT_EQ(resolve_fendrix_map_path("M/rx", ""), "./mapping/rx");
  EXPECT_EQ(resolve_fendrix_map_path("F/rx", ""), "");
  EXPECT_EQ(resolve_fendrix_map_path("S/rx", ""), "");
}

// The references each entry of folder gives, in the order the folder lists
// its entries.
std::vector<std::string> in_folder_order(const std::string& folder, const std::string& prefix,
                                         const std::map<std::string, std::vector<std::string>>& by_name) {
  std::vector<std::string> references;
  // The iteration order of a directory is unspecified, so the expected list is built by walking
  // the same folder instead of being written out.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto found = by_name.find(entry.path().filename().string());
    // Entries the map does not name are skipped, such as the fendrix_maps folder inside the
    // field's folder.
    if (found == by_name.end()) continue;
    for (const std::string& name : found->second) references.push_back(prefix + name);
  }
  return references;
}

TEST(FendrixMapListTest, NoneThenTheFieldFolderThenTheImportFolder) {
  TempDir dir;
  // The code under test uses relative paths, so the working directory moves into the temporary
  // one. Declared after dir, it is undone before dir is destroyed.
  const ScopedWorkingDir working(dir.path());
  const std::string folder = "./data/c/f";
  std::filesystem::create_directories(folder + "/fendrix_maps");
  // A directory whose name ends in .xml is listed like a file; the expected import references
  // include it.
  std::filesystem::create_directories("./mapping/sub.xml");
  // The endings are matched without regard to case and anywhere in the name. A.SHP gives A without
  // its ending, and d.XML.bak is cut after .XML. c.shp.xml matches both ways and gives two
  // references, the .xml one first. The .shx and .dbf companions give none.
  const std::map<std::string, std::vector<std::string>> field_files = {
      {"A.SHP", {"A"}}, {"a.shx", {}}, {"a.dbf", {}}, {"b.xml", {"b.xml"}},
      {"c.shp.xml", {"c.shp.xml", "c"}}, {"d.XML.bak", {"d.XML"}}, {"notes.txt", {}}};
  for (const auto& [name, references] : field_files) write_file_text(folder + "/" + name, "x");
  // This file must not show up in the list: the field's folder is not searched recursively.
  write_file_text(folder + "/fendrix_maps/script.xml", "x");
  write_file_text("./mapping/rx.xml", "x");
  const std::map<std::string, std::vector<std::string>> import_files = {
      {"rx.xml", {"rx.xml"}}, {"sub.xml", {"sub.xml"}}, {"fendrix_maps", {}}};

  std::vector<std::string> expected{translate("None")};
  for (const std::string& reference : in_folder_order(folder, "F/", field_files)) expected.push_back(reference);
  for (const std::string& reference : in_folder_order("./mapping", "M/", import_files)) expected.push_back(reference);
  EXPECT_EQ(list_fendrix_maps(folder), expected);

  // Missing folders are no error; the list then holds just the entry for no map.
  std::filesystem::remove_all("./mapping");
  EXPECT_EQ(list_fendrix_maps("./data/missing"), std::vector<std::string>{translate("None")});
}

}  // namespace
}  // namespace FieldConfig
