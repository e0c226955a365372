// The fields naming an imported file, and the clearing of those names.
#include "config/cff/prescriptions/cff_imported_map_uses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/cff/cff_prescription_fixture.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

// Checks how a field's reference to an imported map is matched to a file path, and how fields
// using a file are found and cleared. The table tries the matcher alone. The fixture then gives
// two live fields and one deleted field overlapping map names, and its tests query a copy of the
// tree and clear names through the store.
TEST(ImportedMapReference, NamesTheFileOfItsShapefileOrXmlInTheMappingFolderOnly) {
  // The match ignores the case of the .shp extension, but the rest must fit whole: "M/rx" does not
  // name rx_a.shp, and a trailing ".bak" spoils the match. An XML file is named with its
  // extension, so "M/rx_a" does not reach rx_a.xml.
  const struct {
    const char* reference;
    const char* path;
    bool names;
  } cases[] = {
      {"M/rx_a", "./mapping/rx_a.shp", true},
      {"M/rx_a", "./mapping/rx_a.SHP", true},
      {"M/plan.xml", "./mapping/plan.xml", true},
      {"M/rx_a", "./mapping/rx_ab.shp", false},
      {"M/rx", "./mapping/rx_a.shp", false},
      {"M/rx_a", "./mapping/rx_a.xml", false},
      {"M/rx_a", "./mapping/rx_a.shp.bak", false},
      {"F/rx_a", "./mapping/rx_a.shp", false},
      {"S/rx_a", "./mapping/rx_a.shp", false},
      {"M/../rx_a", "./rx_a.shp", false},
      {"M/", "./mapping/.shp", false},
      {"", "./mapping/rx_a.shp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reference_names_file(c.reference, c.path), c.names) << c.reference << " " << c.path;
  }
}

class ImportedMapUsesTest : public CffPrescriptionFixture {
 protected:
  void SetUp() override {
    CffPrescriptionFixture::SetUp();
    pb::FieldConfig* north = mutable_field("AAAA");
    north->set_prescription_name("M/rx_a");
    north->set_kdose_prescription_name("M/rx_a");
    north->set_boundary_name("M/edge");
    north->set_boundary_attribute("ID");
    pb::FieldConfig* south = mutable_field("BBBB");
    south->set_prescription_name("M/other");
    south->set_sidedress_boundary_name("M/edge");
    // The deleted field names the same edge file, so a search that ignored deletion would return
    // "Gone" as a third name.
    pb::FieldConfig* gone = put(store(), "A", "F", "Gone", "CCCC", "", 5);
    gone->set_boundary_name("M/edge");
    gone->set_deleted(true);
  }
  static std::vector<std::string> naming(const std::vector<std::string>& paths) {
    pb::ClientFarmFieldConfig fields;
    cff_copy_all(&fields);
    return fields_naming_files(fields, paths);
  }
};

TEST_F(ImportedMapUsesTest, TheLiveFieldsNamingAFileAreNamedOnce) {
  EXPECT_EQ(naming({"./mapping/edge.shp"}), (std::vector<std::string>{"North", "South"}));
  // North holds this file in two settings, yet is listed once.
  EXPECT_EQ(naming({"./mapping/rx_a.shp"}), (std::vector<std::string>{"North"}));
  EXPECT_EQ(naming({"./mapping/rx_a.shp", "./mapping/other.shp"}), (std::vector<std::string>{"North", "South"}));
  EXPECT_TRUE(naming({"./mapping/unused.shp"}).empty());
}

TEST_F(ImportedMapUsesTest, ClearingTakesOffOnlyTheNamesOfTheDeletedFiles) {
  std::string error;
  // The 1 is a success code and not a count: two names are cleared here, and an unused file
  // returns 1 as well.
  ASSERT_EQ(clear_names_of_files({"./mapping/rx_a.shp"}, &error), 1) << error;
  EXPECT_EQ(field("AAAA").prescription_name(), "");
  EXPECT_EQ(field("AAAA").kdose_prescription_name(), "");
  EXPECT_EQ(field("AAAA").boundary_name(), "M/edge");
  EXPECT_EQ(field("BBBB").prescription_name(), "M/other");
  EXPECT_GE(rx_saves(), 1);

  ASSERT_EQ(clear_names_of_files({"./mapping/edge.shp"}, &error), 1) << error;
  EXPECT_EQ(field("AAAA").boundary_name(), "");
  // The attribute belongs to the boundary file, so it goes with the name.
  EXPECT_EQ(field("AAAA").boundary_attribute(), "");
  EXPECT_EQ(field("BBBB").sidedress_boundary_name(), "");
  EXPECT_EQ(field("BBBB").prescription_name(), "M/other");
  EXPECT_TRUE(naming({"./mapping/rx_a.shp", "./mapping/edge.shp"}).empty());
}

TEST_F(ImportedMapUsesTest, AFileNoFieldNamesSavesNothing) {
  std::string error;
  EXPECT_EQ(clear_names_of_files({"./mapping/unused.shp"}, &error), 1);
  // With nothing to clear the call succeeds without writing.
  EXPECT_EQ(rx_saves(), 0);
  EXPECT_EQ(field("AAAA").prescription_name(), "M/rx_a");
}

}  // namespace
