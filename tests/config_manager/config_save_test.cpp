// Saving and distribution: what reaches which thread after a save, by the
// class of the change; the configuration event; and when the working set
// is written (demo and simulation files, drive space, the config folder).
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "config/change_set/config_events.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "event/event_bus.h"
#include "manager_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"

namespace config_test {
namespace {

namespace fs = std::filesystem;
using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

using ConfigSaveTest = ManagerTest;

// Receives the configuration events on a dispatcher thread of its own.
class EventListener {
 public:
  // The receiver exists before the constructor body runs, because its member initializer creates
  // it. A configuration sent right after construction is therefore collected.
  EventListener() {
    veltrin::event::EventBus::instance().subscribe<veltrin::event::PlanterCfgEvent>(configs_, &Configs::receive,
                                                                                    "config-test");
  }
  // The receiver's address identifies the subscription here, so this must be the same object that
  // was handed to subscribe.
  ~EventListener() { veltrin::event::EventBus::instance().unsubscribeAll(configs_.get()); }

  // Returns the oldest event's configuration, even if it arrived before the call, since the
  // predicate is checked before any waiting. After 20 seconds without an event it returns an empty
  // ConfigRef, so a missing event ends in a failed comparison and not in a hang.
  ConfigRef wait_for_first() {
    std::unique_lock<std::mutex> lock(configs_->mutex);
    configs_->arrived.wait_for(lock, std::chrono::seconds(20), [this] { return !configs_->list.empty(); });
    return configs_->list.empty() ? ConfigRef() : configs_->list.front();
  }

 private:
  // The receiving side, shared with the bus's calls.
  struct Configs {
    // Runs on the dispatcher thread while the test thread may be waiting; the mutex guards the
    // list on both sides.
    void receive(veltrin::event::PlanterCfgEvent* event) {
      std::lock_guard<std::mutex> lock(mutex);
      list.push_back(event->config());
      arrived.notify_all();
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<ConfigRef> list;
  };

  std::shared_ptr<Configs> configs_ = std::make_shared<Configs>();
};

// Listening starts before the load, so the event that the load causes cannot be missed. The text
// file is empty, so whatever the distributed configuration holds was filled in by the load itself.
TEST_F(ConfigSaveTest, ANewConfigurationReachesEveryThreadAndTheModulesInOrder) {
  EventListener listener;
  make_folder("etc");
  write_file_text("etc/config.txt", "");
  ThreadComm::ConfigLoadSpec factory;
  factory.text_path = "etc/config.txt";
  ASSERT_TRUE(ThreadComm::config_request_load(factory).ok);
  const PostedPackets posted = take_posted_packets();

  // The first load hands the display settings on too, at their defaults.
  EXPECT_EQ(posted.planter_control,
            (std::vector<int32_t>{PLANTER_CONTROL_IN_CONFIG, PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING}));
  EXPECT_EQ(posted.mapping_control, (std::vector<int32_t>{MAPPING_CONTROL_IN_PLANTER_CONFIG}));
  using namespace ThreadComm;
  // The load sends the stored peripheral table first, then the apply the configuration.
  const std::vector<std::pair<int32_t, int32_t>> expected_commands = {
      {COMM_IN_SUB_SRM, 1},          {COMM_IN_SUB_SV, 1},  {COMM_IN_SUB_INCAB, 0},
      {COMM_IN_SUB_KV, 0},           {COMM_IN_SUB_TK, 10}, {COMM_IN_SUB_TK, 13},
      {COMM_IN_ADVANCED_CONFIG, -1}, {COMM_IN_SUB_CPM, 0}, {COMM_IN_SUB_SRM, 0},
  };
  // Reduced to pairs of type and command in arrival order, so one comparison checks order, count
  // and content. A packet that is extra, absent or swapped with another fails it.
  std::vector<std::pair<int32_t, int32_t>> commands;
  for (const CommInRecord& record : posted.comm_in) commands.emplace_back(record.type, record.command);
  EXPECT_EQ(commands, expected_commands);
  EXPECT_EQ(posted.data_proc.size(), 2u);
  EXPECT_EQ(posted.gui, (std::vector<int32_t>{GUI_DATA_IN_SAVED_PERIPH_CONFIG, GUI_DATA_IN_CONFIG,
                                              GUI_DATA_IN_DISPLAY_CONFIG, GUI_DATA_IN_SCHEDULE_SCREENSHOTS}));
  EXPECT_EQ(posted.screenshot_delays, (std::vector<int64_t>{1'800'000'000}));

  ASSERT_EQ(posted.distributed.size(), 1u);
  // The threads get one distribution for the whole load. The event listener must hold the same
  // shared object as the threads, not an equal copy.
  const ConfigRef distributed = posted.distributed[0];
  EXPECT_EQ(distributed.config().crop_size(), 2);
  EXPECT_EQ(listener.wait_for_first().shared_config(), distributed.shared_config());
}

// Emptying the posted packets after the load leaves only those of the save to be looked at; the
// tests below start the same way. Removing config.txt first makes its return proof that the save
// wrote it, although no setting had changed.
TEST_F(ConfigSaveTest, AnUnchangedSaveRewritesTheFilesAndSendsOnlyTheScreenshotDelay) {
  load_factory_defaults();
  take_posted_packets();
  fs::remove("config/config.txt");
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_TRUE(fs::exists("config/config.txt"));
  const PostedPackets posted = take_posted_packets();
  EXPECT_TRUE(posted.data_proc.empty());
  EXPECT_TRUE(posted.planter_control.empty());
  EXPECT_TRUE(posted.mapping_control.empty());
  EXPECT_TRUE(posted.comm_in.empty());
  EXPECT_EQ(posted.gui, (std::vector<int32_t>{GUI_DATA_IN_SCHEDULE_SCREENSHOTS}));
}

// Each case makes one edit on fresh factory defaults and expects exactly one data processing
// packet, whose command tells how far that thread must reset. The same drive system edit appears
// with demo mode off and on: only with it off does the command ask for a user reset.
TEST_F(ConfigSaveTest, TheDataProcessingThreadIsToldTheClassOfEachChange) {
  struct Case {
    const char* name;
    bool demo;
    std::function<void(PlanterConfig&)> edit;
    int32_t command;
    // True when the mapping thread must also be told to load the prescription, after it has got
    // the planter configuration.
    bool product_drives;
  };
  const Case cases[] = {
      {"electric drives", false,
       [](PlanterConfig& c) { c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR); },
       PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET, false},
      {"electric drives in demo mode", true,
       [](PlanterConfig& c) { c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR); },
       PROC_CMD_CHANGE_CONFIG, false},
      {"row count", false, [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(24); },
       PROC_CMD_CHANGE_CONFIG_WITH_TESTS, false},
      {"active crop's averaging window", false,
       [](PlanterConfig& c) {
         // The overlay lists two crops, as many as a load from an empty text yields in the first
         // test, and sets a window on the first one only.
         c.add_crop()->set_averaging_window_size(100);
         c.add_crop();
       },
       PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET, false},
      {"a drive becomes a liquid drive", false,
       [](PlanterConfig& c) {
         DriveSection* drive = c.mutable_variable_rate()->add_planting_drive_section();
         drive->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
         drive->add_tank()->set_default_population(20.0);  // a liquid rate, not a seed population
       },
       PROC_CMD_CHANGE_CONFIG_WITH_TESTS, true},
      {"anything else", false, [](PlanterConfig& c) { c.mutable_tractor()->mutable_gps_offset()->set_y(2.5f); },
       PROC_CMD_CHANGE_CONFIG, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The system information goes back to its defaults before the load, so the demo flag of the
    // case before has no part in the baseline. The flag of this case is set only once the
    // baseline's packets are taken, and so applies to the edit alone.
    set_test_system_info({});
    load_factory_defaults();
    take_posted_packets();
    ThreadComm::SystemInfo info;
    info.demo = c.demo;
    set_test_system_info(info);
    commit(c.edit);
    const PostedPackets posted = take_posted_packets();
    EXPECT_EQ(posted.data_proc, (std::vector<int32_t>{c.command}));
    EXPECT_EQ(posted.planter_control, (std::vector<int32_t>{PLANTER_CONTROL_IN_CONFIG}));
    const std::vector<int32_t> mapping =
        c.product_drives ? std::vector<int32_t>{MAPPING_CONTROL_IN_PLANTER_CONFIG, MAPPING_CONTROL_IN_LOAD_PRESCRIPTION}
                         : std::vector<int32_t>{MAPPING_CONTROL_IN_PLANTER_CONFIG};
    EXPECT_EQ(posted.mapping_control, mapping);
  }
}

// The selected field lives in the store and not in the planter configuration. The save still tells
// data processing and the GUI, and the mapping thread gets the field by name, but planter control
// and the modules hear nothing.
TEST_F(ConfigSaveTest, AChangeOfTheSelectedFieldAloneSendsTheFieldButNoConfiguration) {
  load_factory_defaults();
  take_posted_packets();
  store_.set_selected("North 40");
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  const PostedPackets posted = take_posted_packets();
  EXPECT_EQ(posted.data_proc, (std::vector<int32_t>{PROC_CMD_CHANGE_CONFIG}));
  EXPECT_EQ(store_.selected_sent(), 1);
  EXPECT_EQ(posted.mapping_control, (std::vector<int32_t>{MAPPING_CONTROL_IN_FIELD_CONFIG}));
  EXPECT_EQ(posted.mapping_fields, (std::vector<std::string>{"North 40"}));
  EXPECT_TRUE(posted.planter_control.empty());
  EXPECT_TRUE(posted.comm_in.empty());
  EXPECT_EQ(posted.gui, (std::vector<int32_t>{GUI_DATA_IN_CONFIG, GUI_DATA_IN_SCHEDULE_SCREENSHOTS}));
}

TEST_F(ConfigSaveTest, TheModulesGetTheGainsOfAtMost54LoadRows) {
  // 60 rows are more than the packet holds, so the surplus must be dropped; 8 rows are fewer, so
  // the rest of the packet must stay zero.
  for (const int rows : {60, 8}) {
    SCOPED_TRACE(rows);
    load_factory_defaults();
    // Row 0 gets 0.010, row 7 gets 0.017 and row 59 gets 0.069. As all differ, a gain in the wrong
    // slot shows. The same function gives the expected value later, so the floats can be compared
    // exactly.
    take_posted_packets();
    // Gains within 0.01 to 0.5, one of its own for every row.
    const auto gain_of = [](int i) { return 0.01f + 0.001f * static_cast<float>(i); };
    commit([rows, gain_of](PlanterConfig& overlay) {
      for (int i = 0; i < rows; ++i) {
        auto* row = overlay.mutable_sensors()->mutable_load()->add_row();
        row->set_gain(gain_of(i));
        // Counting from 1 keeps every real offset apart from the 0 expected in an unused slot.
        row->set_zero_offset(i + 1);
      }
    });
    const PostedPackets posted = take_posted_packets();
    // Points into the posted packets, which live until the end of this pass. Should several
    // records match, the last one is used; the first test lists the same pair of type and command
    // among those a load sends.
    const CommInRecord* load_rows = nullptr;
    for (const CommInRecord& record : posted.comm_in) {
      if (record.type == ThreadComm::COMM_IN_SUB_TK && record.command == 10) load_rows = &record;
    }
    ASSERT_NE(load_rows, nullptr);
    // Goes through all slots of the packet and not just the configured rows. With 8 rows, slot 7
    // must hold 0.017 and offset 8, while slots 8 and up must hold 0.
    for (int i = 0; i < ThreadComm::kCommInLoadRows; ++i) {
      const bool present = i < rows;
      EXPECT_EQ(load_rows->gains[static_cast<std::size_t>(i)], present ? gain_of(i) : 0.0f);
      EXPECT_EQ(load_rows->offsets[static_cast<std::size_t>(i)], present ? i + 1 : 0);
    }
  }
}

TEST_F(ConfigSaveTest, DemoAndSimulationConfigurationsNeverReachTheWorkingSet) {
  load_factory_defaults();
  commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });
  // The bytes of the saved file with 24 rows are the reference for both blocked cases below.
  // Comparing whole contents catches any rewrite that changes the file, not only a changed row
  // count.
  const std::string working = text_of("config/planter_config.dat");

  // Demo mode without save_demo_config: nothing written, no failure.
  ThreadComm::SystemInfo demo;
  demo.demo = true;
  set_test_system_info(demo);
  commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(8); });
  EXPECT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_EQ(text_of("config/planter_config.dat"), working);

  // A simulation configuration, even with saving in demo mode allowed and
  // with demo mode off again.
  opt::save_demo_config = 1;
  make_folder("simdata");
  write_file_text("simdata/sim_01_config.txt", "");
  ASSERT_TRUE(ThreadComm::load_config_files("./simdata/sim_01_config.txt", nullptr, nullptr, 1, 1, nullptr, 0, 1));
  // With demo mode off and saving in demo mode allowed, only the origin of the loaded
  // configuration is left to keep the 6 rows out of the working set.
  set_test_system_info({});
  commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(6); });
  EXPECT_EQ(text_of("config/planter_config.dat"), working);

  // The working set loaded again is saved as before.
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 0));
  // Loading the working set lifts the block that the simulation file brought, so this commit must
  // reach the disk.
  commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(32); });
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 32u);
  opt::save_demo_config = 0;
}

// What counts is the folder a path leads to, not its spelling: a doubled slash, a detour through
// the parent folder, an absolute path and a symbolic link all still mean simdata.
TEST_F(ConfigSaveTest, ASimulationSetNamedAnyWayNeverReachesTheWorkingSet) {
  load_factory_defaults();
  make_folder("simdata");
  // The name begins with that of the simulation folder but is a different folder. A check that
  // only compared the start of the path would wrongly block its configuration.
  make_folder("simdata2");
  write_file_text("simdata/sim_01_config.txt", "");
  write_file_text("simdata2/sim_01_config.txt", "");
  // The link's target is relative, so it resolves from the folder that holds the link and leads to
  // the simdata beside it.
  fs::create_symlink("simdata", "demo");
  struct Case {
    std::string path;
    bool simulation;
  };
  const Case cases[] = {
      {"simdata/sim_01_config.txt", true},
      {".//simdata/sim_01_config.txt", true},
      {"./simdata/../simdata/sim_01_config.txt", true},
      {fs::absolute("simdata/sim_01_config.txt").string(), true},
      {"demo/sim_01_config.txt", true},
      {"./simdata2/sim_01_config.txt", false},
  };
  uint32_t rows = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Puts the working set back in force, so the simulation state of the case before does not
    // carry over. The reference is read after this load and before the next, so it covers only the
    // case's own load and commit.
    ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 0));
    const std::string working = text_of("config/planter_config.dat");
    ASSERT_TRUE(ThreadComm::load_config_files(c.path.c_str(), nullptr, nullptr, 1, 1, nullptr, 0, 1));
    // The count is raised inside the edit, through the reference: 11 for the first case, up to 16
    // for the sixth. The check below therefore compares with the very number that was committed.
    commit([&](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(++rows); });
    if (c.simulation) {
      EXPECT_EQ(text_of("config/planter_config.dat"), working);
    } else {
      EXPECT_EQ(saved_planter_config().planter().num_rows(), rows);
    }
  }
}

TEST_F(ConfigSaveTest, AFullDataDriveStopsTheWriteWithAMessage) {
  load_factory_defaults();
  struct Case {
    float used;
    int x86;
    bool written;
  };
  // Exactly 98 percent used still writes and 98.1 does not, so the limit itself is allowed. With
  // the x86 option set, even 99.5 percent does not stop the write.
  const Case cases[] = {{98.0f, 0, true}, {98.1f, 0, false}, {99.5f, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    ThreadComm::SystemInfo info;
    info.data_drive_used_percent = c.used;
    set_test_system_info(info);
    opt::x86 = c.x86;
    // Without the old file, its existence after the save tells whether this save wrote it.
    fs::remove("config/config.txt");
    const veltrin::config::ValidationResult result = ThreadComm::config_request_save();
    EXPECT_EQ(result.ok, c.written);
    EXPECT_EQ(fs::exists("config/config.txt"), c.written);
    if (!c.written) {
      // A search backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the text.
      EXPECT_EQ(result.message.rfind("Error saving configuration changes due to insufficient", 0), 0u);
    }
  }
  opt::x86 = 0;
}

TEST_F(ConfigSaveTest, AConfigFolderThatCannotBeMadeIsAFailure) {
  load_factory_defaults();
  fs::remove_all("config");
  // A plain file takes the folder's name, so the folder cannot be created. The save must report
  // that and leave the file as it was, not clear it out of the way.
  write_file_text("config", "a plain file");
  const veltrin::config::ValidationResult result = ThreadComm::config_request_save();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Error saving the updated configuration data.");
  EXPECT_EQ(text_of("config"), "a plain file");
}

}  // namespace
}  // namespace config_test
