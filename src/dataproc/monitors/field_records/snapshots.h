// Snapshots: files under the data folder that record, for a short stretch
// of planting, the raw per-seed data of every row with the recent GPS track
// and the configuration. The data processing thread asks the connectors to
// capture a number of seeds per row (type 1 on request, type 2 when a row
// fails; up to five at once), follows the capture and writes the file when
// the data arrive, or without seed data when none come. Type 3 saves the
// last meter test-stand run. At most 100 files a day are written.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "config/change_set/config_data_snapshot.h"
#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "dataproc/test_stand/seed_statistics.h"
#include "packets/gui_live_records.h"

struct LocationRecord;

// One GPS record of a snapshot, 32 bytes in the file.
struct SnapshotGpsRecord {
  int32_t time;  // whole seconds of the latest GPS reading
  double latitude;
  double longitude;
  float ground_speed;
  float seeds_per_row;
  int32_t reading;  // the planting record's spacing sample
};

struct SnapshotSlot {
  int32_t type = 0;  // 0: free
  int32_t trigger_row = -1;
  int32_t acquired = 0;
  int64_t start_time_us = 0;  // wall clock at the request
  std::vector<SnapshotGpsRecord> gps_records;
};

// What a snapshot reads of the data processing thread.
struct SnapshotInputs {
  int32_t system_mode = 0;
  // The modules carry the current configuration.
  bool modules_configured = false;
  float data_drive_used_percent = 0.0f;
  int64_t wall_us = 0;
  // Of the display, for the test-stand file.
  uint32_t hardware_version = 0;
  uint32_t serial_number = 0;
};

// The test stand's held seed records of sensors 0 and 1.
using SnapshotSensorSeeds = std::array<std::vector<CalvexLiveSeed>, kCxLiveSeedSensors>;

// The inputs as the data processing thread's record holds them now.
SnapshotInputs snapshot_inputs(const system_info_data& info, int32_t system_mode);

class Snapshot {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kFirstSection = 3;
  static constexpr int kFilesPerDay = 100;
  static constexpr std::size_t kGpsHistoryRecords = 1000;
  static constexpr float kGpsHistorySeeds = 1000.0f;

  explicit Snapshot(std::string data_folder = "./data") : data_folder_(std::move(data_folder)) {}

  // 1 when started; a failure or result text goes to message when given.
  int request(const ThreadComm::ConfigData& config, int32_t type, int32_t trigger_row, std::string* message,
              const SnapshotInputs& in);
  // Type 3 in system mode 4, else type 1, trigger row 0.
  int request_manual(const ThreadComm::ConfigData& config, std::string* message, const SnapshotInputs& in);
  int request_row_failure(const ThreadComm::ConfigData& config, const SnapshotInputs& in);
  void process_data(const ThreadComm::DcBodyHeader& packet, const ThreadComm::ConfigData& config,
                    const SnapshotInputs& in);
  void process_status(const ThreadComm::DcBodyHeader& packet);
  // Once a second: the first snapshot in use advances by 80 seeds.
  void tick(const ThreadComm::ConfigData& config, const SnapshotInputs& in);
  int any_active() const;

  void add_gps_record(const LocationRecord& record, float ground_speed);
  void reset_gps_history();
  void reset();

  const std::deque<SnapshotGpsRecord>& gps_history() const { return gps_history_; }
  // The seeds per row the GPS history covers.
  float gps_history_seeds() const { return gps_history_seeds_; }
  const std::array<SnapshotSlot, kSlots>& slots() const { return slots_; }
  // The number of the last test-stand test saved; -1: none.
  int32_t last_saved_test() const { return last_saved_test_; }

 private:
  using SnapshotFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

  // Type 3: saves the stand's most recently completed test.
  int request_test_stand(std::string* message, const SnapshotInputs& in);
  // Opens the day's next free file of the type in a folder (one plain
  // name) below the data folder; null, logged, when it cannot.
  SnapshotFile open_file(const std::string& folder_name, int32_t type, const SnapshotInputs& in,
                         std::string* path) const;
  // Types 1 and 2: the seed packet (null: no seed data) and configuration.
  int save(SnapshotSlot& slot, const ThreadComm::DcBodyHeader* seed_packet, const ThreadComm::ConfigData& config,
           const SnapshotInputs& in);
  int save_test_stand(const SnapshotSlot& slot, const CalvexUltraTestRecord& test, const SnapshotSensorSeeds& seeds,
                      const SnapshotInputs& in);
  void free_slot(SnapshotSlot& slot) { slot = SnapshotSlot{}; }
  // The slot of a module's snapshot section; null, logged, when the section
  // is not one of the slots' or its slot is free.
  SnapshotSlot* active_slot(int32_t section, const char* what);
  void post_progress();

  std::string data_folder_;
  std::array<SnapshotSlot, kSlots> slots_{};
  std::deque<SnapshotGpsRecord> gps_history_;
  float gps_history_seeds_ = 0.0f;
  std::array<int32_t, 2> last_progress_{-1, -1};
  int32_t last_saved_test_ = -1;
};
