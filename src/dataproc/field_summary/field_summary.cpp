/*
 * Adds each accepted step to running_ and row_sums_, folds that pass into summary_ on a save, and
 * hands the serialised result to outputs_. A load comes first: it puts the field into config_, and
 * steps whose snapshot names another field are refused. A save merges the pass and then starts a
 * new one, so no step is counted twice, while an auto-save makes the same merge on a copy. The
 * methods called from outside lock mutex_ themselves and the private helpers rely on it being
 * held, so it has to be released before one such method calls another.
 */
#include "dataproc/field_summary/field_summary.h"

#include <memory>

#include "PlanterConfig.pb.h"
#include "config/cff/store/uuid_text.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/field_summary/files/completion_wait.h"
#include "dataproc/field_summary/pass/pass_step.h"
#include "dataproc/field_summary/pass/planting_step.h"
#include "dataproc/field_summary/pass/row_sums.h"
#include "dataproc/field_summary/pass/summary_merge.h"
#include "dataproc/field_summary/summary_outputs.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/population/population_units.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"

namespace {

using veltrin::protobuf::SummaryData;

constexpr double kLongPassFt = 500.0;
constexpr int32_t kFastestSpeedPeriod = 1;
constexpr int32_t kSlowestSpeedPeriod = 1499;
constexpr int32_t kDownForceSpeedPeriodLimit = 1000;
// Downforce enters the averages after this many consecutive valid steps.
constexpr int32_t kDownForceSteadySteps = 10;

// The reference points into the snapshot, so a caller that needs the uuid for longer has to copy
// it.
const std::string& field_uuid_of(const ThreadComm::ConfigData& snapshot) {
  return snapshot.selected_field.field().uuid();
}

// Copies the field configuration into a message of its own, so that the event carrying the header
// can outlive the snapshot.
FieldMapHeaderInfo header_of(const ThreadComm::ConfigData& snapshot) {
  FieldMapHeaderInfo header;
  if (snapshot.selected_field.has_field()) {
    header.field_config = std::make_shared<veltrin::protobuf::FieldConfig>(snapshot.selected_field.field());
  }
  return header;
}

// A start time of 0 marks a field where nothing has been planted yet, and such a summary is not
// written. One loaded in demo mode is written only when the log_demo_data option is set.
bool publishable(int32_t start_time, bool demo_at_load) {
  return start_time != 0 && (!demo_at_load || opt::log_demo_data != 0);
}

}  // namespace

// Keeps a reference, so outputs must outlive this object.
FieldSummary::FieldSummary(SummaryOutputs& outputs) : outputs_(outputs) {}

// Needs mutex_ held, because it reads config_ and the log lines use pointers into its uuid. The
// refusal only selects the log line; two empty uuids count as the same field.
bool FieldSummary::same_field(const ThreadComm::ConfigData& snapshot, Refusal refusal) const {
  const char* ours = field_uuid_of(config_).c_str();
  const char* theirs = field_uuid_of(snapshot).c_str();
  if (field_uuid_of(config_) == field_uuid_of(snapshot)) return true;
  const int64_t now = get_current_time_us();
  switch (refusal) {
    case Refusal::kCalc:
      debug_printf(DLOG_TS "Skipping summary calc data due to field UUID change from %s to %s\n", now, ours, theirs);
      break;
    case Refusal::kPopulation:
      debug_printf(DLOG_TS "Skipping summary population data due to UUID name change from %s to %s\n", now, ours,
                   theirs);
      break;
    case Refusal::kLiquid:
      debug_printf(DLOG_TS "Skipping summary population data due to field UUID change from %s to %s\n", now, ours,
                   theirs);
      break;
    case Refusal::kConfig:
      debug_printf(DLOG_TS "Skipping summary config data due to field UUID change from %s to %s\n", now, ours, theirs);
      break;
    case Refusal::kSave:
      debug_printf(DLOG_TS "Skipping saving summary data due to field UUID change from %s to %s\n", now, ours, theirs);
      break;
    case Refusal::kLift:
      debug_printf(DLOG_TS "Skipping summary lift data due to field UUID change from %s to %s\n", now, ours, theirs);
      break;
  }
  return false;
}

void FieldSummary::update_pass(const ThreadComm::ConfigData& snapshot, int32_t speed_period,
                               const RowCalcResults& results, const DownForceStatus& down_force,
                               float ground_speed_mph) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!same_field(snapshot, Refusal::kCalc)) return;
  // Periods from 1 to 1499 count. Another value, such as 0 or 1500, adds nothing and restarts the
  // streak, so downforce has to settle again.
  if (speed_period < kFastestSpeedPeriod || speed_period > kSlowestSpeedPeriod) {
    calc_streak_ = 0;
    return;
  }
  ++calc_streak_;
  // Downforce joins from the 11th valid step in a row, since the streak must exceed 10. A period
  // from 1000 to 1499 still lengthens the streak but leaves downforce out of that step.
  const bool with_down_force = calc_streak_ > kDownForceSteadySteps && speed_period < kDownForceSpeedPeriodLimit;
  const PassStepInputs inputs{results, down_force, static_cast<int>(snapshot.config.config().planter().num_rows()),
                              ground_speed_mph, with_down_force};
  add_pass_step(inputs, row_sums_, running_);
  post_totals();
}

void FieldSummary::update_planting(const LocationRecord& record, bool no_planting,
                                   const ThreadComm::ConfigData& snapshot, const population_status_t& population,
                                   const AppliedProducts& products, float ground_speed_mph, AreaResult& increment) {
  const auto now_s = static_cast<int32_t>(outputs_.wall_seconds());
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!same_field(snapshot, Refusal::kPopulation)) {
    // The caller may reuse one increment between steps, so it is emptied on a refusal too;
    // otherwise the previous step's figures would be taken again.
    increment.clear(0);
    return;
  }
  increment.clear(reported_liquid_products(products));
  const veltrin::config::PlanterConfig& config = snapshot.config.config();
  const PlantingLayout& layout = layouts_.layout_of(snapshot.config.shared_config());
  // Follows layout_of, so that the generation belongs to the layout just fetched.
  running_entries_.follow_layout(layouts_.generation());
  const PlantingStepInputs inputs{record, layout, population, ground_speed_mph, now_s};
  // With no_planting set, add_planting_step is not called at all, but the product steps below
  // still run and learn of it through their inputs.
  const bool planted = !no_planting && add_planting_step(inputs, running_, row_sums_, running_entries_, increment);
  if (planted) post_last_pass_flag(0);
  const ProductStepInputs applied{products, config, record.distance_ft, no_planting};
  add_liquid_products_step(applied, liquid_volumes_, running_entries_, running_, increment);
  add_insecticide_step(applied, running_, increment);
  if (planted) post_totals();
}

double FieldSummary::update_sidedress(const ThreadComm::ConfigData& snapshot, float gallons_total, float distance_ft,
                                      float ground_speed_mph) {
  const auto now_s = static_cast<int32_t>(outputs_.wall_seconds());
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!same_field(snapshot, Refusal::kPopulation)) {
    return 0.0;
  }
  if (running_.start_time() == 0) running_.set_start_time(now_s);
  running_.set_planting_time(running_.planting_time() + 1);
  running_.set_end_time(now_s);
  add_weighted(*running_.mutable_speed(), ground_speed_mph, distance_ft);
  const double acres =
      snapshot.config.config().sidedress().effective_width() * distance_ft / kPopulationSquareFeetPerAcre;
  // The first total is the reference; a falling total (a module reset) counts nothing.
  const float previous = sidedress_seen_ ? last_sidedress_total_ : gallons_total;
  // Totals of 100, 100.5, 2 and 2.5 add 0, 0.5, 0 and 0.5 gallons: after a fall the lower total
  // becomes the new reference.
  const double gallons = gallons_total > previous ? static_cast<double>(gallons_total - previous) : 0.0;
  sidedress_seen_ = true;
  last_sidedress_total_ = gallons_total;
  if (opt::d_detailed_log) {
    debug_printf(DLOG_TS "Sidedress Field Counter: acres=%.06f, gallons=%.06f\n", get_current_time_us(), acres,
                 gallons);
  }
  running_.set_distance_planted(running_.distance_planted() + distance_ft);
  // In a sidedress pass the units figure holds gallons.
  running_.set_units(running_.units() + gallons);
  running_.set_acres(running_.acres() + acres);
  post_totals();
  return acres;
}

void FieldSummary::update_liquid(const ThreadComm::ConfigData& snapshot, float total) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!same_field(snapshot, Refusal::kLiquid)) {
    return;
  }
  // The first total only sets the reference. Totals of 10, 12, 1 and 3 add 0, 2, 0 and 2, since a
  // fall counts nothing but still replaces the reference.
  if (liquid_seen_) {
    const float delta = total - last_liquid_total_;
    if (opt::d_liquid) {
      debug_printf(DLOG_TS "Liquid dispensed: %f (%f)\n", get_current_time_us(), static_cast<double>(total),
                   static_cast<double>(delta));
    }
    if (delta > 0.0f) running_.set_lintrel_liquid_dispensed(running_.lintrel_liquid_dispensed() + delta);
  } else {
    liquid_seen_ = true;
  }
  last_liquid_total_ = total;
  post_totals();
}

void FieldSummary::load(const ThreadComm::ConfigData& snapshot, const SummaryLoadContext& context) {
  ThreadComm::ConfigData previous;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    previous = config_;
  }
  // The copy above has its own scope because save locks mutex_ itself, and one thread cannot lock
  // a std::mutex twice. The old field is committed while the crop year and sidedress flag still
  // describe it, as the publish takes both from the members. Waiting gives the writer time to
  // finish before the read below, which matters when the same field is loaded again.
  if (!field_uuid_of(previous).empty()) save(previous, false, true, true);
  const std::lock_guard<std::mutex> lock(mutex_);
  config_ = snapshot;
  summary_.Clear();
  running_.Clear();
  unchanged_summary_bytes_.reset();
  loaded_crop_year_ = context.crop_year;
  sidedress_at_load_ = context.sidedress;
  demo_at_load_ = context.demo;
  sidedress_seen_ = false;
  liquid_volumes_.clear();
  held_file_.clear();
  // Has to come after the clearing above and before start_running_pass, which seeds the new pass
  // from the field just read.
  read_loaded_file(field_uuid_of(snapshot), outputs_.wall_seconds() * kMicrosecondsPerSecond);
  start_running_pass();
  post_summary_copy();
  post_totals();
  post_last_pass_flag(0);
}

void FieldSummary::update_config(const ThreadComm::ConfigData& snapshot) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Only load may change which field config_ names; taking another field's snapshot here would
  // commit the gathered figures to the wrong field.
  if (same_field(snapshot, Refusal::kConfig)) {
    config_ = snapshot;
  }
}

// The merge happens whether or not the pass is counted, so a short pass or a plain commit loses no
// figures. The lock is held through the publish, including a wait, so the writer must not need
// mutex_ to complete.
void FieldSummary::save(const ThreadComm::ConfigData& snapshot, bool end_of_pass, bool long_pass_only, bool wait) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!same_field(snapshot, Refusal::kSave)) return;
  // Until now the row figures are only in row_sums_; running_ needs them before it is copied as
  // the last pass and merged.
  row_sums_.write_into(running_);
  // With long_pass_only a pass of 500 ft is not counted and one of 501 ft is; without it the
  // length does not matter.
  if (end_of_pass && (running_.distance_planted() > kLongPassFt || !long_pass_only)) {
    summary_.set_pass_count(summary_.pass_count() + 1);
    *summary_.mutable_last_pass() = running_;
    unchanged_summary_bytes_.reset();
    post_last_pass_flag(1);
  }
  merge_pass(running_, *summary_.mutable_field());
  if (publishable(summary_.field().start_time(), demo_at_load_)) publish(snapshot, summary_, wait);
  // Has to follow the merge: it seeds from the merged field, and a pass left in running_ would be
  // added again by the next save.
  start_running_pass();
  post_summary_copy();
  post_totals();
}

void FieldSummary::auto_save(const ThreadComm::ConfigData& snapshot) {
  if (opt::d_detailed_log) debug_printf(DLOG_TS "Auto-saving field counters\n", get_current_time_us());
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!same_field(snapshot, Refusal::kSave)) return;
  // The copy is kept from one auto-save to the next, so that copying into it
  // reuses its messages.
  SummaryData& copy = auto_save_copy_;
  copy.mutable_field()->CopyFrom(summary_.field());
  merge_pass(running_, *copy.mutable_field());  // its rows are still in the sums
  // As the commit: a field's first pass is saved once it has planted.
  if (!publishable(copy.field().start_time(), demo_at_load_)) return;
  // Adds the rows to the copy and not to running_, so the next save still finds the sums
  // untouched.
  row_sums_.add_into(*copy.mutable_field());
  // Fields are written in number order: the merged field, then the bytes of
  // the last pass and pass count, which change only with a commit or load.
  std::string bytes;
  copy.SerializeToString(&bytes);
  // Serialised protobuf messages can be joined: a parser reads the two parts as one message. The
  // copy holds nothing but its field, so no last pass or pass count appears twice.
  bytes += unchanged_summary_bytes();
  publish_bytes(snapshot, std::move(bytes), false);
}

// The entry indexes, the totals' view of the entries and the row sums belong to the old pass, so
// they are reset together with it.
void FieldSummary::start_running_pass() {
  seed_running_pass(summary_.field(), running_);
  running_entries_.clear();
  totals_.entries_replaced();
  row_sums_.clear();
}

const std::string& FieldSummary::unchanged_summary_bytes() {
  if (unchanged_summary_bytes_.has_value()) return *unchanged_summary_bytes_;
  SummaryData unchanged;
  if (summary_.has_last_pass()) {
    // Lends the last pass to the temporary message instead of copying it. Serialising only reads
    // it, which is why the const_cast changes nothing.
    unchanged.unsafe_arena_set_allocated_last_pass(
        const_cast<veltrin::protobuf::SummaryData_PassData*>(&summary_.last_pass()));
  }
  if (summary_.has_pass_count()) unchanged.set_pass_count(summary_.pass_count());
  unchanged_summary_bytes_.emplace();
  unchanged.SerializeToString(&*unchanged_summary_bytes_);
  // Takes the lent message back before the temporary is destroyed, whose destructor would
  // otherwise delete the last pass that summary_ owns.
  unchanged.unsafe_arena_release_last_pass();
  return *unchanged_summary_bytes_;
}

void FieldSummary::check_end_of_pass(int32_t pass_number, const ThreadComm::ConfigData& snapshot) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!same_field(snapshot, Refusal::kLift)) return;
  }
  // The first number is only a reference: numbers 3, 3 and 4 end one pass, at the 4.
  if (!lift_pass_seen_) {
    lift_pass_seen_ = true;
    last_lift_pass_ = pass_number;
    return;
  }
  if (pass_number == last_lift_pass_) return;
  if (opt::d_lift || opt::d_detailed_log) {
    debug_printf(DLOG_TS "Summary End of Pass %d -> %d\n", get_current_time_us(), last_lift_pass_, pass_number);
  }
  // The scope above has released mutex_, which save takes again. Short passes count here too, and
  // the call does not wait for the file.
  save(snapshot, true, false, false);
  last_lift_pass_ = pass_number;
}

bool FieldSummary::field_acres(const std::string& uuid, int32_t crop_year, float* out) {
  if (!FieldConfig::is_uuid_text(uuid)) {
    debug_printf(DLOG_TS "Field summary: no acres for the field name \"%s\"\n", get_current_time_us(), uuid.c_str());
    return false;
  }
  bool sidedress = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const int32_t year = crop_year < 1 ? loaded_crop_year_ : crop_year;
    sidedress = sidedress_at_load_;
    // The loaded field is answered from memory, because its file may not hold the running pass
    // yet.
    if (uuid == field_uuid_of(config_) && year == loaded_crop_year_) {
      if (out != nullptr) {
        *out = static_cast<float>(summary_.field().acres()) + static_cast<float>(running_.acres());
      }
      post_summary_copy();
      return true;
    }
    post_summary_copy();
    if (crop_year < 1) crop_year = year;
  }
  // The lock is released by now, so a slow file read does not hold up the planting updates; the
  // year and the sidedress flag were settled under it. With a null out the result still tells
  // whether the file was read.
  SummaryData other;
  if (read_file(uuid, crop_year, sidedress, &other, nullptr) != 1) return false;
  if (out != nullptr) *out = static_cast<float>(other.field().acres());
  return true;
}

uint16_t FieldSummary::pass_count() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Limited before the cast, which would turn 65536 into 0.
  return static_cast<uint16_t>(std::min<uint32_t>(summary_.pass_count(), kPassCountMax));
}

double FieldSummary::acres() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return summary_.field().acres() + running_.acres();
}

// Returns a copy, since a reference into config_ could change once the lock is released.
std::string FieldSummary::field_uuid() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return field_uuid_of(config_);
}

void FieldSummary::publish(const ThreadComm::ConfigData& snapshot, const SummaryData& message, bool wait) {
  std::string bytes;
  message.SerializeToString(&bytes);
  publish_bytes(snapshot, std::move(bytes), wait);
}

void FieldSummary::publish_bytes(const ThreadComm::ConfigData& snapshot, std::string bytes, bool wait) {
  // While a file is held nothing is published, neither by a save nor by an auto-save, so its
  // content stays as it is.
  if (!held_file_.empty()) return;
  CompletionWait completion;
  // The year and the sidedress flag come from the load and not from the snapshot, so the bytes go
  // with the file they belong to.
  auto event = std::make_shared<veltrin::event::FieldMapSummaryDataEvent>(
      loaded_crop_year_, sidedress_at_load_ ? 1 : 0, header_of(snapshot), std::move(bytes),
      wait ? completion.callback() : veltrin::event::FieldMapSummaryDataEvent::Completion{});
  outputs_.publish(std::move(event));
  // Without wait the first test returns at once and nothing blocks. Only the first timeout in this
  // object's life is logged.
  if (!wait || completion.wait() || publish_timeout_logged_) return;
  publish_timeout_logged_ = true;
  debug_printf(DLOG_TS "Field summary: writing the summary of %s timed out\n", get_current_time_us(),
               field_uuid_of(snapshot).c_str());
}

// Hands over a separate copy, so the receiver shares nothing with later steps; the running pass is
// not in it.
void FieldSummary::post_summary_copy() { outputs_.post_summary(std::make_unique<SummaryData>(summary_)); }

// The flag is 1 after a counted pass and goes back to 0 with the next planted step or load.
void FieldSummary::post_last_pass_flag(int32_t flag) {
  outputs_.post_gui(GUI_DATA_IN_SUMMARY_EVENT, &flag, sizeof flag);
}

void FieldSummary::post_totals() {
  const std::string& field = field_uuid_of(config_);
  // Steps that end in the same second post once, as end_time holds whole seconds. A change that
  // leaves end_time alone, such as a new liquid total, shows with the next post.
  if (running_.end_time() == last_posted_end_time_ && field == last_posted_field_) return;
  last_posted_end_time_ = running_.end_time();
  last_posted_field_ = field;
  const GuiSummaryFiguresRecord& totals = totals_.update(summary_.field(), running_);
  outputs_.post_gui(GUI_DATA_IN_SUMMARY_FIGURES, &totals, sizeof totals);
}
