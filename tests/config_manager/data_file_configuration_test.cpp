// The configuration block of data-file headers: its sections, the row-unit
// module rows from the caller or the system information, and its refusals.
#include "config_manager/data_file_configuration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_store.h"
#include "config/cff/cff_test_support.h"
#include "config/display/display_config_text.h"
#include "config/planter/planter_config_init.h"
#include "config/text/planter_keys/planter_text.h"
#include "config_manager/down_force_rates.h"
#include "config_manager/system_info.h"
#include "fieldmap/field_map_header_info.h"
#include "support/recording_config_manager.h"
#include "support/temp_dir.h"
#include "support/written_text.h"

namespace {

ThreadComm::SystemInfo data_file_config_info() {
  ThreadComm::SystemInfo info;
  info.serial_number = 1234;
  info.row_unit_modules[0] = 1;
  info.row_unit_modules[2] = 1;
  info.row_unit_modules[3] = 1;
  return info;
}

ThreadComm::SystemInfo data_file_config_accessory_info() {
  ThreadComm::SystemInfo info;
  info.serial_number = 1234;
  info.connector_hardware_versions = {1, 2, 0, 4};
  info.module_presence = 0x02;
  info.accessory_serial_number = 987654;
  info.accessory_present = true;
  return info;
}

ThreadComm::DownForceRates data_file_config_rates() { return {200, 300, 65535, 7, 0}; }

void data_file_config_clear_store() {
  std::lock_guard<std::mutex> lock(cff_store().lock);
  FieldConfig::init_store(cff_store());
}

}  // namespace

class DataFileConfigurationTest : public ::testing::Test {
 protected:
  DataFileConfigurationTest() {
    data_file_config_clear_store();
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_test::put(cff_store(), "Client", "Farm", "North 40", "AAAA");
  }
  ~DataFileConfigurationTest() override {
    ThreadComm::set_system_info_source(nullptr);
    ThreadComm::set_down_force_rates_source(nullptr);
    data_file_config_clear_store();
  }

  // The block written for the rows (null: the system information's).
  std::string written(const int32_t* rows, const FieldMapHeaderInfo& header, int expected_result = 1) {
    const std::string path = dir_.file("block");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    int not_written = 7;
    EXPECT_EQ(ThreadComm::write_log_config_info(file, &not_written, rows, header), expected_result);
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
  const std::string display = written_text(&write_display_config_data_log);
  ASSERT_NE(display.find("display_units="), std::string::npos);
  EXPECT_NE(block.find("lift_force_vent_rate=0\n" + display +
                       "[Row Unit Modules]\nrum_count=16\nrum_rows=1-16\n"
                       "[Auxiliary Units]\ntessik_connector_hardware_version=0, 0, 0, 0\n"
                       "down_force_control_present=No\nclm_serial=0\n"),
            std::string::npos)
      << block;
}

TEST_F(DataFileConfigurationTest, TheBlockReadsBackIntoThePlanterItWasWrittenFrom) {
  veltrin::config::PlanterConfig planter;
  veltrin::config::initialise_planter_config(&planter, false);
  planter.mutable_planter()->set_num_rows(24);
  planter.mutable_planter()->set_type(veltrin::config::PlanterConfig_Planter::PLANTER_TYPE_DB);
  planter.mutable_tractor()->mutable_hitch_offset()->set_x(-3.5f);
  ASSERT_GT(planter.crop_size(), 0);
  auto* hybrid = planter.mutable_crop(planter.crop_active_index())->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_name("Slot One");
  planter.mutable_crop(planter.crop_active_index())->clear_seed_active_index();
  planter.mutable_crop(planter.crop_active_index())
      ->add_seed_active_index(planter.crop(planter.crop_active_index()).seed_hybrid_size() - 1);
  ScopedConfigManager manager(planter);
  const std::string block = written(nullptr, FieldMapHeaderInfo());
  ASSERT_NE(block.find("\nplanter_num_rows=DB24\n"), std::string::npos) << block;
  std::size_t previous = 0;
  for (const char* section : {"\n[Advanced Configuration]\nauto_zero_mode=", "\n[Down Force Configuration]\n",
                              "\n[WM Configuration]\nwm_enabled=Yes\n", "\n[PCS Configuration]\nvc_enabled=",
                              "\n[Fertility Configuration]\nfertility_system="}) {
    const std::size_t at = block.find(section, previous);
    ASSERT_NE(at, std::string::npos) << section << block;
    previous = at;
  }
  EXPECT_NE(block.find("\ndown_force_integral_factor_down_stable="), std::string::npos);

  veltrin::config::PlanterConfig read;
  std::size_t begin = block.find('\n') + 1;
  while (begin < block.size() && block[begin] != '[') {
    const std::size_t end = block.find('\n', begin);
    const std::string line = block.substr(begin, end - begin);
    const std::size_t equals = line.find('=');
    veltrin::config::read_data_header_line(&read, line.substr(0, equals), line.substr(equals + 1));
    begin = end + 1;
  }
  EXPECT_EQ(read.planter().num_rows(), 24u);
  EXPECT_EQ(read.planter().type(), veltrin::config::PlanterConfig_Planter::PLANTER_TYPE_DB);
  EXPECT_FLOAT_EQ(read.tractor().hitch_offset().x(), -3.5f);
  ASSERT_EQ(read.crop_size(), 1);
  EXPECT_EQ(read.crop(0).ryzel().name(), planter.crop(planter.crop_active_index()).ryzel().name());
  ASSERT_EQ(read.crop(0).seed_hybrid_size(), 4);
  EXPECT_EQ(read.crop(0).seed_hybrid(0).ryzel().name(), "Slot One");
}

TEST_F(DataFileConfigurationTest, RowsComeFromTheSystemInformationWhenNoneAreGiven) {
  ScopedConfigManager manager;
  ThreadComm::set_system_info_source(&data_file_config_info);
  EXPECT_NE(written(nullptr, FieldMapHeaderInfo()).find("rum_count=3\nrum_rows=1, 3-4\n"), std::string::npos);
  ThreadComm::set_system_info_source(nullptr);
  EXPECT_NE(written(nullptr, FieldMapHeaderInfo()).find("rum_count=0\nrum_rows=\n"), std::string::npos);
}

TEST_F(DataFileConfigurationTest, NothingIsWrittenWithoutALiveFieldOrAFile) {
  ScopedConfigManager manager;
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_deleted(true);
  }
  EXPECT_EQ(written(nullptr, FieldMapHeaderInfo(), 0), "");
  data_file_config_clear_store();
  EXPECT_EQ(written(nullptr, FieldMapHeaderInfo(), 0), "");
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_test::put(cff_store(), "Client", "Farm", "South", "BBBB");
  }
  int not_written = 7;
  EXPECT_EQ(ThreadComm::write_log_config_info(nullptr, &not_written, nullptr, FieldMapHeaderInfo()), 0);
  EXPECT_EQ(not_written, 0);
}

TEST_F(DataFileConfigurationTest, DownForceRatesAndAuxiliaryUnitsAreRecorded) {
  ThreadComm::set_system_info_source(&data_file_config_accessory_info);
  ThreadComm::set_down_force_rates_source(&data_file_config_rates);
  const std::string block = written(nullptr, FieldMapHeaderInfo());
  EXPECT_NE(block.find("[Down Force Configuration]\ncompressor_inflate_rate=200\ndown_force_inc_rate=300\n"
                       "down_force_vent_rate=65535\nlift_force_inc_rate=7\nlift_force_vent_rate=0\n" +
                       written_text(&write_display_config_data_log) + "[Row Unit Modules]\n"),
            std::string::npos)
      << block;
  const std::string check = std::to_string(ThreadComm::accessory_check_number(data_file_config_accessory_info()));
  EXPECT_NE(block.find("[Auxiliary Units]\ntessik_connector_hardware_version=1, 2, 0, 4\n"
                       "down_force_control_present=Yes\nclm_serial=987654\nclm_present=" +
                       check + "\n"),
            std::string::npos)
      << block;
}

TEST_F(DataFileConfigurationTest, AccessoryLinesFollowTheModules) {
  struct Case {
    int32_t down_force_module;
    uint8_t presence;
    bool accessory_present;
    const char* expected_tail;
  };
  const Case cases[] = {
      {0, 0x00, false, "down_force_control_present=No\nclm_serial=987654\n"},
      {1, 0x00, false, "down_force_control_present=Yes\nclm_serial=987654\n"},
      {0, 0x01, false, "down_force_control_present=No\nclm_serial=987654\n"},
      {0, 0x02, false, "down_force_control_present=Yes\nclm_serial=987654\n"},
      {2, 0xFD, true, "down_force_control_present=No\nclm_serial=987654\nclm_present="},
  };
  static ThreadComm::SystemInfo data_file_config_case_info;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected_tail);
    data_file_config_case_info = data_file_config_accessory_info();
    data_file_config_case_info.down_force_module = c.down_force_module;
    data_file_config_case_info.module_presence = c.presence;
    data_file_config_case_info.accessory_present = c.accessory_present;
    ThreadComm::set_system_info_source([] { return data_file_config_case_info; });
    const std::string block = written(nullptr, FieldMapHeaderInfo());
    const std::size_t at = block.find("down_force_control_present=");
    ASSERT_NE(at, std::string::npos);
    const std::string tail = block.substr(at);
    EXPECT_EQ(tail.rfind(c.expected_tail, 0), 0u) << tail;
    EXPECT_EQ(tail.find("clm_present=") != std::string::npos, c.accessory_present);
  }
}

TEST(DataFileConfigurationCheckTest, CheckNumberIsTheCrcOfBothSerials) {
  ThreadComm::SystemInfo info;
  info.accessory_serial_number = 0;
  info.serial_number = 0;
  // The CRC-32 of eight zero bytes.
  EXPECT_EQ(ThreadComm::accessory_check_number(info), 0x6522DF69u);
  info.accessory_serial_number = 1;
  const uint32_t first = ThreadComm::accessory_check_number(info);
  info.accessory_serial_number = 0;
  info.serial_number = 1;
  EXPECT_NE(ThreadComm::accessory_check_number(info), first);
}
