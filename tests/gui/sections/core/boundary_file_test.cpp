// The boundary file: rings added in map points, written with the ground
// orientation of their kind, the whole set replaced at each write or kept
// when the write fails, and the log lines of its failures.
#include "gui/sections/core/boundary_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "gui/sections/field_map_file_deleter.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using veltrin::mapping::kExteriorRing;
using veltrin::mapping::kInteriorRing;
using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using veltrin::mapping::TileMapFormat;

// Draws square rings into boundary files in temporary folders, then reads the results back through
// a second ShapeFile, through the folder listing and through an outside tool. A ring goes through
// start_ring, add_point and end_ring, and it is end_ring that writes the file, so its result tells
// whether the write worked. Adding a ring to a file that already has one rewrites the whole set
// under .new names first. The failure tests block those names and check that the old set survives.
const TileMapFormat kFormat = TileMapFormat::from_pixel_type(3, 20);

// A square of side pixels at zoom 20, corner c, drawn clockwise on the map
// (y grows southwards).
void add_square(BoundaryFile& file, MapPoint c, uint32_t side) {
  // The corners run right, down, then left, and the last side is left open. A ring of four added
  // points is expected back with five, the fifth repeating the first.
  for (const MapPoint p : {c, MapPoint{c.x + side, c.y}, MapPoint{c.x + side, c.y + side}, MapPoint{c.x, c.y + side}}) {
    // ASSERT_TRUE returns from this helper only, which is why it must be void. The calling test
    // carries on after a refused point.
    ASSERT_TRUE(file.add_point(p));
  }
}

// What the shell command writes to its standard output.
std::string command_output(const std::string& command) {
  std::string output;
  // Error output is merged in, so when the tool is missing or complains, its message shows up in
  // the failed check. A pipe that cannot be opened gives an empty string.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  // A line longer than 511 characters arrives in several pieces, which the loop joins again.
  char chunk[512];
  while (fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
  pclose(pipe);
  return output;
}

class BoundaryFileTest : public ::testing::Test {
 protected:
  // Empties the log first, so that the exact comparisons below see only lines of the test itself.
  void SetUp() override { take_log_lines(); }

  TempDir temp_;
  const MapPoint corner_ = LatLon{41.5, -93.6}.to_pixel(20);
};

TEST_F(BoundaryFileTest, RingsAreWrittenWithTheOrientationOfTheirKind) {
  Gui::test::FieldMapFileDeleter deleter;
  veltrin::mapping::ShapeFile shape(temp_.file("field.shp"));
  BoundaryFile file(shape, kFormat);
  ASSERT_TRUE(file.open_or_create());
  file.start_ring(kExteriorRing);
  add_square(file, corner_, 400);
  ASSERT_TRUE(file.end_ring());
  file.start_ring(kInteriorRing);
  // The hole covers 100 to 150 inside the outer square's 0 to 400. As both are drawn the same way
  // round, the kinds read back below can differ only if the writer turned one of them.
  add_square(file, MapPoint{corner_.x + 100, corner_.y + 100}, 50);  // the same winding as the outer ring
  ASSERT_TRUE(file.end_ring());
  EXPECT_EQ(file.polygon_count(), 2u);

  // A fresh object parses what is on disk, so the check does not depend on anything the writing
  // object still holds.
  veltrin::mapping::ShapeFile written(temp_.file("field.shp"));
  ASSERT_TRUE(written.parse());
  std::vector<veltrin::mapping::MultipartPolygon<MapPoint>> rings;
  ASSERT_TRUE(written.render(kFormat, {}, nullptr, &rings, nullptr, nullptr));
  ASSERT_EQ(rings.size(), 2u);
  ASSERT_EQ(rings[0].parts.size(), 1u);
  ASSERT_EQ(rings[1].parts.size(), 1u);
  EXPECT_EQ(rings[0].parts[0].kind, kExteriorRing);
  EXPECT_EQ(rings[1].parts[0].kind, kInteriorRing);
  EXPECT_EQ(rings[0].parts[0].points.size(), 5u) << "closed";
  EXPECT_EQ(rings[0].parts[0].points.front(), rings[0].parts[0].points.back());

  // Opened again, the file gives back both rings.
  veltrin::mapping::ShapeFile again_shape(temp_.file("field.shp"));
  BoundaryFile again(again_shape, kFormat);
  ASSERT_TRUE(again.open_or_create());
  std::vector<veltrin::mapping::MultipartPolygon<MapPoint>> mapped;
  again.map_polygons(kFormat, mapped);
  ASSERT_EQ(mapped.size(), 2u);
  EXPECT_EQ(mapped[0].parts[0].points.size(), 5u);
}

// A ring of one point is dropped quietly: end_ring still returns true, but no polygon is counted.
// A cancelled ring leaves no open ring behind, even though its four points would have been enough.
TEST_F(BoundaryFileTest, RingsOfFewerThanTwoPointsAndCancelledRingsAreDropped) {
  Gui::test::FieldMapFileDeleter deleter;
  veltrin::mapping::ShapeFile shape(temp_.file("field.shp"));
  BoundaryFile file(shape, kFormat);
  ASSERT_TRUE(file.open_or_create());
  file.start_ring(kExteriorRing);
  ASSERT_TRUE(file.add_point(corner_));
  EXPECT_TRUE(file.end_ring());
  file.start_ring(kExteriorRing);
  add_square(file, corner_, 40);
  file.cancel_ring();
  EXPECT_EQ(file.open_ring(), nullptr);
  EXPECT_EQ(file.polygon_count(), 0u);
}

TEST_F(BoundaryFileTest, FailuresAreLogged) {
  {
    // The parent folder does not exist, so creation fails and the log names the path without its
    // extension. With no ring started, the two later calls are refused, each with a line of its
    // own.
    veltrin::mapping::ShapeFile shape(temp_.file("missing/field.shp"));
    BoundaryFile file(shape, kFormat);
    EXPECT_FALSE(file.open_or_create());
    EXPECT_FALSE(file.add_point(corner_));
    EXPECT_FALSE(file.end_ring());
    EXPECT_EQ(take_log_line_texts(),
              (std::vector<std::string>{"BoundaryFile: Error creating map file " + temp_.file("missing/field"),
                                        "ERROR, trying to add points without starting a polygon",
                                        "ERROR, trying to end polygon without starting a polygon"}));
  }
}

// A rewrite fails at one step while a boundary of one ring is on disk.
struct FailedRewrite {
  const char* name;
  // Prepares the failure in the field folder.
  std::function<void(const TempDir& folder)> prepare;
  bool with_deleter;
  // The one line the failed rewrite may log, compared as the complete log.
  const char* log_line;
};

TEST_F(BoundaryFileTest, AFailedRewriteKeepsTheOldSetByteForByte) {
  // A directory that already has a file's name keeps that file from being opened for writing.
  // Blocking field.new.shp stops the rewrite as the new set is created, while blocking
  // field.new.dbf lets that step pass and stops it at the save.
  const std::vector<FailedRewrite> cases = {
      {"the new set cannot be created",
       [](const TempDir& folder) { fs::create_directory(folder.file("field.new.shp")); }, true,
       "BoundaryFile: Error resetting input map"},
      {"the new attribute table cannot be written",
       [](const TempDir& folder) { fs::create_directory(folder.file("field.new.dbf")); }, true,
       "BoundaryFile: Error saving map"},
  };
  for (const FailedRewrite& failure : cases) {
    SCOPED_TRACE(failure.name);
    // Each case gets its own folder, so the blocking directory of one cannot disturb the next.
    TempDir folder;
    auto deleter = std::make_unique<Gui::test::FieldMapFileDeleter>();
    veltrin::mapping::ShapeFile shape(folder.file("field.shp"));
    BoundaryFile file(shape, kFormat);
    ASSERT_TRUE(file.open_or_create());
    file.start_ring(kExteriorRing);
    add_square(file, corner_, 400);
    ASSERT_TRUE(file.end_ring());
    // Copies of all three files after the first good write, to be compared byte for byte after the
    // failed one.
    const std::string old_shapes = read_file_text(folder.file("field.shp"));
    const std::string old_index = read_file_text(folder.file("field.shx"));
    const std::string old_records = read_file_text(folder.file("field.dbf"));
    // Two empty strings would compare equal, so the old contents must be shown to exist first.
    ASSERT_FALSE(old_shapes.empty());
    ASSERT_FALSE(old_records.empty());

    failure.prepare(folder);
    // Listed after the failure is prepared, so the blocking directory counts as expected. Whatever
    // else the failed rewrite leaves behind makes the listings differ.
    const std::vector<std::string> before = folder_tree(folder.path());
    if (!failure.with_deleter) deleter.reset();
    take_log_lines();
    file.start_ring(kExteriorRing);
    // Shifted by 1000 pixels with a side of 400, the second square lies clear of the first.
    add_square(file, MapPoint{corner_.x + 1000, corner_.y}, 400);
    EXPECT_FALSE(file.end_ring());
    EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{failure.log_line});
    EXPECT_EQ(read_file_text(folder.file("field.shp")), old_shapes);
    EXPECT_EQ(read_file_text(folder.file("field.shx")), old_index);
    EXPECT_EQ(read_file_text(folder.file("field.dbf")), old_records);
    EXPECT_EQ(folder_tree(folder.path()), before) << "the new set is removed";
  }
}

TEST_F(BoundaryFileTest, ARewriteReplacesTheWholeSetInsideTheFieldFolderOnly) {
  Gui::test::FieldMapFileDeleter deleter;
  fs::create_directory(temp_.file("field"));
  // Two bystanders the rewrite must not touch: a shape file beside the field folder with the
  // folder's own name, and another one inside it.
  write_file_text(temp_.file("field.shp"), "outside");
  write_file_text(temp_.file("field/other.shp"), "other");
  veltrin::mapping::ShapeFile shape(temp_.file("field/boundary.shp"));
  BoundaryFile file(shape, kFormat);
  ASSERT_TRUE(file.open_or_create());
  file.start_ring(kExteriorRing);
  add_square(file, corner_, 400);
  ASSERT_TRUE(file.end_ring());
  // Spoils the set's own table and plants a stale piece of a new set. The rewrite has to replace
  // the first and leave no trace of the second.
  write_file_text(temp_.file("field/boundary.dbf"), "attributes of a copied boundary");
  write_file_text(temp_.file("field/boundary.new.shx"), "left from an earlier run");

  file.start_ring(kExteriorRing);
  add_square(file, MapPoint{corner_.x + 1000, corner_.y}, 400);
  ASSERT_TRUE(file.end_ring());

  // The whole tree is compared, so a leftover .new file or a missing member of the set fails here.
  // The order is by character, which puts field.shp ahead of the entries under field/.
  EXPECT_EQ(folder_tree(temp_.path()),
            (std::vector<std::string>{"field", "field.shp", "field/boundary.dbf", "field/boundary.shp",
                                      "field/boundary.shx", "field/other.shp"}));
  // The set's own table, one record per shape, as the format's own tool reads it.
  const std::string summary = command_output("ogrinfo -ro -al -so " + temp_.file("field/boundary.shp"));
  // Both rings are counted although the table held foreign text before the rewrite, and the ID
  // column shows that the table was written anew.
  EXPECT_NE(summary.find("Feature Count: 2"), std::string::npos) << summary;
  EXPECT_NE(summary.find("ID: Integer"), std::string::npos) << summary;
  EXPECT_EQ(read_file_text(temp_.file("field.shp")), "outside");
  EXPECT_EQ(read_file_text(temp_.file("field/other.shp")), "other");
  veltrin::mapping::ShapeFile written(temp_.file("field/boundary.shp"));
  ASSERT_TRUE(written.parse());
  std::vector<veltrin::mapping::MultipartPolygon<MapPoint>> rings;
  ASSERT_TRUE(written.render(kFormat, {}, nullptr, &rings, nullptr, nullptr));
  ASSERT_EQ(rings.size(), 2u);
  // Four corners plus one closing point make 5. A ring closed a second time would have 6.
  EXPECT_EQ(rings[1].parts[0].points.size(), 5u) << "closed once";
  const MapPoint second_corner{corner_.x + 1000, corner_.y};
  // The ring still starts at the corner it was drawn from, exact to the pixel after being written
  // and read back.
  EXPECT_EQ(rings[1].parts[0].points.front(), second_corner);
}

}  // namespace
