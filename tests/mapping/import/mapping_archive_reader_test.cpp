// The companion's archive reader, once installed, moves swath coverage.
#include "mapping/import/mapping_archive_reader.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

class MappingArchiveReaderTest : public ::testing::Test {
 protected:
  MappingArchiveReaderTest() {
    veltrin::fieldmap::set_companion_archive_reader(&veltrin::mapping::mapping_archive_reader());
  }
  ~MappingArchiveReaderTest() override { veltrin::fieldmap::set_companion_archive_reader(nullptr); }

  TempDir dir_;
  ScopedWorkingDir working_{dir_.path()};
};

TEST_F(MappingArchiveReaderTest, SwathCoverageGoesOutAndComesBackThroughTheReader) {
  g_mkdir_with_parents("source", 0755);
  g_mkdir_with_parents("field", 0755);
  const std::string lines = std::string("\x03\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x06\x00\x00\x00", 16);
  write_file_text("source/passlines.vec", lines);
  auto& reader = veltrin::fieldmap::companion_archive_reader();
  ASSERT_TRUE(reader.export_swath_coverage("source", "swath.zip"));
  ASSERT_TRUE(reader.import_swath_coverage("swath.zip", "work", "field"));
  EXPECT_EQ(read_file_text("field/passlines.vec"), lines);
  EXPECT_TRUE(g_file_test("field/planted.tm", G_FILE_TEST_IS_REGULAR));
}

}  // namespace
