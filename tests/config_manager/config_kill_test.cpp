// A save loop killed with SIGKILL at random moments: after each kill the
// next start has one complete set, all three files of the last save the
// loop reported finished or of the one after it (in flight), and no
// temporary file or journal is left. ORV_CONFIG_KILLS sets the number of
// kills (tools/config-kill-check runs 300).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "config/change_set/config_ref.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_set_journal.h"
#include "manager_test_support.h"
#include "support/ready_child.h"
#include "support/running_system_event_log.h"

namespace config_test {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 30;
constexpr int kMaxDelayUs = 12'000;

int kill_count() {
  const char* text = std::getenv("ORV_CONFIG_KILLS");
  return text != nullptr ? std::atoi(text) : kDefaultKills;
}

// The save loop in the working folder, numbering its sets from first + 1;
// returns once its first set is saved (pid -1 when it could not start).
ReadyChild start_save_loop(long first) {
  return start_ready_child({ORV_SAVE_LOOP_PATH, fs::current_path().string(), std::to_string(first)});
}

// The set number each file of the working set carries, "text/planter/cff".
std::string set_numbers_on_disk() {
  veltrin::config::PlanterConfig planter;
  veltrin::protobuf::ClientFarmFieldConfig tree;
  const bool planter_read = planter.ParseFromString(text_of("config/planter_config.dat"));
  const bool tree_read = tree.ParseFromString(text_of("config/cff_config.dat"));
  const std::string text = text_of("config/config.txt");
  const std::string header = "[Field Configurations]\n";
  const std::size_t field = text.find(header);
  std::string text_name = "<none>";
  if (field != std::string::npos) {
    const std::size_t start = field + header.size();
    text_name = text.substr(start, text.find('\n', start) - start);
  }
  const bool has_field = tree_read && tree.client_size() == 1 && tree.client(0).farm_size() == 1 &&
                         tree.client(0).farm(0).field_size() == 1;
  return text_name + "/" + (planter_read ? planter.gps().model() : "<unreadable>") + "/" +
         (has_field ? tree.client(0).farm(0).field(0).name() : "<no field>");
}

std::string leftovers() {
  std::string found;
  for (const auto& entry : fs::recursive_directory_iterator("config")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("temporary-") || name == ThreadComm::kJournalName || name == "damaged") {
      found += entry.path().string() + " ";
    }
  }
  return found;
}

using ConfigKillTest = ManagerTest;

TEST_F(ConfigKillTest, EveryKillLeavesTheLastFinishedSetComplete) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, kMaxDelayUs);
  load_factory_defaults();
  const int kills = kill_count();
  for (int kill_number = 0; kill_number < kills; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    // Sets of this round are numbered above first.
    const long first = 1'000'000L * (kill_number + 1);
    ReadyChild loop = start_save_loop(first);
    ASSERT_GT(loop.pid, 0) << "the save loop did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(kill(loop.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(loop.pid, &status, 0), loop.pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself";
    read_last_report(loop);
    const long finished = std::stol(loop.last_report);

    RunningSystemEventLog log;
    ThreadComm::DUConfigManagerImpl::stop();
    ThreadComm::DUConfigManagerImpl::start();
    store_.set_tree({});
    drain_everything();
    ThreadComm::load_configuration_at_startup();

    const std::string numbers = set_numbers_on_disk();
    const std::string name = numbers.substr(0, numbers.find('/'));
    ASSERT_EQ(numbers, name + "/" + name + "/" + name);
    ASSERT_TRUE(name.starts_with("save ")) << name;
    const long kept = std::stol(name.substr(5));
    ASSERT_TRUE(kept == finished || kept == finished + 1) << name << " after save " << finished;
    EXPECT_EQ(veltrin::config::ConfigRef::current().config().gps().model(), name);
    ASSERT_EQ(leftovers(), "");
    ASSERT_TRUE(RunningSystemEventLog::events().empty());
  }
}

}  // namespace
}  // namespace config_test
