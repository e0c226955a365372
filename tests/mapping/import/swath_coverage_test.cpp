// Swath coverage archives written from a field's map folder and merged into
// another field's: tile layers, pass lines and the Lintrel set.
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "io/zip_file.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/vector_map.h"
#include "mapping/import/swath_coverage.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using Line = std::vector<MapPoint>;

constexpr uint32_t kSwathTestX = (1u << 27) + 100;
constexpr uint32_t kSwathTestY = (1u << 26) + 50;
const Line kFieldLine = {{1, 2}, {3, 4}};
const Line kImportLine = {{10, 20}, {30, 40}, {50, 60}};

// Sets a 20-pixel square at (x, y) in the 1-bit zoom-20 map at path.
void swath_paint_square(const std::string& path, uint32_t x, uint32_t y) {
  std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 20, 1);
  ASSERT_NE(map, nullptr);
  auto cache = std::make_shared<TileWriteCache>(map, 4);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  rasterizer->draw_convex_polygon({{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}}, 1, nullptr, 0);
  rasterizer->end_batch();
  cache->flush();
}

uint32_t swath_pixel_at(const std::string& path, uint32_t x, uint32_t y) {
  std::shared_ptr<FileTileMap> map = open_read_only_tile_map(path);
  if (map == nullptr) return 99;
  TileReadCache reader(8, map);
  return reader.tile_map_get_pixel({x + 5, y + 5});
}

void swath_write_lines(const std::string& path, const std::vector<Line>& lines) {
  VectorMap map(path);
  map.load();
  for (const Line& line : lines) testing::store_line(map, line);
}

std::vector<Line> swath_read_lines(const std::string& path) {
  VectorMap map(path);
  map.load();
  return map.lines();
}

std::vector<std::string> swath_archive_members(const std::string& archive) {
  const gchar* argv[] = {"unzip", "-Z1", archive.c_str(), nullptr};
  gchar* out = nullptr;
  gint status = -1;
  std::vector<std::string> names;
  if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out,
                    nullptr, &status, nullptr)) {
    return names;
  }
  gchar** lines = g_strsplit(out, "\n", -1);
  for (gchar** line = lines; *line != nullptr; ++line) {
    if (**line != '\0') names.emplace_back(*line);
  }
  g_strfreev(lines);
  g_free(out);
  return names;
}

class SwathCoverageTest : public ::testing::Test {
 protected:
  SwathCoverageTest() {
    g_mkdir_with_parents(source_.c_str(), 0755);
    g_mkdir_with_parents(field_.c_str(), 0755);
    take_log_lines();
  }
  std::string in_source(const std::string& name) const { return source_ + "/" + name; }
  std::string in_field(const std::string& name) const { return field_ + "/" + name; }
  bool export_source() const { return SwathExport(source_, archive_).export_swath_coverage(); }
  bool import_into_field() const { return SwathImport(archive_, dir_.file("work"), field_).import_swath_coverage(); }

  TempDir dir_;
  std::string source_ = dir_.file("source");
  std::string field_ = dir_.file("field");
  std::string archive_ = dir_.file("swath.zip");
};

TEST_F(SwathCoverageTest, ExportTakesThePlainSetInOrderAndTheLintrelSetWhenThere) {
  swath_paint_square(in_source("planted.tm"), kSwathTestX, kSwathTestY);
  swath_paint_square(in_source("overplanted.tm"), kSwathTestX, kSwathTestY);
  swath_write_lines(in_source("passlines.vec"), {kFieldLine});
  ASSERT_TRUE(export_source());
  EXPECT_EQ(swath_archive_members(archive_), (std::vector<std::string>{"planted.tm", "overplanted.tm", "passlines.vec"}));

  swath_paint_square(in_source("planted-lnl.tm"), kSwathTestX, kSwathTestY);
  ASSERT_TRUE(export_source());
  EXPECT_EQ(swath_archive_members(archive_),
            (std::vector<std::string>{"planted.tm", "overplanted.tm", "passlines.vec", "planted-lnl.tm"}));
}

TEST_F(SwathCoverageTest, AnArchiveThatCannotBeWrittenFailsTheExport) {
  swath_paint_square(in_source("planted.tm"), kSwathTestX, kSwathTestY);
  archive_ = dir_.file("no/such/folder/swath.zip");
  EXPECT_FALSE(export_source());
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "SwathExport: failed to add planted.tm to zipfile"), 1);
}

TEST_F(SwathCoverageTest, AnArchiveOfOnlyPlantedMergesItAndMakesAnEmptyOverplantedMap) {
  swath_paint_square(in_source("planted.tm"), kSwathTestX, kSwathTestY);
  ASSERT_TRUE(export_source());
  ASSERT_TRUE(import_into_field());
  EXPECT_EQ(swath_pixel_at(in_field("planted.tm"), kSwathTestX, kSwathTestY), 1U);
  EXPECT_EQ(swath_pixel_at(in_field("overplanted.tm"), kSwathTestX, kSwathTestY), 0U);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "No passlines file to import"), 2);  // plain and Lintrel sets
  EXPECT_EQ(count_lines_containing(lines, "SwathImport: No overplanted map to merge"), 1);
}

TEST_F(SwathCoverageTest, ImportedCoverageIsAddedToTheFieldsOwn) {
  swath_paint_square(in_source("planted.tm"), kSwathTestX, kSwathTestY);
  swath_paint_square(in_source("overplanted-lnl.tm"), kSwathTestX, kSwathTestY);
  swath_paint_square(in_field("planted.tm"), kSwathTestX + 400, kSwathTestY);
  ASSERT_TRUE(export_source());
  ASSERT_TRUE(import_into_field());
  EXPECT_EQ(swath_pixel_at(in_field("planted.tm"), kSwathTestX, kSwathTestY), 1U);
  EXPECT_EQ(swath_pixel_at(in_field("planted.tm"), kSwathTestX + 400, kSwathTestY), 1U);
  EXPECT_EQ(swath_pixel_at(in_field("overplanted-lnl.tm"), kSwathTestX, kSwathTestY), 1U);
  EXPECT_EQ(folder_tree(dir_.file("work")), std::vector<std::string>{});
}

TEST_F(SwathCoverageTest, PassLinesAppendOrReplaceAnEmptyFieldFileButNeverADamagedOne) {
  const std::string foreign = std::string("\x07\x00\x00\x00", 4) + "damaged";
  struct Case {
    const char* label;
    bool field_exists;
    std::vector<Line> field_lines;
    std::string field_bytes;  // written instead when not empty
    bool merged;
    std::vector<Line> after;
  };
  const std::vector<Case> cases = {
      {"missing", false, {}, "", true, {kImportLine}},
      {"empty", true, {}, "", true, {kImportLine}},
      {"holding a line", true, {kFieldLine}, "", true, {kFieldLine, kImportLine}},
      {"of another version", true, {}, foreign, false, {}},
  };
  swath_write_lines(in_source("passlines.vec"), {kImportLine});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string field = dir_.file(std::string("field-") + c.label);
    g_mkdir_with_parents(field.c_str(), 0755);
    const std::string file = field + "/passlines.vec";
    if (c.field_exists && c.field_bytes.empty()) swath_write_lines(file, c.field_lines);
    if (!c.field_bytes.empty()) write_file_text(file, c.field_bytes);
    EXPECT_EQ(merge_pass_lines(field, source_, "passlines.vec"), c.merged);
    if (c.field_bytes.empty()) {
      EXPECT_EQ(swath_read_lines(file), c.after);
    } else {
      EXPECT_EQ(read_file_text(file), c.field_bytes);
    }
  }
}

TEST_F(SwathCoverageTest, AnArchiveThatCannotBeUnpackedFailsTheImport) {
  write_file_text(archive_, "not a zip archive");
  EXPECT_FALSE(import_into_field());
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "SwathImport: Failed to extract data to import"), 1);
}

}  // namespace
}  // namespace veltrin::mapping
