// The configuration block of data-file headers: its sections, the row-unit
// module rows from the caller or the system information, and its refusals.
#include "config_manager/data_file_configuration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config_manager/system_info.h"
#include "fieldmap/field_map_header_info.h"
#include "support/recording_config_manager.h"
#include "support/temp_dir.h"

namespace {

ThreadComm::SystemInfo data_file_config_info() {
  ThreadComm::SystemInfo info;
  info.serial_number = 1234;
  info.row_unit_modules[0] = 1;
  info.row_unit_modules[2] = 1;
  info.row_unit_modules[3] = 1;
  return info;
}

}  // namespace

class DataFileConfigurationTest : public ::testing::Test {
 protected:
  ~DataFileConfigurationTest() override { ThreadComm::set_system_info_source(nullptr); }

  // The block written for the rows (null: the system information's).
  std::string written(const int32_t* rows, const FieldMapHeaderInfo& header, int expected_result = 1) {
    const std::string path = dir_.file("block");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    int not_written = 7;
    EXPECT_EQ(ThreadComm::write_data_file_configuration(file, &not_written, rows, header), expected_result);
    EXPECT_EQ(not_written, expected_result == 1 ? 0 : 7);
    std::fclose(file);
    return read_file_text(path);
  }

  TempDir dir_;
};

TEST_F(DataFileConfigurationTest, BlockListsSectionsAndTheGivenRows) {
  ScopedConfigManager manager;
  ThreadComm::set_system_info_source(&data_file_config_info);
  std::array<int32_t, 54> rows{};
  for (int i = 0; i < 16; ++i) rows[i] = 1;
  FieldMapHeaderInfo header;
  auto field = std::make_shared<veltrin::protobuf::FieldConfig>();
  field->set_name("North 40");
  header.field_config = field;
  const std::string block = written(rows.data(), header);
  EXPECT_EQ(block.rfind("[Configuration]\ndisplay_unit_software_version=", 0), 0u) << block;
  EXPECT_NE(block.find("display_unit_serial_number=1234\n"), std::string::npos);
  EXPECT_NE(block.find("field_name=North 40\n"), std::string::npos);
  EXPECT_NE(block.find("[Down Force Configuration]\n[Row Unit Modules]\nrum_count=16\nrum_rows=1-16\n"
                       "[Auxiliary Units]\n"),
            std::string::npos)
      << block;
}

TEST_F(DataFileConfigurationTest, RowsComeFromTheSystemInformationWhenNoneAreGiven) {
  ScopedConfigManager manager;
  ThreadComm::set_system_info_source(&data_file_config_info);
  EXPECT_NE(written(nullptr, FieldMapHeaderInfo()).find("rum_count=3\nrum_rows=1, 3-4\n"), std::string::npos);
  ThreadComm::set_system_info_source(nullptr);
  EXPECT_NE(written(nullptr, FieldMapHeaderInfo()).find("rum_count=0\nrum_rows=\n"), std::string::npos);
}

TEST_F(DataFileConfigurationTest, NothingIsWrittenWithoutAConfigurationOrAFile) {
  {
    const auto previous = veltrin::config::registered_config_manager();
    veltrin::config::register_config_manager(nullptr);
    EXPECT_EQ(written(nullptr, FieldMapHeaderInfo(), 0), "");
    veltrin::config::register_config_manager(previous);
  }
  ScopedConfigManager manager;
  int not_written = 7;
  EXPECT_EQ(ThreadComm::write_data_file_configuration(nullptr, &not_written, nullptr, FieldMapHeaderInfo()), 0);
  EXPECT_EQ(not_written, 0);
}
