/*
 * Filters the planter model table down to the models a make may choose, shortens their names to
 * list labels and turns a chosen model into configuration edits. The listing and label functions
 * only read. The choosing function writes through one change set handle, planter first and active
 * crop second, and hands back the verdict of the last edit it tried.
 */
#include "gui/planter_setup/plant_tab/planter_rows_choice.h"

#include <cstdlib>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "gui/gui_data/commit_verdicts.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterModel;
using veltrin::config::ValidationResult;
using PlanterType = veltrin::config::PlanterConfig_Planter_PlanterType;

constexpr uint32_t kLeftOutRowCount = 2;
constexpr std::size_t kSplitLength = 8;

// With no crops the test is 0 < 0 for index 0, so it is false. It must hold before active_crop is
// asked for a crop.
bool has_active_crop(const PlanterConfig& config) {
  return static_cast<int64_t>(config.crop_active_index()) < config.crop_size();
}

}  // namespace

std::vector<const PlanterModel*> offered_planter_models(int make) {
  std::vector<const PlanterModel*> offered;
  for (const PlanterModel& model : veltrin::config::planter_model_table()) {
    if (model.offered_for_make(make) && model.num_rows != kLeftOutRowCount) offered.push_back(&model);
  }
  return offered;
}

std::string two_line_model_label(const std::string& name) {
  if (name.size() < kSplitLength) return name;
  const std::size_t middle = name.size() / 2;
  std::size_t best = std::string::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != ' ') continue;
    // Subtracts the smaller from the larger, because the positions are unsigned and a negative
    // difference would wrap.
    const auto distance = [middle](std::size_t at) { return at > middle ? at - middle : middle - at; };
    // "1770 NT CCS" has 11 characters and middle 5: the blank at 4 is 1 away, the one at 7 is 2
    // away, so the label breaks after "1770". The strict comparison keeps the left blank on a tie.
    if (best == std::string::npos || distance(i) < distance(best)) best = i;
  }
  if (best == std::string::npos) return name;
  std::string split = name;
  split[best] = '\n';
  return split;
}

ValidationResult choose_planter_model(const PlanterConfig& current, const PlanterModel& model) {
  const ChangeSet<CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  const auto type = static_cast<PlanterType>(model.planter_type);
  ValidationResult result = veltrin::config::set_planter_type_and_row_count(handle, type, model.num_rows, false);
  if (!result.ok) return result;
  result = veltrin::config::set_planter_model(handle, model.code);
  if (!result.ok || !has_active_crop(current)) return result;
  // The crop is read from the configuration passed in; its own ryzel type and name go along
  // unchanged, and only planter type and row count differ.
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(current);
  return veltrin::config::set_crop_planter_type_and_row_count(handle, crop.ryzel().type(), crop.ryzel().name(), type,
                                                              model.num_rows);
}

}  // namespace Gui
