// Loading a field's prescription or boundary file: shapefiles of the field's
// folder, of the import folder and of Fendrix scripts with their metadata,
// and the references and files that fail to load.
#include "mapping/maps/fendrix_map.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessorysync2.pb.h"
#include "companion/prescription_metadata_file.h"
#include "geo/prescription/input_map.h"
#include "geo/prescription/shapefile_fixture.h"
#include "i18n/language.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

constexpr char kFieldFolder[] = "./data/6f1c2a4e-0000-4000-8000-0000000000a1";

class FendrixMapTest : public ::testing::Test {
 protected:
  FendrixMapTest() : working_(folder_.path()) {
    for (const std::string& sub : {std::string(kFieldFolder) + "/fendrix_maps", std::string("./mapping")}) {
      g_mkdir_with_parents(sub.c_str(), 0777);
    }
    take_log_lines();
  }

  // A one-square shapefile with a RATE field at path (no extension).
  static void write_square(const std::string& path) {
    shapefile_fixture::write_shapes(path, {{shapefile_fixture::square_ring(41.0, -93.0, 0.001, true)}});
    shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32000"}});
  }

  TempDir folder_;
  ScopedWorkingDir working_;
};

TEST_F(FendrixMapTest, ShapefilesOfTheFieldAndTheImportFolderLoadWithoutMetadata) {
  write_square(std::string(kFieldFolder) + "/field");
  write_square("./mapping/imported");
  for (const char* reference : {"F/field", "F/field.shp", "M/imported"}) {
    SCOPED_TRACE(reference);
    FendrixMap map;
    std::string error;
    ASSERT_TRUE(map.load(reference, false, kFieldFolder, &error));
    ASSERT_NE(map.input_map(), nullptr);
    EXPECT_FALSE(map.input_map()->is_empty());
    EXPECT_EQ(map.attributes(), std::vector<std::string>{"RATE"});
    EXPECT_EQ(map.metadata(), nullptr);
    EXPECT_TRUE(error.empty());
  }
}

TEST_F(FendrixMapTest, AScriptBringsTheMetadataFileBesideIt) {
  const std::string base = std::string(kFieldFolder) + "/fendrix_maps/script";
  write_square(base);
  FendrixMap::Metadata written;
  written.set_crop_name("Corn");
  written.set_crop_id(11);
  ASSERT_TRUE(companion::write_prescription_metadata(base + ".mpb", written));
  FendrixMap map;
  ASSERT_TRUE(map.load("S/script", true, kFieldFolder, nullptr));
  ASSERT_NE(map.metadata(), nullptr);
  EXPECT_EQ(map.metadata()->crop_name(), "Corn");
  EXPECT_EQ(map.metadata()->crop_id(), 11);
  EXPECT_EQ(map.input_map()->metric, 1);
}

TEST_F(FendrixMapTest, AScriptWithoutUsableMetadataFails) {
  const std::string base = std::string(kFieldFolder) + "/fendrix_maps/script";
  write_square(base);
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) write_file_text(base + ".mpb", std::string("\x0A\xFF\xFF\x01 cut", 8));
    FendrixMap map;
    std::string error;
    EXPECT_FALSE(map.load("S/script", false, kFieldFolder, &error));
    EXPECT_EQ(map.input_map(), nullptr);
    EXPECT_EQ(map.metadata(), nullptr);
    EXPECT_EQ(error, translate("Error parsing Fendrix file."));
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Failed to load fendrix metadata S/script"), 1);
  }
}

// A file outside the field's folder, under a name each reference would
// reach if it were followed.
TEST_F(FendrixMapTest, ReferencesThatLeaveTheirFolderFailLikeAnUnreadableFile) {
  write_square("./outside");
  write_square("./data/outside");
  write_square(std::string(kFieldFolder) + "/inside");
  const std::string hostile[] = {
      "F/../outside",
      "F/../../outside",
      "M/../outside",
      "S/../../outside",
      "F//" + folder_.path() + "/outside",
      "F/..\\..\\outside",
      std::string("F/inside\0/../../../outside", 26),
      "F",
  };
  for (const std::string& reference : hostile) {
    SCOPED_TRACE(reference);
    FendrixMap map;
    std::string error;
    EXPECT_FALSE(map.load(reference, false, kFieldFolder, &error));
    EXPECT_EQ(map.input_map(), nullptr);
    EXPECT_EQ(error, translate("Error parsing prescription file."));
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Failed to load precription/boundary"), 1);
  }
}

TEST_F(FendrixMapTest, DamagedMissingAndUnsupportedFilesFail) {
  const std::string base = std::string(kFieldFolder) + "/damaged";
  write_square(base);
  const std::string shapes = read_file_text(base + ".shp");
  write_file_text(base + ".shp", shapes.substr(0, 60));
  write_file_text(std::string(kFieldFolder) + "/rx.xml", "<xml/>");
  for (const char* reference : {"F/damaged", "F/missing", "F/rx.xml"}) {
    SCOPED_TRACE(reference);
    FendrixMap map;
    EXPECT_FALSE(map.load(reference, false, kFieldFolder, nullptr));
    EXPECT_EQ(map.input_map(), nullptr);
  }
}

TEST(FendrixMetadataPathTest, TheLastExtensionOfTheNameGivesWayToMpb) {
  EXPECT_EQ(fendrix_metadata_path("./d/f/fendrix_maps/rx"), "./d/f/fendrix_maps/rx.mpb");
  EXPECT_EQ(fendrix_metadata_path("./d/f/fendrix_maps/rx.shp"), "./d/f/fendrix_maps/rx.mpb");
  EXPECT_EQ(fendrix_metadata_path("./d/f.x/fendrix_maps/rx"), "./d/f.x/fendrix_maps/rx.mpb");
}

}  // namespace
}  // namespace veltrin::mapping
