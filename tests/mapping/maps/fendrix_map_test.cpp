// Loading a field's prescription or boundary file: shapefiles and VTLML
// files of the field's folder, of the import folder and of Fendrix scripts
// with their metadata, and the references and files that fail to load.
#include "mapping/maps/fendrix_map.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessorysync2.pb.h"
#include "companion/prescription_metadata_file.h"
#include "geo/prescription/input_map.h"
#include "geo/prescription/shape_file.h"
#include "geo/prescription/shapefile_fixture.h"
#include "i18n/language.h"
#include "io/safe_xml_input.h"
#include "mapping/maps/vtlml_fixture.h"
#include "mapping/maps/vtlml_parser.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// A relative path: it resolves inside the temporary folder that is the working directory during
// each test here, so the files of one test do not meet those of another.
constexpr char kFieldFolder[] = "./data/6f1c2a4e-0000-4000-8000-0000000000a1";

// The order of the members matters: folder_ is built first because working_ is given its path, and
// working_ is destroyed first, while the folder is still there.
class FendrixMapTest : public ::testing::Test {
 protected:
  FendrixMapTest() : working_(folder_.path()) {
    // References starting with S are looked up in fendrix_maps, those with M in ./mapping and
    // those with F in the field's folder itself, which is made here as a parent of fendrix_maps.
    for (const std::string& sub : {std::string(kFieldFolder) + "/fendrix_maps", std::string("./mapping")}) {
      g_mkdir_with_parents(sub.c_str(), 0777);
    }
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // registration is recorded and the test body still runs.
    EXPECT_TRUE(register_safe_xml_input());
    // Empties the log, so that the counts in a test start from zero.
    take_log_lines();
  }

  // A one-square shapefile with a RATE field at path (no extension).
  static void write_square(const std::string& path) {
    // One shape of one ring, 0.001 degrees on a side; the last argument makes the ring run as an
    // exterior instead of a hole.
    shapefile_fixture::write_shapes(path, {{shapefile_fixture::square_ring(41.0, -93.0, 0.001, true)}});
    // One record for the one shape. The column name is what attributes() reports after the load.
    shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32000"}});
  }

  TempDir folder_;
  ScopedWorkingDir working_;
};

TEST_F(FendrixMapTest, ShapefilesOfTheFieldAndTheImportFolderLoadWithoutMetadata) {
  write_square(std::string(kFieldFolder) + "/field");
  write_square("./mapping/imported");
  // The first two references reach the same shapefile: the .shp extension may be given or left
  // out.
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
  // The true passed here comes back below as metric 1. The error pointer may be null when the
  // caller does not want the text.
  ASSERT_TRUE(map.load("S/script", true, kFieldFolder, nullptr));
  ASSERT_NE(map.metadata(), nullptr);
  EXPECT_EQ(map.metadata()->crop_name(), "Corn");
  EXPECT_EQ(map.metadata()->crop_id(), 11);
  EXPECT_EQ(map.input_map()->metric, 1);
}

TEST_F(FendrixMapTest, AScriptWithoutUsableMetadataFails) {
  const std::string base = std::string(kFieldFolder) + "/fendrix_maps/script";
  write_square(base);
  // The first pass has no .mpb file at all, the second has one that does not parse; both must fail
  // in the same way.
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) write_file_text(base + ".mpb", std::string("\x0A\xFF\xFF\x01 cut", 8));
    FendrixMap map;
    std::string error;
    EXPECT_FALSE(map.load("S/script", false, kFieldFolder, &error));
    // The shapefile itself is good, yet no map is left: a script counts as loaded only together
    // with its metadata.
    EXPECT_EQ(map.input_map(), nullptr);
    EXPECT_EQ(map.metadata(), nullptr);
    EXPECT_EQ(error, translate("Error parsing Fendrix file."));
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Failed to load fendrix metadata S/script"), 1);
  }
}

// A file outside the field's folder, under a name each reference would
// reach if it were followed.
TEST_F(FendrixMapTest, ReferencesThatLeaveTheirFolderFailLikeAnUnreadableFile) {
  // From the field's folder, F/../outside leads to ./data/outside and F/../../outside to
  // ./outside; S/../../outside starts one folder deeper and ends at ./data/outside. Good
  // shapefiles lie at both places, so a load that followed the dots would succeed and fail the
  // test.
  write_square("./outside");
  write_square("./data/outside");
  // This one lies within the field's folder: the reference with a zero byte would load it if its
  // name were cut at that byte.
  write_square(std::string(kFieldFolder) + "/inside");
  // The length 26 keeps the zero byte and the 17 characters after it in the string; without it the
  // string would end at F/inside. The last entry has a folder letter but no file name.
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
  // The header of a .shp file takes 100 bytes, so a file of 60 bytes ends inside it.
  write_file_text(base + ".shp", shapes.substr(0, 60));
  write_file_text(std::string(kFieldFolder) + "/rx.xml", "<field><name>cut");
  // Three different causes: a header cut short, no file at all, and XML whose elements are never
  // closed.
  for (const char* reference : {"F/damaged", "F/missing", "F/rx.xml"}) {
    SCOPED_TRACE(reference);
    FendrixMap map;
    EXPECT_FALSE(map.load(reference, false, kFieldFolder, nullptr));
    EXPECT_EQ(map.input_map(), nullptr);
  }
}

TEST_F(FendrixMapTest, VtlmlFilesOfEachFolderLoadAsVtlmlInputMaps) {
  vtlml_fixture::Field field = vtlml_fixture::two_zone_field();
  field.attributes = {"population", "liquid"};
  const std::string text = vtlml_fixture::current_layout(field);
  write_file_text(std::string(kFieldFolder) + "/rx.xml", text);
  write_file_text(std::string(kFieldFolder) + "/fendrix_maps/script.xml", text);
  write_file_text("./mapping/rx.xml", text);
  FendrixMap::Metadata written;
  written.set_crop_name("Soybeans");
  // The script alone gets a metadata file; the other two references must load without one.
  ASSERT_TRUE(companion::write_prescription_metadata(std::string(kFieldFolder) + "/fendrix_maps/script.mpb", written));
  const struct {
    const char* reference;
    std::string path;
    bool metadata;
  } cases[] = {{"F/rx.xml", std::string(kFieldFolder) + "/rx.xml", false},
               {"M/rx.xml", "./mapping/rx.xml", false},
               {"S/script.xml", std::string(kFieldFolder) + "/fendrix_maps/script.xml", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    FendrixMap map;
    ASSERT_TRUE(map.load(c.reference, true, kFieldFolder, nullptr));
    // The cast tells which reader made the map: a map of the shapefile reader would give null
    // here.
    auto* vtlml = dynamic_cast<Mapping::VtlmlParser*>(map.input_map());
    ASSERT_NE(vtlml, nullptr);
    // The parser keeps the path that the folder letter led to, for example ./mapping/rx.xml for
    // M/rx.xml.
    EXPECT_EQ(vtlml->path(), c.path);
    EXPECT_EQ(vtlml->metric, 1);
    EXPECT_EQ(vtlml->field_name(), "North 40");
    EXPECT_EQ(map.attributes(), (std::vector<std::string>{"population", "liquid"}));
    EXPECT_EQ(map.metadata() != nullptr, c.metadata);
  }
}

TEST_F(FendrixMapTest, OnlyALowerCaseXmlMakesAVtlmlInputMap) {
  // The content is a good VTLML field, so the capital letters of the extension alone keep it from
  // being read as one.
  write_file_text("./mapping/x.XML", vtlml_fixture::current_layout(vtlml_fixture::two_zone_field()));
  FendrixMap map;
  std::string error;
  EXPECT_FALSE(map.load("M/x.XML", false, kFieldFolder, &error));
  // Only the shapefile reader finds a file empty.
  EXPECT_EQ(error, translate("Error parsing prescription: This prescription is empty."));
  // The shapefile reader takes the name as the files' base name.
  write_square("./mapping/x.XML");
  // Shapefiles named x.XML plus their own extensions now lie beside the text file, and the
  // reference that failed above loads.
  FendrixMap shapes;
  ASSERT_TRUE(shapes.load("M/x.XML", false, kFieldFolder, nullptr));
  EXPECT_NE(dynamic_cast<ShapeFile*>(shapes.input_map()), nullptr);
}

TEST_F(FendrixMapTest, AVtlmlScriptWithoutItsMetadataFails) {
  write_file_text(std::string(kFieldFolder) + "/fendrix_maps/script.xml",
                  vtlml_fixture::current_layout(vtlml_fixture::two_zone_field()));
  FendrixMap map;
  std::string error;
  EXPECT_FALSE(map.load("S/script.xml", false, kFieldFolder, &error));
  EXPECT_EQ(map.input_map(), nullptr);
  EXPECT_EQ(error, translate("Error parsing Fendrix file."));
  // The attributes are already read when the missing metadata ends the load, and unlike the map
  // they stay.
  EXPECT_EQ(map.attributes(), std::vector<std::string>{"population"});
}

TEST_F(FendrixMapTest, TheLoadingLineNeedsOneOfItsOptions) {
  write_square("./mapping/rx");
  // The null entry stands for the pass with no option set, in which the line must not appear.
  int* const options[] = {&opt::d_shapefile, &opt::d_vtlml, &opt::d_field_config, &opt::d_detailed_log, nullptr};
  for (int* option : options) {
    SCOPED_TRACE(option == nullptr ? "none" : "one");
    int unused = 0;
    // ScopedOption needs an int to set in any case, so the pass without an option lends it a local
    // one.
    const ScopedOption on(option != nullptr ? *option : unused, 1);
    take_log_lines();
    FendrixMap map;
    ASSERT_TRUE(map.load("M/rx", false, kFieldFolder, nullptr));
    // The line feed at the end of the text pins the end of the line: nothing may follow the
    // resolved path.
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Loading prescription/boundary M/rx (./mapping/rx)\n"),
              option != nullptr ? 1 : 0);
  }
}

TEST(FendrixMetadataPathTest, TheLastExtensionOfTheNameGivesWayToMpb) {
  EXPECT_EQ(fendrix_metadata_path("./d/f/fendrix_maps/rx"), "./d/f/fendrix_maps/rx.mpb");
  EXPECT_EQ(fendrix_metadata_path("./d/f/fendrix_maps/rx.shp"), "./d/f/fendrix_maps/rx.mpb");
  // The dot in f.x belongs to a folder. Cutting at the last dot of the whole path would give
  // ./d/f.mpb.
  EXPECT_EQ(fendrix_metadata_path("./d/f.x/fendrix_maps/rx"), "./d/f.x/fendrix_maps/rx.mpb");
}

}  // namespace
}  // namespace veltrin::mapping
