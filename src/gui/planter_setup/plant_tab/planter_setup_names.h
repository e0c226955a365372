// The names the planter configuration screen (window 21) shows for the
// planter's, down force's, fertility's and insecticide's choices where they
// differ from the configuration text's names: two-line wordings for the
// choice lists and short ones for the buttons. The down-force sensor
// types carry the picture shown with them. GTK thread only for the
// pictures; the tables are constant.
#pragma once

#include <cairo.h>

#include <array>

#include "config/text/enum_names/enum_name_map.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

extern const veltrin::config::EnumNameMap kPlanterMakeListNames;
extern const veltrin::config::EnumNameMap kMeterTypeListNames;
extern const veltrin::config::EnumNameMap kDownForceSystemListNames;
extern const veltrin::config::EnumNameMap kLiftForceSystemListNames;
extern const veltrin::config::EnumNameMap kSensorTypeListNames;
extern const veltrin::config::EnumNameMap kSensorTypeButtonNames;
extern const veltrin::config::EnumNameMap kInsecticideSystemNames;
extern const veltrin::config::EnumNameMap kFeedSystemListNames;
extern const veltrin::config::EnumNameMap kMultiFrameActiveRowsNames;

// The active-rows names for the planter: a multi-frame Kinze names its left
// and right rows rear and front.
const veltrin::config::EnumNameMap& active_rows_names(const veltrin::config::PlanterConfig& config);

// The sensor type's picture, loaded at the first ask and kept; null for a
// type without one or a picture that does not load. `flag` is handed to
// the list row with it.
class SensorPictures {
 public:
  static constexpr int kTypes = 10;
  SensorPictures() = default;
  ~SensorPictures();
  SensorPictures(const SensorPictures&) = delete;
  SensorPictures& operator=(const SensorPictures&) = delete;

  cairo_surface_t* picture(int type);
  static int flag(int type);

 private:
  std::array<cairo_surface_t*, kTypes> pictures_{};
  std::array<bool, kTypes> tried_{};
};

}  // namespace Gui
