// The drive-motor panel of one drive section: shows the label of the brand
// configured for it. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/widgets/text_box.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class DriveMotorSection {
 public:
  explicit DriveMotorSection(int32_t drive_index) : drive_index_(drive_index) {}
  DriveMotorSection(const DriveMotorSection&) = delete;
  DriveMotorSection& operator=(const DriveMotorSection&) = delete;

  // The brand box shows the label of the brand of this drive section of the
  // active drive list; a drive beyond the list reads the default section.
  void update(const veltrin::config::PlanterConfig& config);

  int32_t drive_index() const { return drive_index_; }
  TextBox& brand_box() { return brand_box_; }

 private:
  int32_t drive_index_;
  TextBox brand_box_;
};

}  // namespace Gui
