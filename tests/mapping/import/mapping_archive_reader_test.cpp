// The companion's archive reader, once installed, reads enciphered packages
// with the key of the display settings and moves swath coverage.
#include "mapping/import/mapping_archive_reader.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "config/display_config.h"
#include "mapping/import/config_package.h"
#include "mapping/import/package_key_setting.h"
#include "support/temp_dir.h"

namespace {

class MappingArchiveReaderTest : public ::testing::Test {
 protected:
  MappingArchiveReaderTest() {
    veltrin::fieldmap::set_companion_archive_reader(&veltrin::mapping::mapping_archive_reader());
    std::lock_guard lock(display_config_mutex);
    display_config.terravo_package_key = "000102030405060708090a0b0c0d0e0f";
    display_config.terravo_package_iv = "Sixteen-Chars-IV";
  }
  ~MappingArchiveReaderTest() override {
    veltrin::fieldmap::set_companion_archive_reader(nullptr);
    std::lock_guard lock(display_config_mutex);
    display_config.terravo_package_key = display_config_defaults.terravo_package_key;
    display_config.terravo_package_iv = display_config_defaults.terravo_package_iv;
  }

  TempDir dir_;
  ScopedWorkingDir working_{dir_.path()};
};

TEST_F(MappingArchiveReaderTest, PackagesOfTheSettingsKeyLandInTheMappingFolder) {
  const std::string text = "<?xml version=\"1.0\"?><field/>\n";
  write_file_text("rx.xml", text);
  veltrin::mapping::ConfigPackage writer("rx.terravo", 131072, veltrin::mapping::package_key_setting());
  ASSERT_TRUE(writer.add_file("rx.xml"));
  ASSERT_TRUE(veltrin::fieldmap::companion_archive_reader().import_terravo_package("rx.terravo"));
  EXPECT_EQ(read_file_text("mapping/rx.xml"), text);
}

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
