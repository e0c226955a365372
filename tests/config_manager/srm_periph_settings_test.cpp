// The process-wide SRM peripheral table: storing a table sends it to the
// GUI, then to the row-module driver, and saves it into the working text
// without waiting for the save.
#include "config_manager/srm_periph_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/change_set/config_manager_impl.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "manager_test_support.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_config_packets.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"
#include "support/written_text.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

using veltrin::config::SrmPeripheralTable;

class SrmPeriphSettingsTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    clear_srm_periph_table();
  }
  void TearDown() override {
    clear_srm_periph_table();
    ManagerTest::TearDown();
  }
};

SrmPeripheralTable srm_periph_sample_table() {
  SrmPeripheralTable table{};
  table[0] = veltrin::config::kSrmPeriphPresent | 0x123456789ABC;
  table[54] = veltrin::config::kSrmPeriphPresent | veltrin::config::kSrmPeriphKdose2Expected | 7;
  return table;
}

// The serial number of the sample table's first entry as the working text holds it.
constexpr char kSampleSerialLine[] = "\n20015998343868\t0\t0\n";

// Whether the working text came to hold the sample table within a few seconds.
bool working_text_gets_sample_table() {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (text_of(ThreadComm::kWorkingTextPath).find(kSampleSerialLine) == std::string::npos) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The table of the driver's command: 8 bytes per entry, little-endian.
SrmPeripheralTable srm_periph_table_of(const ThreadComm::comm_in_srm_periph_config& command) {
  SrmPeripheralTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (int b = 7; b >= 0; --b) table[i] = (table[i] << 8) | command.table[i * 8 + static_cast<std::size_t>(b)];
  }
  return table;
}

TEST_F(SrmPeriphSettingsTest, SettingTheTableSendsItToTheGuiThenTheDriverAndSaves) {
  load_factory_defaults();
  drain_everything();
  const SrmPeripheralTable table = srm_periph_sample_table();

  EXPECT_TRUE(ThreadComm::srm_periph_set_table(table));

  void* gui = ThreadComm::gui_in_pop();
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(*static_cast<int32_t*>(gui), GUI_DATA_IN_SAVED_PERIPH_CONFIG);
  const auto* gui_table = static_cast<GuiSrmPeriphTablePacket*>(gui);
  EXPECT_EQ(gui_table->table[0], table[0]);
  EXPECT_EQ(gui_table->table[54], table[54]);
  release_gui_packet(gui);

  std::unique_ptr<ThreadComm::CommInPacket> command(ThreadComm::comm_in_wait_pop(0));
  ASSERT_NE(command, nullptr);
  const auto* periph = dynamic_cast<ThreadComm::comm_in_srm_periph_config*>(command.get());
  ASSERT_NE(periph, nullptr);
  EXPECT_EQ(periph->type(), ThreadComm::COMM_IN_SUB_SRM);
  EXPECT_EQ(periph->command, ThreadComm::COMM_IN_SRM_PERIPH_CONFIG);
  EXPECT_EQ(srm_periph_table_of(*periph), table);

  EXPECT_EQ(ThreadComm::srm_periph_table(), table);
  EXPECT_TRUE(working_text_gets_sample_table());
}

// The daisy-chain discovery stores the table on the thread that talks to the
// modules: a manager busy with slow work (a save held up by the disk) must
// not hold that thread up.
TEST_F(SrmPeriphSettingsTest, StoringTheTableDoesNotWaitForABusyManager) {
  load_factory_defaults();
  drain_everything();
  std::promise<void> busy;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  veltrin::config::submit_store_edit([&busy, released] {
    busy.set_value();
    released.wait();
  });
  busy.get_future().wait();

  std::future<bool> stored =
      std::async(std::launch::async, [] { return ThreadComm::srm_periph_set_table(srm_periph_sample_table()); });
  const bool returned = stored.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Sent while the manager is still busy.
  const PostedPackets posted = take_posted_packets();
  release.set_value();
  EXPECT_TRUE(returned) << "storing the table waited for the manager";
  EXPECT_TRUE(stored.get());
  EXPECT_EQ(posted.gui, std::vector<int32_t>{GUI_DATA_IN_SAVED_PERIPH_CONFIG});
  ASSERT_EQ(posted.comm_in.size(), 1u);
  EXPECT_EQ(posted.comm_in[0].command, ThreadComm::COMM_IN_SRM_PERIPH_CONFIG);
  EXPECT_TRUE(working_text_gets_sample_table());
}

// A folder where the writer's temporary file goes makes the write fail.
TEST_F(SrmPeriphSettingsTest, AFailedSaveOfTheTableIsLoggedAndShown) {
  load_factory_defaults();
  drain_everything();
  RunningSystemEventLog log;
  make_folder("config/temporary-config.txt");
  EXPECT_TRUE(ThreadComm::srm_periph_set_table(srm_periph_sample_table()));
  // Served after the table's save; its own failure goes to its caller only.
  EXPECT_FALSE(ThreadComm::config_request_save().ok);
  std::string events;
  for (const SyslogEventRecord& event : RunningSystemEventLog::events()) events += event.details + ";";
  EXPECT_EQ(events, "Error saving the updated configuration data.;");
  std::vector<std::string> popups;
  for (const PostedPopup& posted : take_gui_inbox().popups) popups.push_back(posted.popup.message);
  EXPECT_EQ(popups, std::vector<std::string>{"Error saving the updated configuration data."});
  EXPECT_EQ(ThreadComm::srm_periph_table(), srm_periph_sample_table());
  std::filesystem::remove("config/temporary-config.txt");
}

TEST_F(SrmPeriphSettingsTest, TheSectionRoundTripsThroughTheTable) {
  bool seen = false;
  for (const char* line : {"serial_number\tkdose_1_expected\tkdose_2_expected", "10\t1\t0", "20\t0\t1"}) {
    ThreadComm::srm_periph_read_line(line, &seen);
  }
  const std::string text = written_text(ThreadComm::srm_periph_write_section);
  EXPECT_EQ(text, "[SRM Peripherals]\nserial_number\tkdose_1_expected\tkdose_2_expected\n10\t1\t0\n20\t0\t1\n");
}

TEST_F(SrmPeriphSettingsTest, SendingPostsBothPacketsAndSavesNothing) {
  ThreadComm::srm_periph_send();
  const PostedPackets posted = take_posted_packets();
  EXPECT_EQ(posted.gui, std::vector<int32_t>{GUI_DATA_IN_SAVED_PERIPH_CONFIG});
  ASSERT_EQ(posted.comm_in.size(), 1u);
  EXPECT_EQ(posted.comm_in[0].type, ThreadComm::COMM_IN_SUB_SRM);
  EXPECT_EQ(posted.comm_in[0].command, ThreadComm::COMM_IN_SRM_PERIPH_CONFIG);
}

}  // namespace
}  // namespace config_test
