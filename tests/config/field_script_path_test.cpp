// Where a field's prescription and boundary references lead, and the
// references that lead nowhere because they would leave their folder or
// their name is too long.
#include "config/field_script_path.h"

#include <gtest/gtest.h>

#include <string>

namespace FieldConfig {
namespace {

// The letter picks the folder and the rest is appended: M leads to ./mapping, S to fendrix_maps in
// the field folder, F and Z to the field folder itself. Two dots are refused only as a whole part,
// so "..rx" and "rx.." pass, and a name may have 255 characters.
TEST(FieldScriptPathTest, EachPrefixNamesItsFolder) {
  const std::string folder = "./data/c/f";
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(resolve_field_script_path(c.reference, folder), c.path);
  }
  // A folder that already ends in a slash gets no second one.
  EXPECT_EQ(resolve_field_script_path("F/rx", "./data/c/f/"), "./data/c/f/rx");
}

TEST(FieldScriptPathTest, ReferencesThatWouldLeaveTheirFolderLeadNowhere) {
  const std::string folder = "./data/c/f";
  // The NUL cases carry explicit lengths (13 and 5), since a literal alone would end at "F/rx",
  // which is accepted.
  const std::string refused[] = {
      "",
      "F",
      "F/",
      "F/../other/rx",
      "F/sub/../../rx",
      "F/..",
      "M/../config/planter",
      "S/../../etc/passwd",
      "F//etc/passwd",
      "M//etc/passwd",
      "F/sub\\..\\rx",
      "F/rx\\name",
      std::string("F/rx\0/../../x", 13),
      std::string("F/rx\0", 5),
      "F/" + std::string(256, 'n'),
      "M/" + std::string(300, 'n'),
  };
  for (const std::string& reference : refused) {
    SCOPED_TRACE(reference);
    EXPECT_EQ(resolve_field_script_path(reference, folder), "");
  }
}

// M does not use the field folder, so an empty one does not matter there; F and S joined to it
// would become paths from the root, such as "/rx".
TEST(FieldScriptPathTest, WithoutAFieldFolderOnlyImportedFilesAreFound) {
  EXPECT_EQ(resolve_field_script_path("M/rx", ""), "./mapping/rx");
  EXPECT_EQ(resolve_field_script_path("F/rx", ""), "");
  EXPECT_EQ(resolve_field_script_path("S/rx", ""), "");
}

}  // namespace
}  // namespace FieldConfig
