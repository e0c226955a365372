// The copy of the active field and the making of its field-map folder.
#include "config/field_map_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/cff_lookup.h"
#include "config/cff/cff_store_lock.h"
#include "config/cff/cff_test_support.h"
#include "config/cff/client_farm_field_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FieldMapFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      FieldConfig::init_store(cff_store());
    }
    set_cff_links(&links_);
  }
  void TearDown() override {
    set_cff_links(nullptr);
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  static veltrin::protobuf::FieldConfig field(const std::string &uuid) {
    veltrin::protobuf::FieldConfig f;
    f.set_uuid(uuid);
    return f;
  }

  cff_test::RecordingLinks links_;
  TempDir dir_;
};

TEST_F(FieldMapFolderTest, TheCopyIsTheSelectedFieldOrEmpty) {
  veltrin::protobuf::FieldConfig copy = field("left over");
  FieldConfig::copy_active_field(copy);
  EXPECT_FALSE(copy.has_uuid());
  EXPECT_EQ(FieldConfig::live_field_count(), 0); // copying creates no field

  FieldConfig::initialize();
  veltrin::protobuf::FieldConfig selected;
  FieldConfig::get_selected_field(&selected);
  ASSERT_FALSE(selected.uuid().empty());
  FieldConfig::copy_active_field(copy);
  EXPECT_EQ(copy.uuid(), selected.uuid());
}

TEST_F(FieldMapFolderTest, MakesTheDataFolderAndTheFieldFolder) {
  ScopedWorkingDir cwd(dir_.path());
  std::string path;
  std::string error;
  EXPECT_TRUE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(path, "./data/abc");
  EXPECT_TRUE(fs::is_directory("data/abc"));
  EXPECT_EQ(error, "");
}

TEST_F(FieldMapFolderTest, FailuresGiveTheirTexts) {
  ScopedWorkingDir cwd(dir_.path());
  std::string path = "unchanged";
  std::string error;
  write_file_text("data", "a file where the folder belongs");
  EXPECT_FALSE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(error, "Error creating base field map directory.");
  EXPECT_EQ(path, "unchanged");

  fs::remove("data");
  fs::create_directory("data");
  write_file_text("data/abc", "a file where the folder belongs");
  EXPECT_FALSE(FieldConfig::field_map_directory(field("abc"), &path, &error));
  EXPECT_EQ(error, "Error creating field map directory.");
  EXPECT_EQ(path, "./data/abc");
}

} // namespace
