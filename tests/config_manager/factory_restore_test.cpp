// The factory restore: the "./etc" set becomes the configuration in force
// and the working set, or, when it does not load, the working set stays.
#include "config_manager/factory_restore.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config_manager/manager_test_support.h"
#include "util/file_utils.h"

namespace config_test {
namespace {

using FactoryRestoreTest = ManagerTest;

TEST_F(FactoryRestoreTest, TheFactoryFilesBecomeTheWorkingSet) {
  load_factory_defaults();
  commit([](veltrin::config::PlanterConfig& config) { config.mutable_planter()->set_num_rows(8); });
  ASSERT_EQ(saved_planter_config().planter().num_rows(), 8u);
  veltrin::config::PlanterConfig factory;
  factory.mutable_planter()->set_num_rows(24);
  write_file_text("etc/planter_config.dat", factory.SerializeAsString());
  write_file_text("etc/config.txt", "[Field Configurations]\nname\nFactory Field\n");

  std::string message;
  EXPECT_TRUE(ThreadComm::restore_factory_config(&message));
  EXPECT_EQ(message, "Successfully loaded the configuration file.");
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 24u);
  EXPECT_EQ(store_.lines(ThreadComm::CffTextSection::kFields).back(), "Factory Field");
}

TEST_F(FactoryRestoreTest, WithoutTheFactoryTextTheWorkingSetStays) {
  load_factory_defaults();
  commit([](veltrin::config::PlanterConfig& config) { config.mutable_planter()->set_num_rows(8); });
  ASSERT_EQ(std::remove("etc/config.txt"), 0);

  std::string message;
  EXPECT_FALSE(ThreadComm::restore_factory_config(&message));
  EXPECT_FALSE(message.empty());
  EXPECT_NE(message, "Successfully loaded the configuration file.");
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 8u);
}

}  // namespace
}  // namespace config_test
