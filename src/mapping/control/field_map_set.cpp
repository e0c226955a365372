/*
 * Owns the map objects of the selected field and opens, swaps and drops them as packets, locations
 * and settings change. handle passes each known packet type on; a change of field or mode goes
 * through reset_swath_maps and load_maps, which gives the loaded maps to the composer in state_
 * and a clone to planter control. Deletes are only flagged while a packet or location is handled,
 * and after_packet carries them out, so it has to follow both. ensure_blocks builds the block
 * trackers later, once a planted map is open, and a reset drops them again.
 */
#include "mapping/control/field_map_set.h"

#include <glib.h>

#include <cinttypes>

#include "PlanterConfig.pb.h"
#include "config/field_data/field_map_folder.h"
#include "dataproc/planter_location/planter_model_config_builder.h"
#include "debuglog/debug_log.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/tiles/memory_tile_map.h"
#include "mapping/control/field_map_loaders.h"
#include "mapping/control/field_map_set_config.h"
#include "mapping/control/field_map_set_delete.h"
#include "mapping/control/field_map_set_release.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/line_between_passes_renderer.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/process_overplanted.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/drawing/vector_map.h"
#include "mapping/drawing/vector_map_accessor.h"
#include "mapping/io/mapping_io_thread.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

// Block samples each tracker keeps at most, in time: this many seed spacings.
constexpr int kTrackerHistorySamples = 7;
constexpr float kEnhancedEdgeProbeFactor = 3.0f;
constexpr float kNormalEdgeProbeFactor = 1.5f;
constexpr uint8_t kDisplaySharingDeleteSwath = 44;
constexpr float kInchesPerFoot = 12.0f;
constexpr int32_t kDeleteModuleLogging = 17;

// Gates only the notice in reset_swath_maps; the other messages here print without it.
bool map_log_on() { return opt::d_mapping != 0 || opt::d_detailed_log != 0; }

bool enhanced_pass_closure(const config::ConfigRef& config) {
  return config.config().advanced().pass_closure_mode() == config::PlanterConfig::Advanced::PASS_CLOSURE_MODE_ENHANCED;
}

}  // namespace

FieldMapSet::FieldMapSet(MappingControlState& state, FieldMapSetServices& services, FieldMapLoaders* loaders)
    : state_(state), services_(services), loaders_(loaders), coverage_(services) {}

FieldMapSet::~FieldMapSet() = default;

// Returns false for a type without a case. The type alone decides which struct the packet is cast
// to, so the two must match.
bool FieldMapSet::handle(int32_t type, void* packet) {
  switch (type) {
    case MAPPING_CONTROL_IN_LOAD_PRESCRIPTION:
      load_prescription();
      return true;
    case MAPPING_CONTROL_IN_LOAD_BOUNDARY:
      load_boundary();
      return true;
    case MAPPING_CONTROL_IN_RESET_VR_MAP:
      if (loaders_ != nullptr) loaders_->reset_vr_map();
      return true;
    case MAPPING_CONTROL_IN_RESET_PLANTABLE_MAP:
      if (loaders_ != nullptr) loaders_->reset_plantable_map();
      return true;
    case MAPPING_CONTROL_IN_RESET_SWATH_MAPS:
      reset_swath_maps();
      return true;
    case MAPPING_CONTROL_IN_FIELD_CHANGED: {
      const auto& selected = static_cast<MappingControlFieldPacket*>(packet)->selected_field;
      // Without a field the default one is used, so the previous field's maps are still dropped.
      field_changed(selected.has_field() ? selected.field() : protobuf::FieldConfig::default_instance());
      return true;
    }
    case MAPPING_CONTROL_IN_FIELD_CONFIG:
      field_config(static_cast<MappingControlFieldPacket*>(packet)->selected_field.field());
      return true;
    case MAPPING_CONTROL_IN_PLANTER_CONFIG:
      planter_config(static_cast<MappingControlPlanterConfigPacket*>(packet)->config);
      return true;
    case MAPPING_CONTROL_IN_DELETE_SWATH_DATA:
      delete_swath_data(static_cast<MappingControlValuePacket*>(packet)->value);
      return true;
    case MAPPING_CONTROL_IN_SWATH_MAPS_BUSY:
      swath_maps_busy();
      return true;
    case MAPPING_CONTROL_IN_SWATH_MAPS_READY:
      swath_maps_ready();
      return true;
    case MAPPING_CONTROL_IN_CURRENT_SEASON:
      current_season(static_cast<MappingControlValuePacket*>(packet)->value);
      return true;
    default:
      return false;
  }
}

// A mode change is dealt with first, so that a scheduled delete is judged against the new mode's
// coverage.
void FieldMapSet::on_location(const SeedSample& sample) {
  if (sample.swath_data_mode != swath_data_mode_) {
    // Has to be set before load_maps, which picks file names through sidedress().
    swath_data_mode_ = sample.swath_data_mode;
    reset_swath_maps();
    state_.filter.rewind();
    load_maps(state_.current_season);
    state_.mapping_disabled = false;
  }
  // A scheduled delete waits for a reliable position; the flag is then cleared, so each request is
  // decided once.
  if (!delete_scheduled_ || sample.reliable == 0) return;
  delete_scheduled_ = false;
  switch (decide_scheduled_delete(coverage_.planted().get(), sample.position)) {
    case ScheduledDelete::kNothingToDelete:
      break;
    case ScheduledDelete::kAutoReset:
      debug_printf(DLOG_TS "Peforming auto-reset of swath maps\n", get_current_time_us());
      // Only flagged here; after_packet runs the delete.
      state_.auto_reset_pending = true;
      break;
    case ScheduledDelete::kTooFar:
      debug_printf(DLOG_TS "Disabling mapping in demo mode\n", get_current_time_us());
      // In this class a mode change, or a delete that is not skipped for busy maps, clears this
      // again.
      state_.mapping_disabled = true;
      state_.far_away_notice_shown = false;
      break;
  }
}

// Trackers are absent until ensure_blocks runs and renderers until load_pass_lines does, so each
// pointer is tested.
void FieldMapSet::restart_at(uint64_t time_us) {
  for (PlantedBlocks* blocks : {planted_blocks_.get(), overplanted_blocks_.get()}) {
    if (blocks != nullptr) blocks->set_restart_time(time_us);
  }
  for (const auto& renderer : line_renderers_) {
    if (renderer) renderer->start_over();
  }
}

void FieldMapSet::set_history_distance_ft(float feet) {
  for (PlantedBlocks* blocks : {planted_blocks_.get(), overplanted_blocks_.get()}) {
    if (blocks != nullptr) blocks->set_history_distance_ft(feet);
  }
}

// One run serves both flags, since run_delete_path clears them together; with both set it counts
// as an auto-reset.
void FieldMapSet::after_packet() {
  if (state_.auto_reset_pending || state_.delete_now) run_delete_path();
}

void FieldMapSet::reset_all() {
  reset_swath_maps();
  if (loaders_ == nullptr) return;
  loaders_->reset_plantable_map();
  loaders_->reset_vr_map();
}

// Builds only what is missing, so it can be called repeatedly; on_create runs just for a tracker
// made in this call. The planted tracker comes first because the overplant detector is made from
// both. If the overplanted map is absent, a later call can still add its tracker.
void FieldMapSet::ensure_blocks(const std::function<void(PlantedBlocks&, int32_t slot)>& on_create) {
  if (!coverage_.planted()) return;
  if (!planted_blocks_) {
    coverage_.mark_prompt_done();
    coverage_.planted()->header()->stamp_date();
    planted_blocks_ = std::make_shared<PlantedBlocks>(coverage_.planted(), coverage_.cloud(), kTrackerHistorySamples,
                                                      coverage_.planted_dirty(), true, true, true, line_renderers_[0],
                                                      line_renderers_[1]);
    planted_blocks_->set_history_distance_ft(state_.target_seed_spacing_ft);
    planted_blocks_->set_edge_probe_factor(edge_probe_factor());
    on_create(*planted_blocks_, kPlantedMapSlot);
  }
  if (!overplanted_blocks_ && coverage_.overplanted()) {
    coverage_.overplanted()->header()->stamp_date();
    overplanted_blocks_ =
        std::make_shared<PlantedBlocks>(coverage_.overplanted(), nullptr, kTrackerHistorySamples,
                                        coverage_.overplanted_dirty(), false, false, false, nullptr, nullptr);
    overplanted_blocks_->set_history_distance_ft(state_.target_seed_spacing_ft);
    overplant_detector_ = std::make_unique<ProcessOverplanted>(planted_blocks_, overplanted_blocks_);
    on_create(*overplanted_blocks_, kOverplantedMapSlot);
  }
}

void FieldMapSet::field_changed(const protobuf::FieldConfig& field) {
  // Stored first, since the loads below read field_.
  field_ = field;
  if (loaders_ != nullptr) {
    loaders_->reset_vr_map();
    loaders_->reset_plantable_map();
  }
  reset_swath_maps();
  state_.filter.rewind();
  load_maps(state_.current_season);
  load_prescription();
  load_boundary();
}

// Leaves the coverage maps open and loads again only the prescription or boundary that changed.
void FieldMapSet::field_config(const protobuf::FieldConfig& field) {
  // Compared before field_ is overwritten, or no difference would be left to find.
  const FieldMapChanges changes = field_map_changes(field_, field, sidedress());
  field_ = field;
  if (changes.prescription && load_prescription() == 1) FieldConfig::field_map_directory(field_, nullptr, nullptr);
  if (changes.boundary) load_boundary();
}

// Without loaders this gives 0, the same as a failed load, so field_config then skips its
// directory call.
int32_t FieldMapSet::load_prescription() {
  return loaders_ != nullptr ? loaders_->load_prescription(field_, config_.config()) : 0;
}

int32_t FieldMapSet::load_boundary() {
  return loaders_ != nullptr ? loaders_->load_boundary(field_, config_.config(), swath_data_mode_) : 0;
}

void FieldMapSet::planter_config(const config::ConfigRef& config) {
  // Taken before config_ is replaced; the probe factor set below is read from the new
  // configuration.
  const bool closure_changed =
      config.config().advanced().pass_closure_mode() != config_.config().advanced().pass_closure_mode();
  config_ = config;
  if (closure_changed && planted_blocks_) planted_blocks_->set_edge_probe_factor(edge_probe_factor());
  // The spacing is divided from inches to feet: 30 becomes 2.5.
  state_.row_width_ft = build_planter_model_config(config_.config(), 0).row_spacing / kInchesPerFoot;
  state_.correction_level = config_.config().gps().correction_level();
  state_.filter.set_correction_level(state_.correction_level);
}

// Zero asks for a delete at the next after_packet. Other values wait for a reliable location,
// where on_location may still find nothing to delete or disable mapping instead.
void FieldMapSet::delete_swath_data(int32_t value) {
  if (value != 0) {
    debug_printf(DLOG_TS "Scheduling delete of swath data\n", get_current_time_us());
    delete_scheduled_ = true;
    return;
  }
  debug_printf(DLOG_TS "Deleting swath data\n", get_current_time_us());
  state_.delete_now = true;
}

// From here load_maps refuses until swath_maps_ready, so a field or mode change in between is
// remembered but opens no coverage map.
void FieldMapSet::swath_maps_busy() {
  reset_swath_maps();
  busy_ = true;
}

void FieldMapSet::swath_maps_ready() {
  reset_swath_maps();
  // Must be cleared before load_maps, which gives up while the flag is set.
  busy_ = false;
  load_maps(state_.current_season);
}

// Stores the season for later loads and repeats the old-coverage check; no map is loaded again.
void FieldMapSet::current_season(int32_t season) {
  state_.current_season = season;
  coverage_.check_old_coverage(season, swath_data_mode_);
}

// Takes the maps out of use, working from their users down to the maps themselves. It can run with
// nothing loaded, and a field change runs it twice, since load_maps starts with it too.
void FieldMapSet::reset_swath_maps() {
  if (map_log_on()) debug_printf(DLOG_TS "Reset swath data map\n", get_current_time_us());
  release_planter_map(services_, kPlanterControlMapSwath);
  // The write caches have to give up while the trackers still exist, as they are reached through
  // them.
  for (PlantedBlocks* blocks : {planted_blocks_.get(), overplanted_blocks_.get()}) {
    if (blocks != nullptr) blocks->get_write_cache()->give_up_all();
  }
  // The composer is cleared before the maps are released, so it is not left showing one that this
  // class has dropped.
  state_.composer.set_planted_map(nullptr);
  state_.composer.set_planted_map_2(nullptr);
  state_.composer.set_overplanted_map(nullptr);
  state_.composer.set_lines(nullptr);
  // Made from both trackers, so it goes before them; each tracker in turn goes before the coverage
  // map it was built on.
  overplant_detector_.reset();
  planted_blocks_.reset();
  coverage_.release_planted();
  overplanted_blocks_.reset();
  coverage_.release_overplanted();
  for (auto& renderer : line_renderers_) renderer.reset();
  pass_line_accessor_.reset();
  pass_lines_.reset();
  planting_line_accessor_.reset();
  planting_lines_.reset();
  planting_seen = false;
}

// Opens the coverage set as a whole: if one part fails, the parts already opened are dropped again
// and the composer gets none of them.
bool FieldMapSet::load_maps(int32_t season) {
  reset_swath_maps();
  if (busy_) return false;
  // Stops at the first failure, so without pass lines the planted map is not even opened.
  const bool loaded = load_pass_lines() && load_planted(season) && coverage_.load_overplanted(field_, sidedress());
  if (!loaded) {
    debug_printf(DLOG_TS "failed to load maps: resetting swath maps\n", get_current_time_us());
    reset_swath_maps();
    return false;
  }
  state_.composer.set_planted_map(coverage_.planted());
  state_.composer.set_planted_map_2(coverage_.cloud());
  state_.composer.set_overplanted_map(coverage_.overplanted());
  if (state_.view != nullptr) state_.view->mark_all_dirty();
  // An extra: missing or unreadable planting lines do not make the load fail.
  load_planting_lines();
  send_swath_map();
  return true;
}

bool FieldMapSet::load_planted(int32_t season) {
  if (!coverage_.load_planted(field_, sidedress(), config_.config().advanced().planting_season_start_month())) {
    return false;
  }
  // Repeated here because the check made in current_season could not see the map that was just
  // opened.
  coverage_.check_old_coverage(season, swath_data_mode_);
  return true;
}

// The mode picks the file, so swath_data_mode_ must be current. False only when no path can be
// formed; an unreadable file still gives a usable map.
bool FieldMapSet::load_pass_lines() {
  const std::string path = field_map_set_path(field_, coverage_file_names(sidedress()).pass_lines);
  if (path.empty()) {
    debug_printf(DLOG_TS "WARNING, field name not set for line between pass raster\n", get_current_time_us());
    return false;
  }
  pass_lines_ = std::make_shared<VectorMap>(path);
  pass_lines_->load();  // a cut file is cut back and still takes new lines
  if (!pass_lines_->stores_lines()) {
    debug_printf(DLOG_TS "Field %s: its pass lines are not saved; new ones are kept until the field closes\n",
                 get_current_time_us(), field_.name().empty() ? field_.uuid().c_str() : field_.name().c_str());
  }
  pass_line_accessor_ = std::make_unique<VectorMapAccessor>(pass_lines_);
  // Both renderers and the accessor share this one map instead of each loading the file.
  for (auto& renderer : line_renderers_) renderer = std::make_shared<LineBetweenPassesRenderer>(pass_lines_);
  return true;
}

// Acts only in sidedress mode, where the planting lines are opened beside the mode's own; passing
// false below picks the planting file name.
void FieldMapSet::load_planting_lines() {
  if (!sidedress()) return;
  const std::string path = field_map_set_path(field_, coverage_file_names(false).pass_lines);
  if (path.empty()) {
    debug_printf(DLOG_TS "WARNING, field name not set for planting line between pass raster\n", get_current_time_us());
    return;
  }
  // Shown only: a field never planted has no planting lines.
  if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return;
  auto lines = std::make_shared<VectorMap>(path);
  if (!lines->load()) return;
  // Set only after a good load, so the map and its accessor are either both present or both empty.
  planting_lines_ = lines;
  planting_line_accessor_ = std::make_unique<VectorMapAccessor>(planting_lines_);
}

// Needs an open planted map, which load_maps ensures by calling it after load_planted succeeded.
// The packet carries a clone, not the object that coverage_ keeps.
void FieldMapSet::send_swath_map() {
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlSwathMapPacket)))
      PlanterControlSwathMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH, coverage_.planted()->clone()};
  services_.post_planter_control(packet);
}

// Announces the delete first, then removes the files, and last opens the maps again for the same
// field and season.
void FieldMapSet::run_delete_path() {
  const bool auto_reset = state_.auto_reset_pending;
  // Cleared ahead of the busy test, so a skipped delete is dropped and not tried again once the
  // maps are ready.
  state_.auto_reset_pending = false;
  state_.delete_now = false;
  if (busy_) {
    // Nothing is deleted while the maps are busy, so nothing is announced.
    debug_printf(DLOG_TS "Swath maps busy, delete skipped\n", get_current_time_us());
    return;
  }
  state_.mapping_disabled = false;
  // Published only for an auto-reset; a direct delete still goes to display sharing, with a flag
  // byte of 0.
  if (auto_reset) services_.publish_delete_swath();
  const char flag = auto_reset ? 1 : 0;
  // The explicit length matters: a 0 byte read as a C string would be an empty message.
  services_.send_display_sharing(kDisplaySharingDeleteSwath, std::string_view(&flag, 1));
  // This packet is nothing but its type number.
  auto* restart_log = static_cast<int32_t*>(ThreadComm::planter_control_in_alloc(sizeof(int32_t)));
  *restart_log = PLANTER_CONTROL_IN_RESET_SWATH_LOG;
  services_.post_planter_control(restart_log);
  services_.post_comm_delete_logging(kDeleteModuleLogging);
  delete_coverage_files();
  state_.filter.rewind();
  load_maps(state_.current_season);
  // load_maps marks the view only when it succeeds; after a failed load the view must still be
  // redrawn without the deleted coverage.
  if (state_.view != nullptr) state_.view->mark_all_dirty();
}

void FieldMapSet::delete_coverage_files() {
  // The maps are closed before their files are deleted, so the trackers and caches of this class
  // no longer work on them.
  reset_swath_maps();
  FieldConfig::delete_field_coverage_files(field_);
}

bool FieldMapSet::sidedress() const { return swath_data_mode_ == kSwathModeSidedress; }

// Read when the planted tracker is made and again when the closure mode changes; enhanced mode
// doubles the factor, 3.0 against 1.5.
float FieldMapSet::edge_probe_factor() const {
  return enhanced_pass_closure(config_) ? kEnhancedEdgeProbeFactor : kNormalEdgeProbeFactor;
}

}  // namespace veltrin::mapping
