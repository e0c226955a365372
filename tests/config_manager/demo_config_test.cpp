// The configuration of demo mode: which simulation file a field number
// names, never a path outside the simulation folder; the demo load, the
// normal load in its place, and the working set left alone while demo
// mode is on.
#include "config_manager/demo_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config_manager/config_manager.h"
#include "config_manager/sound_settings.h"
#include "manager_test_support.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

std::string demo_sound_text(int alert_volume) {
  return "[Trelix Orvane Configuration]\ndisplay_unit_software_version=9.0.0\n[Sound Configuration]\nalert_volume=" +
         std::to_string(alert_volume) + "\n";
}

// The sound record at its defaults.
void reset_demo_sound() {
  bool seen = false;
  ThreadComm::sound_read_setting("keypress_sound", "Click 2", &seen);
}

ThreadComm::SystemInfo demo_on_info() {
  ThreadComm::SystemInfo info;
  info.demo = true;
  return info;
}

class DemoConfigTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    reset_demo_sound();
    make_folder("simdata");
  }
  void TearDown() override {
    reset_demo_sound();
    ManagerTest::TearDown();
  }
};

TEST_F(DemoConfigTest, TheFieldNumberNamesAFileOfTheSimulationFolderOnly) {
  for (const char* name : {"sim_12.dat", "sim_12_config.txt", "sim_7_config.txt", "sim_data_config.txt", "sim_.dat",
                           "sim_x y.dat", "sim_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.dat"}) {
    write_file_text(std::string("simdata/") + name, "");
  }
  // Files a number with a path in it would reach.
  make_folder("simdata/sim_..");
  write_file_text("simdata/sim_../x.dat", "");
  make_folder("simdata/sim_a");
  write_file_text("simdata/sim_a/b.dat", "");
  struct Case {
    const char* number;
    int found;
    const char* path;
  };
  const Case cases[] = {
      {"12", 1, "./simdata/sim_12.dat"},
      {"7", 1, "./simdata/sim_7_config.txt"},
      {"99", 1, "./simdata/sim_data_config.txt"},
      {"Field-01_b", 1, "./simdata/sim_data_config.txt"},
      {"../x", 0, ""},
      {"a/b", 0, ""},
      {"", 0, ""},
      {"x y", 0, ""},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0, ""},                              // 33 characters
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, "./simdata/sim_data_config.txt"},  // 32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::string path = "left over";
    EXPECT_EQ(ThreadComm::demo_config_path(c.number, &path), c.found);
    EXPECT_EQ(path, c.path);
  }
  std::string path;
  EXPECT_EQ(ThreadComm::demo_config_path(nullptr, &path), 0);
  EXPECT_EQ(ThreadComm::demo_config_path("12", nullptr), 0);
  std::filesystem::remove("simdata/sim_data_config.txt");
  EXPECT_EQ(ThreadComm::demo_config_path("99", &path), 0);
}

TEST_F(DemoConfigTest, DemoModeLoadsTheFieldsDemoConfigurationAndNeverSavesOverTheWorkingSet) {
  make_folder("config");
  write_file_text("config/config.txt", demo_sound_text(33));
  write_file_text("simdata/sim_12_config.txt", demo_sound_text(11));
  write_file_text("simdata/sim_data_config.txt", demo_sound_text(22));
  make_folder("simdata/sim_..");
  write_file_text("simdata/sim_../x_config.txt", demo_sound_text(44));
  ASSERT_TRUE(ThreadComm::load_demo_config(false));
  EXPECT_EQ(ThreadComm::sound_config_get().alert_volume, 33);
  const std::string working = text_of("config/config.txt");

  set_test_system_info(demo_on_info());
  struct Case {
    const char* number;
    int alert_volume;
  };
  const Case cases[] = {{"12", 11}, {"99", 22}, {"../x", 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    store_.set_selected_number(c.number);
    ASSERT_TRUE(ThreadComm::load_demo_config(true));
    EXPECT_EQ(ThreadComm::sound_config_get().alert_volume, c.alert_volume);
    // A setter's save while demo mode is on.
    veltrin::config::SoundConfig louder = ThreadComm::sound_config_get();
    louder.playback_volume = 60;
    ThreadComm::sound_config_apply(louder, true);
    EXPECT_EQ(text_of("config/config.txt"), working);
  }
}

TEST_F(DemoConfigTest, WithoutAnyConfigurationOfItsOwnDemoModeTakesTheFactorySet) {
  make_folder("etc");
  write_file_text("etc/config.txt", demo_sound_text(55));
  set_test_system_info(demo_on_info());
  store_.set_selected_number("12");
  ASSERT_TRUE(ThreadComm::load_demo_config(true));
  EXPECT_EQ(ThreadComm::sound_config_get().alert_volume, 55);
}

TEST_F(DemoConfigTest, LeavingDemoModeLoadsTheWorkingSetAndAppliesTheSound) {
  make_folder("config");
  write_file_text("config/config.txt", demo_sound_text(33));
  write_file_text("simdata/sim_12_config.txt", demo_sound_text(11));
  set_test_system_info(demo_on_info());
  store_.set_selected_number("12");
  ASSERT_TRUE(ThreadComm::load_demo_config(true));
  EXPECT_EQ(ThreadComm::sound_config_get().alert_volume, 11);

  set_test_system_info({});
  drain_everything();
  ASSERT_TRUE(ThreadComm::load_demo_config(false));
  EXPECT_EQ(ThreadComm::sound_config_get().alert_volume, 33);
  int sound_packets = 0;
  while (void* memory = ThreadComm::audio_in_pop()) {
    ++sound_packets;
    release_packet(memory);
  }
  EXPECT_EQ(sound_packets, 16);  // the load's and the one after it
}

}  // namespace
}  // namespace config_test
