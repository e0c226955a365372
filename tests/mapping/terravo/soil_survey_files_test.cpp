// Tests of the soil-survey data set's files: the soil shapefile found under
// "/spatial" (links skipped) and the attribute table beside it.
#include "mapping/terravo/usda/soil_survey_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapping/terravo/recording_logger.h"
#include "support/temp_dir.h"

namespace {

// Each case gets its own temporary directory, so a shapefile from one case cannot be found by the
// next. The name cases show that "soilmu_a" may stand anywhere in the name but must be in lower
// case, and that "soilmu_l" does not count.
TEST(SoilSurveyFilesTest, TheSoilShapefileIsARegularFileUnderSpatial) {
  struct Case {
    std::string name;
    std::vector<std::string> files;
    std::vector<std::string> links;
    std::string found;  // empty: none
    int link_line;  // 1 logged, 0 not, -1 either (the listing order decides)
  };
  const std::vector<Case> cases = {
      {"no spatial folder", {}, {}, "", 0},
      {"one soil shapefile", {"soilmu_a_ia001.shp", "soilmu_a_ia001.dbf"}, {}, "soilmu_a_ia001.shp", 0},
      {"a match inside the name", {"old_soilmu_a_ia001.shp"}, {}, "old_soilmu_a_ia001.shp", 0},
      {"another case", {"SOILMU_A_IA001.shp", "soilmu_l_ia001.shp"}, {}, "", 0},
      {"only a link", {}, {"soilmu_a_ia001.shp"}, "", 1},
      {"a link and a file", {"soilmu_a_ia002.shp"}, {"soilmu_a_ia001.shp"}, "soilmu_a_ia002.shp", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The folder is made just for cases that put something in it, so the first case searches a
    // directory with no "spatial" at all, not an empty one.
    if (!c.files.empty() || !c.links.empty()) std::filesystem::create_directory(dir.file("spatial"));
    for (const std::string& file : c.files) write_file_text(dir.file("spatial/" + file), "x");
    // The links' target is a regular file with a .shp name, outside "spatial". The link resolves,
    // so being a link is the sole reason to skip it.
    write_file_text(dir.file("elsewhere.shp"), "x");
    for (const std::string& link : c.links) {
      ASSERT_EQ(symlink(dir.file("elsewhere.shp").c_str(), dir.file("spatial/" + link).c_str()), 0);
    }
    RecordingLogger logger;
    const std::string found = terravo::usda::find_shape_file(dir.path(), &logger);
    EXPECT_EQ(found, c.found.empty() ? "" : dir.file("spatial/" + c.found));
    // With a link beside a real file, the directory may list either one first. If the file comes
    // first the search can end before it meets the link, so the log is left unchecked.
    if (c.link_line >= 0) {
      EXPECT_EQ(!logger.lines.empty(), c.link_line == 1);
    }
  }
}

// The cut is at the first dot of the file name, not of the path: "soil.v2" keeps its dot as a
// folder, while "soilmu_a_ia001.v2.shp" loses ".v2" along with ".shp".
TEST(SoilSurveyFilesTest, TheAttributeTableIsTheNameUpToItsFirstDot) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/usb/soil_ia001/spatial/soilmu_a_ia001.shp", "/usb/soil_ia001/spatial/soilmu_a_ia001.dbf"},
      {"/usb/soil.v2/spatial/soilmu_a_ia001.v2.shp", "/usb/soil.v2/spatial/soilmu_a_ia001.dbf"},
      {"soilmu_a_ia001.shp", "soilmu_a_ia001.dbf"},
  };
  for (const auto& [path, dbf] : cases) EXPECT_EQ(terravo::usda::dbf_path_for(path), dbf) << path;
}

}  // namespace
