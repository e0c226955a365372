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
#include <deque>
#include <string>
#include <vector>

#include "config/config_data_snapshot.h"
#include "dataproc/monitors/neighbour_inputs.h"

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
};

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

 private:
  // Types 1 and 2: the seed packet (null: no seed data) and configuration.
  int save(SnapshotSlot& slot, const ThreadComm::DcBodyHeader* seed_packet, const ThreadComm::ConfigData& config,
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
};
