// The panel of one serial drive motor on the drive motor setup screen,
// 132 x 163: its title and either "Disabled" or its rows; a press opens the
// serial motor's edit screen, unless it is disabled while hydraulic drive
// motors are in use. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/sections/core/section.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int32_t kSerialMotorSectionWidth = 132;
inline constexpr int32_t kSerialMotorSectionHeight = 163;

class SerialMotorSection : public Section {
 public:
  static constexpr int kTitleBox = 0;
  static constexpr int kStateBox = 1;
  static constexpr int kRowsButton = 1;

  explicit SerialMotorSection(int32_t index);

  // Reads serial drive `index` of the active list (beyond it: the default).
  void update(const veltrin::config::PlanterConfig& config);
  void button_pressed(int32_t index) override;

  int32_t index() const { return index_; }
  bool disabled() const { return disabled_; }
  bool drive_sections_in_use() const { return drive_sections_in_use_; }

 private:
  int32_t index_;
  bool disabled_ = true;
  bool drive_sections_in_use_ = false;
};

}  // namespace Gui
