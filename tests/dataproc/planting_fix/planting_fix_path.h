// The per-fix path of the planting modules over the recorded pass, as the
// planter control thread will run it: heading, planter model, the swath
// sections copied into the location record, swath distances and the meter
// choice of a two-meter planter. A 54-row planter of 30-inch rows with one
// row per swath section, over the pass's planted and plantable maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/change_set/config_ref.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/heading/heading_tracker.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/planter_location/planter_model_config_builder.h"
#include "dataproc/swath/swath_distance_state.h"
#include "logging/logger.h"
#include "planter_model/planter_model.h"
#include "planter_model/planter_model_trace.h"
#include "support/recorded_pass.h"

namespace planting_fix {

inline constexpr uint8_t kPlantingFixFilterSize = 4;
// A section's meter starts or stops this long after its command.
inline constexpr float kPlantingFixMeterDelayS = 0.3f;
// The planter control thread's mode: automatic section control.
inline constexpr int kPlantingFixAutomaticMode = 2;
// The program's level for the model's trace logger: above debug, so the
// model formats no trace lines.
inline constexpr unsigned kPlantingFixModelLogLevel = 4;

// The fixture's planter: towed, rows evenly across 135 ft, each row its own
// swath section (under-plant, turn compensation on), two-meter drives with
// one seeding drive section whose second tank seeds.
inline veltrin::config::PlanterConfig planting_fix_config() {
  using namespace veltrin::config;
  PlanterConfig config;
  PlanterConfig_Tractor* tractor = config.mutable_tractor();
  tractor->mutable_hitch_offset()->set_x(-6.0f);
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(recorded_pass::kRows);
  planter->set_row_spacing(recorded_pass::kRowSpacingInches);
  planter->set_effective_row_spacing(recorded_pass::kRowSpacingInches);
  planter->set_effective_planter_width(static_cast<float>(recorded_pass::kPlanterWidthFt));
  planter->mutable_planter_offset()->set_x(-10.0f);
  planter->mutable_exit1_offset()->set_x(-12.0f);
  planter->mutable_exit2_offset()->set_x(-12.0f);
  planter->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
  PlanterConfig_VariableRate_DriveSection* drive = rate->add_planting_drive_section();
  drive->set_state(PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  drive->add_tank()->set_default_population(0.0);
  drive->add_tank()->set_default_population(34000.0);
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_section_count(recorded_pass::kRows);
  swath->set_coverage_pattern(PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT);
  config.mutable_lintrel()->set_adjust_control_by_radius(true);
  const float spacing_ft = recorded_pass::kRowSpacingInches / 12.0f;
  for (int row = 0; row < recorded_pass::kRows; ++row) {
    planter->add_row_active(true);
    planter->add_row_y_offset((static_cast<float>(row) - (recorded_pass::kRows - 1) / 2.0f) * spacing_ft);
    rate->add_row_section(0);
    swath->add_row_swath_section(row);
  }
  return config;
}

class PlantingFixPath {
 public:
  PlantingFixPath()
      : config_(std::make_shared<const veltrin::config::PlanterConfig>(planting_fix_config()), nullptr),
        pass_(recorded_pass::make_recorded_pass()) {
    model_logger_.setLogLevel(kPlantingFixModelLogLevel);
    model_->set_configuration(build_planter_model_config(config_.config(), 0));
    configure(*swath_);
    autoload_->apply_config(config_);
  }

  ~PlantingFixPath() { model_logger_.setLogLevel(saved_model_log_level_); }
  PlantingFixPath(const PlantingFixPath&) = delete;
  PlantingFixPath& operator=(const PlantingFixPath&) = delete;

  std::size_t fix_count() const { return pass_.fixes.size(); }
  const recorded_pass::RecordedPass& pass() const { return pass_; }
  const PlanterLocationRecord& record() const { return record_; }
  const veltrin::planting::planter_model::PlanterModel& model() const { return *model_; }
  const HeadingTracker& heading() const { return *heading_; }
  const Autoload& autoload() const { return *autoload_; }
  const std::shared_ptr<veltrin::mapping::MemoryTileMap>& swath_map() const { return swath_map_; }
  const std::shared_ptr<veltrin::mapping::MemoryTileMap>& plantable_map() const { return plantable_map_; }

  // Gives swath the path's configuration and maps.
  void configure(SwathDistanceState& swath) const {
    swath.set_config(config_);
    swath.set_swath_map(swath_map_);
    swath.set_plantable_map(plantable_map_, false);
  }

  // The whole path for fix i of the pass.
  void run_fix(std::size_t i) {
    place_sections(i);
    decide_sections();
  }

  // The path up to the swath distances: the record as they find it.
  void place_sections(std::size_t i) {
    const Comm::GpsFix& fix = pass_.fixes[i];
    heading_->update(fix, kPlantingFixFilterSize, 1, 0, 1, 1, fix.heading, fix.speed, fix.speed, 0, 0, 0);
    model_->update_chain(heading_->root());
    model_->update_attachments();
    copy_into_record();
  }

  // The rest of the path: swath distances and meters for the placed record.
  void decide_sections() {
    swath_->update(record_, kPlantingFixAutomaticMode, 0, 0);
    autoload_->select_meters(record_);
  }

 private:
  // The planter and its swath sections into the record, with the thread's
  // delay distances: the stop lead for sections on, the start lead
  // (negative) for sections off.
  void copy_into_record() {
    const auto& planter = model_->planter().state;
    record_.reference = planter;
    record_.flags = kLocationFixValid;
    record_.feet_per_pixel = planter.scale;
    record_.map_x = planter.map_x;
    record_.map_y = planter.map_y;
    record_.heading = planter.heading;
    record_.distance_ft = planter.travelled;
    record_.speed_mph = planter.speed;
    record_.section_count = model_->swath_section_count();
    record_.row_count = model_->row_count();
    const float seconds = static_cast<float>(recorded_pass::kFixIntervalUs) / 1e6f;
    for (int s = 0; s < record_.section_count; ++s) {
      SwathSectionLocation& entry = record_.sections[static_cast<std::size_t>(s)];
      entry.state = model_->swath_section(s).state;
      const float lead_ft = entry.state.travelled / seconds * kPlantingFixMeterDelayS;
      entry.delay_ft = entry.plt == 1 ? lead_ft : -lead_ft;
    }
  }

  veltrin::logging::Logger model_logger_{veltrin::planting::planter_model::kPlanterModelLoggerName};
  unsigned saved_model_log_level_ = model_logger_.getLogLevel();
  veltrin::config::ConfigRef config_;
  recorded_pass::RecordedPass pass_;
  std::shared_ptr<veltrin::mapping::MemoryTileMap> swath_map_ = recorded_pass::make_swath_map();
  std::shared_ptr<veltrin::mapping::MemoryTileMap> plantable_map_ = recorded_pass::make_plantable_map();
  std::unique_ptr<HeadingTracker> heading_ = std::make_unique<HeadingTracker>();
  std::unique_ptr<veltrin::planting::planter_model::PlanterModel> model_ =
      std::make_unique<veltrin::planting::planter_model::PlanterModel>();
  std::unique_ptr<SwathDistanceState> swath_ = std::make_unique<SwathDistanceState>();
  std::unique_ptr<Autoload> autoload_ = std::make_unique<Autoload>();
  PlanterLocationRecord record_;
};

}  // namespace planting_fix
