// The drive-motor panel of one drive section, a 264 x 163 section of the
// motors list: shows the label of the brand configured for it. GTK thread
// only.
#pragma once

#include <cstdint>

#include "gui/sections/section.h"
#include "gui/widgets/text_box.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int32_t kDriveMotorSectionWidth = 264;
inline constexpr int32_t kDriveMotorSectionHeight = 163;

class DriveMotorSection : public Section {
 public:
  explicit DriveMotorSection(int32_t drive_index)
      : Section(kDriveMotorSectionWidth, kDriveMotorSectionHeight), drive_index_(drive_index) {}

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
