// The panel of one drive output on the drive motor setup screen, 264 x 163:
// its title, and either "Disabled" (or "Sensor Input") or its rows, brand,
// default rate and maximum pump speed as buttons; a press opens the drive's
// edit screen, or explains why it cannot. The rows text is shared with the
// serial motor panels. GTK thread only.
#pragma once

#include <cstdint>
#include <string>

#include "gui/sections/core/section.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int32_t kDriveMotorSectionWidth = 264;
inline constexpr int32_t kDriveMotorSectionHeight = 163;
// The drive and serial motor edit screens.
inline constexpr int kDriveMotorEditWindow = 41;
inline constexpr int kSerialMotorEditWindow = 45;

// The rows a drive output serves: for a custom choice the planter rows
// whose variable-rate row section is `section` (over the lesser of the row
// count and that list), else the display text of the rows choice.
std::string motor_rows_text(const veltrin::config::PlanterConfig& config, int32_t rows_choice, int32_t section);

// The popup of a press on a disabled output while the other kind is in use.
void post_either_motor_kind_popup();

class DriveMotorSection : public Section {
 public:
  static constexpr int kTitleBox = 0;
  static constexpr int kStateBox = 1;
  static constexpr int kPanelButton = 0;
  static constexpr int kRowsButton = 1;
  static constexpr int kBrandButton = 2;
  static constexpr int kDefaultRateButton = 3;
  static constexpr int kMaxRpmButton = 4;

  explicit DriveMotorSection(int32_t motor_index);

  // Reads the drive section of the active list (a drive beyond the list
  // reads the default section), the unit system (1 metric) and the system
  // mode (2 sidedress).
  void update(const veltrin::config::PlanterConfig& config, int32_t display_units, int32_t system_mode);
  void button_pressed(int32_t index) override;

  int32_t motor_index() const { return motor_index_; }
  bool electric() const { return electric_; }
  bool sidedress() const { return sidedress_; }
  bool disabled() const { return disabled_; }
  bool serial_drives_in_use() const { return serial_drives_in_use_; }

 private:
  void show_buttons(int rows_style, int brand_style, int rate_style, int rpm_style);

  int32_t motor_index_;
  bool electric_ = false;
  bool sidedress_ = false;
  bool disabled_ = true;
  bool serial_drives_in_use_ = false;
};

}  // namespace Gui
