// The seed-meter test stand: its state machine (idle, start requested,
// running, ending, completed), the commands that keep the stand's meter
// motor, drive and blower set, the measurements of its periodic data, the
// seed statistics of a running test, the test log and the browsing and
// editing of stored runs. One mutex guards all of it; the data processing
// thread drives it, the screens call its requests. Messages are
// translated; message pointers may be null.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "config/test_stand/test_stand_settings.h"
#include "dataproc/test_stand/seed_statistics.h"
#include "dataproc/test_stand/test_log.h"
#include "packets/gui_live_records.h"

class TestStandOutputs;

namespace ThreadComm {
struct DcBodyHeader;
}  // namespace ThreadComm

// What the module reads of the active crop.
struct TestStandCrop {
  std::string name;
  std::string seed_name;         // of the crop's first hybrid
  std::string seed_description;  // format_seed_description of that hybrid
  float moderate_misplacement_threshold = 0.0F;  // inches
  float severe_misplacement_threshold = 0.0F;    // inches
  float loss_good_threshold = 0.0F;
  CalvexCropFigures figures;
};

// The inputs of each call from the data processing thread.
struct TestStandInputs {
  veltrin::config::CalvexUltraSettings settings;
  TestStandCrop crop;
  TestLogDisplayInfo display;
  int64_t now_us = 0;       // monotonic
  int64_t wall_seconds = 0;  // since 1970
};

// "%.0lf/lb %s" (or "/kg" with metric units) when seeds per pound is above
// 0, else the shape alone; at most 24 characters.
std::string format_seed_description(double seeds_per_pound, const std::string& shape, bool metric);

// The last values of each command sent to the stand; -1: none yet.
struct TestStandCommandsSent {
  int32_t meter_enabled = -1;
  int32_t counter_clockwise = -1;
  int32_t meter_speed = -1;
  int32_t data_mode = -1;
  int32_t drive_enabled = -1;
  int32_t drive_cells = -1;
  float drive_nominal_spacing = -1.0F;
  float drive_ground_speed = -1.0F;
  int32_t drive_tank = -1;
  int32_t blower_enabled = -1;
  int32_t blower_manual = -1;
  int32_t blower_value = -1;
  int32_t test_cells = -1;
  int32_t test_seeds_per_drop = -1;
  double threshold_population = -1.0;
  float threshold_row_spacing = -1.0F;
  float threshold_moderate = -1.0F;
  float threshold_severe = -1.0F;
};

struct CalvexUltraTestStand {
  explicit CalvexUltraTestStand(std::string data_folder = "./data") : log(std::move(data_folder)) {}

  CalvexUltraTestStatus status{};
  CalvexUltraTestRecord record{};
  CalvexSeedStatistics statistics;
  CalvexUltraTestLog log;
  int32_t selected_test = -1;
  veltrin::config::CalvexUltraSettings settings_copy;
  TestStandInputs inputs;  // of the last call from the data processing thread
  TestStandCommandsSent sent;
  double torque_sum = 0.0;
  double meter_speed_sum = 0.0;
  double ground_speed_sum = 0.0;
  double vacuum_sum = 0.0;
  int32_t samples = 0;
  int64_t speed_alarm_since_us = 0;
  float speed_alarm_target = -1.0F;
  int64_t vacuum_alarm_since_us = 0;
  float vacuum_alarm_target = -1.0F;
  bool max_speed_notice_given = false;
  int64_t record_posted_us = 0;
  CalvexUltraTestStatus status_posted{};
  bool status_ever_posted = false;
  TestStandOutputs* outputs = nullptr;
};

// The module's state; hold the mutex while touching it.
std::mutex& calvex_ultra_test_stand_mutex();
CalvexUltraTestStand& calvex_ultra_test_stand();
// A fresh module over data_folder with these outputs (null: the real
// ones); closes the database of the old one.
void calvex_ultra_reset_test_stand(const std::string& data_folder = "./data", TestStandOutputs* outputs = nullptr);

// The data processing thread's calls.
void calvex_ultra_start(const TestStandInputs& in);
void calvex_ultra_shutdown();
void calvex_ultra_update(const TestStandInputs& in);
void calvex_ultra_process_data(const ThreadComm::DcBodyHeader& packet, const TestStandInputs& in);
// Returns the test state; in state 4 the packet is the stand's alone.
int32_t calvex_ultra_process_live_seeds(const ThreadComm::DcBodyHeader& packet, const TestStandInputs& in);
void calvex_ultra_ready(const TestStandInputs& in);
// Notification kinds 10 (blower shut down) and 11 (meter motor shut down).
void calvex_ultra_notification(int32_t kind);
void calvex_ultra_motor_status(const ThreadComm::DcBodyHeader& packet);
// Stores generate_cxultra_runs made-up runs (development).
void calvex_ultra_add_dummy_tests(const TestStandInputs& in);

// The screens' requests.
bool calvex_ultra_start_test(std::string* message);
bool calvex_ultra_stop_test(std::string* message);
bool calvex_ultra_test_in_progress();
void calvex_ultra_start_pulse_capture(bool clear_totals);
// Posts the record and the seed sensor counts, zeroing the three pulse totals first when reset.
void calvex_ultra_test_stand_publish(bool reset);
// The speed at 100 meter revolutions per minute, mph.
float calvex_ultra_max_ground_speed(bool already_locked);
bool calvex_ultra_max_speed_reached();
void calvex_ultra_suppress_max_speed_notice();
CalvexUltraTestStatus calvex_ultra_get_status();
CalvexUltraTestRecord calvex_ultra_get_test_record();
bool calvex_ultra_get_live_seeds(int32_t test_number, int32_t sensor, std::vector<CalvexLiveSeed>* out);

// Browsing and editing the stored runs.
bool load_calvex_ultra_test(int32_t test_number, bool only_if_held, std::string* message);
bool load_newest_test(std::string* message);
bool load_previous_test();
bool load_next_test();
bool calvex_ultra_can_delete(std::string* message);
bool calvex_ultra_delete_selected(std::string* message);
bool calvex_ultra_update_field(const std::string& column, const std::string& value);
bool calvex_ultra_clear_log(int32_t a, int32_t b, std::string* message);
bool calvex_ultra_completed_test_selected();
bool calvex_ultra_log_test_selected();
// Whether the current run is the highest-numbered stored run.
bool is_latest_test();
bool calvex_ultra_live_settings();
// A copy of the list of stored runs.
CalvexUltraTestSummaries calvex_ultra_test_summaries();

// The log as the CSV file "<data>/CalvexUltra/calvex_ultra_test_data_<number>.csv"
// (any thread): true without writing when number is below minimum, or when
// neither the log nor the file changed since the last export; false when
// the drive is above 95 % full or a folder or the file cannot be made.
bool calvex_ultra_export_log(int32_t number, int32_t minimum);
// Reads such a file into the log by column name; false only when the file
// cannot be opened. The message tells how many runs were imported.
bool calvex_ultra_import_log(const std::string& path, std::string* message);
