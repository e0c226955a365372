// The test stand's state, its shared steps and the screens' requests.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "config/test_stand/test_stand_speed_limit.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/test_stand/stand_commands.h"
#include "dataproc/test_stand/test_stand.h"
#include "dataproc/test_stand/test_stand_internal.h"
#include "dataproc/test_stand/test_stand_outputs.h"
#include "i18n/text_spec.h"
#include "packets/gui_packets.h"

namespace {

constexpr std::size_t kSeedDescriptionLength = 24;

// Created on first use, with the real outputs. It hands out the pointer itself rather than the
// stand so that calvex_ultra_reset_test_stand can swap in another one.
std::unique_ptr<CalvexUltraTestStand>& stand_holder() {
  static std::unique_ptr<CalvexUltraTestStand> stand = [] {
    auto made = std::make_unique<CalvexUltraTestStand>();
    made->outputs = &default_test_stand_outputs();
    return made;
  }();
  return stand;
}

template <std::size_t Size>
void copy_text(std::array<char, Size>* field, std::string_view text) {
  veltrin::config::assign_fixed_text(field, text);
}

// The length is bounded by the source size because a completely filled array may have no
// terminating zero. The two sizes are deduced separately, so fields of different lengths can be
// copied.
template <std::size_t From, std::size_t To>
void copy_text(std::array<char, To>* field, const std::array<char, From>& text) {
  copy_text(field, std::string_view(text.data(), strnlen(text.data(), From)));
}

}  // namespace

std::string format_seed_description(double seeds_per_pound, const std::string& shape, bool metric) {
  // One extra byte for the terminating zero; snprintf cuts longer text to 24 characters, matching
  // the substr below.
  std::array<char, kSeedDescriptionLength + 1> text{};
  if (seeds_per_pound > 0) {
    if (metric) {
      // A pound is 0.4536 kg, so dividing turns seeds per pound into seeds per kilogram: 1500 per
      // pound gives 3306.9, printed as "3307/kg".
      std::snprintf(text.data(), text.size(), "%.0lf/kg %s", seeds_per_pound / 0.4536, shape.c_str());
    } else {
      std::snprintf(text.data(), text.size(), "%.0lf/lb %s", seeds_per_pound, shape.c_str());
    }
    return text.data();
  }
  return shape.substr(0, kSeedDescriptionLength);
}

// Kept outside the stand so that it outlives a reset and can guard the replacement itself.
std::mutex& calvex_ultra_test_stand_mutex() {
  static std::mutex mutex;
  return mutex;
}

// The reference ends with the next reset, so fetch it anew under each lock and do not keep it.
CalvexUltraTestStand& calvex_ultra_test_stand() { return *stand_holder(); }

void calvex_ultra_reset_test_stand(const std::string& data_folder, TestStandOutputs* outputs) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  // Built completely before the old stand is replaced. The assignment then destroys the old one
  // while the mutex is held, so no other holder of the lock can still be using it.
  auto fresh = std::make_unique<CalvexUltraTestStand>(data_folder);
  fresh->outputs = outputs != nullptr ? outputs : &default_test_stand_outputs();
  stand_holder() = std::move(fresh);
}

// The constant false lets a refusal be written as one return statement.
bool answer(std::string* message, const char* text) {
  if (message != nullptr) *message = TextSpec{0, text, nullptr}.translated();
  return false;
}

// Mostly copies settings and crop into the record, but motor type and tank go the other way, from
// the status into the record. Targets are written to both, so that status and record agree.
void copy_test_settings(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  const veltrin::config::CalvexUltraSettings& settings = in.settings;
  CalvexUltraTestRecord& record = stand.record;
  CalvexUltraTestStatus& status = stand.status;
  copy_text(&record.customer_name, settings.customer_name);
  copy_text(&record.planter_name, settings.planter_name);
  copy_text(&record.memo, settings.memo);
  copy_text(&record.row, settings.row);
  copy_text(&record.crop_name, in.crop.name);
  copy_text(&record.seed_name, in.crop.seed_name);
  copy_text(&record.seed_description, in.crop.seed_description);
  record.test_number = settings.test_number;
  // The histogram gets the same number as the record, so the two can be matched to one test.
  stand.statistics.set_histogram_test_number(static_cast<int32_t>(settings.test_number));
  record.motor_type = status.motor_type;
  record.kprism_select_tank = status.tank;
  record.seeds_per_test = static_cast<int32_t>(settings.seeds_per_test);
  record.meter_type = static_cast<int32_t>(settings.meter_type);
  status.meter_type = record.meter_type;
  record.cells_per_revolution = static_cast<int32_t>(settings.cells_per_revolution);
  record.seeds_per_drop = static_cast<int32_t>(settings.seeds_per_drop);
  record.row_spacing = settings.row_spacing;
  record.population_set_point = settings.population_set_point;
  record.loss_good_threshold = in.crop.loss_good_threshold;
  copy_text(&record.brush_setting, settings.brush_setting);
  copy_text(&record.singulator_setting, settings.singulator_setting);
  copy_text(&record.disk_setting, settings.disk_setting);
  copy_text(&record.plate_setting, settings.plate_setting);
  record.ground_speed_target = settings.ground_speed_target;
  status.ground_speed_target = settings.ground_speed_target;
  // In blower control mode 1 the stored vacuum target is replaced by -1 in both status and record,
  // so a configured value does not appear as a target there.
  const float vacuum_target = settings.blower_control_mode == 1 ? -1.0F : settings.vacuum_target;
  status.vacuum_target = vacuum_target;
  record.vacuum_target = vacuum_target;
  status.blower_manual_output = settings.blower_manual_target;
  record.set_nominal_spacing_distance = nominal_spacing_ft(settings.population_set_point, settings.row_spacing);
  // Comes last because the cells and seeds per drop are taken from the record filled above.
  send_test_commands(stand, record.cells_per_revolution, record.seeds_per_drop, false);
}

// The sums and their sample count are cleared together, since a count left over from another run
// would not fit the new sums. Status and selection are left alone; callers change those
// themselves.
void initialize_test_data(CalvexUltraTestStand& stand) {
  clear_test_results(&stand.record);
  stand.statistics.clear_histogram();
  stand.torque_sum = stand.meter_speed_sum = stand.ground_speed_sum = stand.vacuum_sum = 0.0;
  stand.samples = 0;
}

void load_log_summaries(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  const uint32_t highest = stand.log.load_summaries();
  stand.selected_test = -1;
  stand.status.completed_test_selected = 0;
  stand.status.loaded_from_log = 0;
  // Moves the number only forward. With 12 as the highest stored run, a configured 5 or 12 becomes
  // 13, while 20 stays; an empty log, reported as 0, changes nothing.
  if (highest > 0 && highest >= in.settings.test_number) {
    stand.outputs->set_test_number(highest + 1);
    // The record is set as well because the inputs are a snapshot that still carries the old
    // number.
    stand.record.test_number = highest + 1;
  }
}

void post_status(CalvexUltraTestStand& stand, bool always) {
  // status_ever_posted is needed because status_posted starts out zeroed: a fresh status would
  // compare equal to it and the first post would be skipped.
  if (!always && stand.status_ever_posted && stand.status == stand.status_posted) return;
  post_gui_block(GUI_DATA_IN_CXULTRA_TEST_STATE, stand.status);
  stand.status_posted = stand.status;
  stand.status_ever_posted = true;
}

// The time comes from the caller. Screen requests pass inputs.now_us, the time of the data
// processing thread's last call, so record_posted_us stays on that thread's clock.
void post_record(CalvexUltraTestStand& stand, int64_t now_us) {
  post_gui_block(GUI_DATA_IN_CXULTRA_TEST_DATA, stand.record);
  stand.record_posted_us = now_us;
}

// Only requests the start by changing the state; no command is sent from here. The selection is
// dropped so that the earlier run can no longer be edited or deleted.
bool calvex_ultra_start_test(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const int32_t state = stand.status.test_state;
  bool started = false;
  if (state == CXULTRA_TEST_IDLE || state == CXULTRA_TEST_COMPLETE) {
    stand.status.test_state = CXULTRA_TEST_START;
    stand.selected_test = -1;
    stand.status.loaded_from_log = 0;
    stand.status.completed_test_selected = 0;
    started = true;
  } else {
    answer(message, "Another test is already in progress.");
  }
  // Posted even after a refusal, so the screen that asked gets the actual state.
  post_status(stand, true);
  return started;
}

// Moves to the ending state rather than straight to completed. Asking again while the test is
// already ending is accepted and returns true.
bool calvex_ultra_stop_test(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  bool stopped = false;
  if (calvex_ultra_state_in_progress(stand.status.test_state)) {
    stand.status.test_state = CXULTRA_TEST_ENDING;
    stand.selected_test = -1;
    stand.status.loaded_from_log = 0;
    stopped = true;
  } else {
    answer(message, "A test is not currently in progress.");
  }
  post_status(stand, true);
  return stopped;
}

bool calvex_ultra_test_in_progress() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return calvex_ultra_state_in_progress(calvex_ultra_test_stand().status.test_state);
}

// Arms the capture through the status fields alone. The record is posted too, so that cleared
// totals reach the screens at once.
void calvex_ultra_start_pulse_capture(bool clear_totals) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  if (clear_totals) std::memset(stand.record.pulse_totals, 0, sizeof stand.record.pulse_totals);
  stand.status.pulse_data_mode = 2;
  stand.status.pulse_packets_left = 16;
  post_status(stand, true);
  post_record(stand, stand.inputs.now_us);
}

void calvex_ultra_test_stand_publish(bool reset) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  // Zeroed before both posts, so the record and the sensor counts carry the same cleared totals.
  if (reset) std::memset(stand.record.pulse_totals, 0, sizeof stand.record.pulse_totals);
  post_record(stand, stand.inputs.now_us);
  const GuiSeedSensorCounts counts{stand.record.pulse_totals[kCxMiddleSeedTotal],
                                   stand.record.pulse_totals[kCxBottomSeedTotal]};
  post_gui_block(GUI_DATA_IN_SEED_SENSOR_COUNTS, counts);
}

// Pass true only when the calling thread holds the mutex: locking it a second time would hang or
// worse, and passing true without it would read the record unguarded.
float calvex_ultra_max_ground_speed(bool already_locked) {
  std::unique_lock lock(calvex_ultra_test_stand_mutex(), std::defer_lock);
  if (!already_locked) lock.lock();
  const CalvexUltraTestRecord& record = calvex_ultra_test_stand().record;
  return max_ground_speed_mph(record.cells_per_revolution, record.set_nominal_spacing_distance);
}

bool calvex_ultra_max_speed_reached() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const float maximum =
      max_ground_speed_mph(stand.record.cells_per_revolution, stand.record.set_nominal_spacing_distance);
  // The flag is handed over by address, so the notice state lives in the stand between calls;
  // calvex_ultra_suppress_max_speed_notice sets the same flag.
  return max_speed_notice_due(stand.status.ground_speed_target, maximum, &stand.max_speed_notice_given);
}

void calvex_ultra_suppress_max_speed_notice() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  calvex_ultra_test_stand().max_speed_notice_given = true;
}

CalvexUltraTestStatus calvex_ultra_get_status() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return calvex_ultra_test_stand().status;
}

// Returned as a copy made under the mutex, so a screen reads one consistent record while the
// processing thread goes on changing the stand's own.
CalvexUltraTestRecord calvex_ultra_get_test_record() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return calvex_ultra_test_stand().record;
}

bool calvex_ultra_get_live_seeds(int32_t test_number, int32_t sensor, std::vector<CalvexLiveSeed>* out) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return calvex_ultra_test_stand().statistics.live_seeds(test_number, sensor, out);
}
