// The device table a daisy-chain run finds is kept: the configuration
// saves it with the working set, the next start loads it and hands it to
// the row-module driver, and the driver's next run keeps the modules that
// stay silent.
#include "comm/periph/srm_table_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "comm/drivers/srm_driver_rig.h"
#include "comm/periph/srm_device_table.h"
#include "config/modules/srm_periph_table.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "config_manager/manager_test_support.h"
#include "config_manager/srm_periph_settings.h"
#include "packets/comm_in_srm_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Comm::SrmDeviceTable;
using veltrin::config::SrmPeripheralTable;

constexpr int kStoreRows = 3;
// The chain's modules, in chain order; the last has a high serial part.
constexpr std::array<uint64_t, 3> kStoreSerials = {0x1001, 0x2002, 0x3'0000'0003};

class SrmTableStoreTest : public config_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    config_test::clear_srm_periph_table();
  }
  void TearDown() override {
    config_test::clear_srm_periph_table();
    ManagerTest::TearDown();
  }

  // The program starting again on the files as they are: a fresh manager,
  // no table in memory, the start-up load.
  void restart() {
    ThreadComm::DUConfigManagerImpl::stop();
    config_test::clear_srm_periph_table();
    ThreadComm::DUConfigManagerImpl::start();
    drain_everything();
    ThreadComm::load_configuration_at_startup();
  }
};

// The last peripheral table command in the row-module inbox; every command is taken.
std::unique_ptr<ThreadComm::comm_in_srm_periph_config> store_take_periph_config() {
  std::unique_ptr<ThreadComm::comm_in_srm_periph_config> periph;
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_wait_pop(0)) {
    std::unique_ptr<ThreadComm::CommInPacket> owned(packet);
    if (dynamic_cast<ThreadComm::comm_in_srm_periph_config*>(packet) != nullptr) {
      periph.reset(static_cast<ThreadComm::comm_in_srm_periph_config*>(owned.release()));
    }
  }
  return periph;
}

TEST_F(SrmTableStoreTest, TheModulesFoundAreKeptAcrossARestartAndReachTheDriver) {
  load_factory_defaults();
  drain_everything();
  {
    SrmDriverRig rig(Comm::store_srm_device_table);
    for (const uint64_t serial : kStoreSerials) rig.chain_.add(serial, Comm::FirmwareVersion{});
    rig.boot(kStoreRows);
  }
  // Served after the table's own save, which nobody waits for.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_NE(config_test::text_of("config/config.txt")
                .find("[SRM Peripherals]\nserial_number\tkdose_1_expected\tkdose_2_expected\n"
                      "4097\t0\t0\n8194\t0\t0\n12884901891\t0\t0\n"),
            std::string::npos);

  restart();
  const SrmPeripheralTable loaded = ThreadComm::srm_periph_table();
  for (std::size_t slot = 0; slot < kStoreSerials.size(); ++slot) {
    EXPECT_EQ(loaded[slot], veltrin::config::kSrmPeriphPresent | kStoreSerials[slot]) << slot;
  }
  const std::unique_ptr<ThreadComm::comm_in_srm_periph_config> sent = store_take_periph_config();
  ASSERT_NE(sent, nullptr);

  // The next start's chain stays silent; the driver still knows each module at its slot.
  SrmDriverRig rig(Comm::store_srm_device_table);
  rig.srm_.enable(1);
  rig.srm_.handle_srm_command(*sent);
  rig.send_planter_config(kStoreRows);
  rig.finish_daisy_chain();
  const SrmDeviceTable& table = rig.srm_.device_table();
  for (std::size_t slot = 0; slot < kStoreSerials.size(); ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(table[slot].identity(), kStoreSerials[slot]);
    EXPECT_TRUE(table[slot].present());
    EXPECT_FALSE(table[slot].found());
    ASSERT_LT(slot, rig.srm_.devices().size());
    EXPECT_NE(rig.srm_.devices()[slot], nullptr);
  }
  EXPECT_FALSE(table[kStoreSerials.size()].present());
  // That run's result is kept too: the modules stay in the saved set.
  restart();
  EXPECT_EQ(ThreadComm::srm_periph_table(), loaded);
}

}  // namespace
