// Helpers of the configuration manager tests: a fixture with a working folder
// of its own and a running manager, a stand-in client/farm/field store, an
// injectable system information record, the packets the manager posted to
// the thread inboxes and those it sent to the companion application, and a
// check that refuses every change.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "companion/send_data_event.h"
#include "config/change_set/change_tree_check.h"
#include "config/change_set/config_ref.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/system_info.h"
#include "support/clean_bus.h"
#include "support/temp_dir.h"

namespace config_test {

class FakeCffStore : public ThreadComm::ClientFarmFieldFiles {
 public:
  void initialize() override;
  void begin_load() override;
  void load_binary(const veltrin::protobuf::ClientFarmFieldConfig& tree) override;
  void begin_text_section(ThreadComm::CffTextSection section) override;
  void read_text_line(ThreadComm::CffTextSection section, const std::string& line) override;
  int finish_load(const ThreadComm::FileVersion& version) override;
  void write_text_sections(std::FILE* file) override;
  bool save_binary(int fd) override;
  void selected_field(veltrin::protobuf::ClientFarmFieldSingleConfig* selected) override;
  void send_selected_to_planter_control() override;
  void publish_selected_field(bool force) override;

  void set_tree(const veltrin::protobuf::ClientFarmFieldConfig& tree);
  veltrin::protobuf::ClientFarmFieldConfig tree();
  void set_selected(const std::string& field_name);
  void set_selected_number(const std::string& number);
  // What finish_load reports as fields the store had no room for.
  void set_fields_without_room(int count);
  std::vector<std::string> lines(ThreadComm::CffTextSection section);
  int binary_loads();
  int finished_loads();
  int selected_sent();
  int selections_published();
  // Runs on the manager thread inside the next selected_field call.
  void on_selected_field(std::function<void()> action);

 private:
  std::mutex mutex_;
  veltrin::protobuf::ClientFarmFieldConfig tree_;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_;
  std::map<ThreadComm::CffTextSection, std::vector<std::string>> lines_;
  int binary_loads_ = 0;
  int finished_loads_ = 0;
  int selected_sent_ = 0;
  int selections_published_ = 0;
  int fields_without_room_ = 0;
  std::function<void()> on_selected_;
};

// The record the system information source returns while a test runs.
void set_test_system_info(const ThreadComm::SystemInfo& info);

struct CommInRecord {
  int32_t type = 0;
  int32_t command = -1;
  std::vector<float> gains;                          // the down-force command's 54 gains
  std::vector<int32_t> offsets;                      // and zero offsets
  float values[2] = {0, 0};                          // radar pulses and speed
  int32_t value = 0;                                 // advanced value or primary packet
  std::optional<veltrin::config::ConfigRef> config;  // of a command carrying one
};

struct PostedPackets {
  std::vector<int32_t> data_proc;
  std::vector<int32_t> planter_control;
  std::vector<int32_t> mapping_control;
  std::vector<int32_t> gui;
  std::vector<bool> streaming_states;  // from the mapping I/O packets
  std::vector<CommInRecord> comm_in;
  std::vector<std::string> mapping_fields;  // field names of the selected-field packets
  std::vector<int64_t> screenshot_delays;
  std::vector<veltrin::config::ConfigRef> distributed;  // from the planter control packets
  std::vector<veltrin::config::ConfigRef> data_proc_configs;
};

// The message ids of a whole configuration and of a change, as sent to the
// companion application.
inline constexpr uint32_t kPlanterConfigId = 0xE0010001;
inline constexpr uint32_t kPlanterConfigChangesId = 0xE0010002;

// A packet published for the companion application: message id and payload.
struct SentPacket {
  uint32_t id = 0;
  std::string bytes;
};

// Records every SendDataEvent published on the bus, on a dispatcher of its own.
class SentPacketRecorder {
 public:
  SentPacketRecorder();
  ~SentPacketRecorder();
  SentPacketRecorder(const SentPacketRecorder&) = delete;
  SentPacketRecorder& operator=(const SentPacketRecorder&) = delete;

  // The packets published before the call and not taken yet, oldest first.
  // A marker published behind them shows when the bus has delivered them
  // all; a marker that does not arrive in time fails the test.
  std::vector<SentPacket> take();

 private:
  // The receiving side, shared with the bus's calls.
  struct Packets {
    void record(veltrin::mfi::event::SendDataEvent* event);

    std::mutex mutex;
    std::condition_variable marker_seen;
    std::vector<SentPacket> list;
    uint32_t markers_sent = 0;
    uint32_t markers_seen = 0;
  };

  std::shared_ptr<Packets> packets_ = std::make_shared<Packets>();
};

// Takes and releases every packet waiting in the inboxes the manager posts to.
PostedPackets take_posted_packets();

// Starts a manager over a working folder of the test's own, on a clean bus.
class ManagerTest : public BusTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The companion packets sent during the test.
  SentPacketRecorder& sent_packets() { return sent_packets_; }
  // Empties every inbox and outbox the manager fills, the audio inbox too.
  void drain_everything();

  // Empties "./config", writes an empty "./etc/config.txt" and loads the
  // start-up configuration: the defaults become the working set.
  void load_factory_defaults();
  // Commits the partial configuration `edit` writes as a change set's
  // overlay and waits until it was applied.
  void commit(const std::function<void(veltrin::config::PlanterConfig&)>& edit);
  // The planter configuration in the working set on disk.
  veltrin::config::PlanterConfig saved_planter_config();

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  FakeCffStore store_;
  SentPacketRecorder sent_packets_;
};

// Puts a check that refuses every change, "Refused by the check.", in
// place for a scope.
class RefusingCheck {
 public:
  RefusingCheck();
  ~RefusingCheck();
  RefusingCheck(const RefusingCheck&) = delete;
  RefusingCheck& operator=(const RefusingCheck&) = delete;

 private:
  veltrin::config::ChangeTreeCheck previous_;
};

// The test stand's defaults and an empty customer list.
void reset_test_stand();

// Empties the process-wide SRM peripheral table, as a fresh process has it.
void clear_srm_periph_table();

std::string text_of(const std::string& path);
void make_folder(const std::string& path);

}  // namespace config_test
