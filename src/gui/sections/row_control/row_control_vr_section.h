// The population control panel of the Lintrel/kRotor control screen: the
// seeding rate mode on its main button, the current and next prescription
// rates in automatic mode, the manual rate steps in manual mode, and the
// switch between automatic and manual rate control. Rate changes go to the
// data processing thread as variable-rate commands; a new mode is also
// kept in the planter configuration and the active field. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

class RowControlVRSection final : public Section {
 public:
  static constexpr int32_t kModeButton = 0;
  static constexpr int32_t kCurrentRxButton = 1;
  static constexpr int32_t kNextRxButton = 2;
  static constexpr int32_t kStepUpButton = 3;
  static constexpr int32_t kStepDownButton = 4;

  RowControlVRSection();

  void update(GuiData data);
  void button_pressed(int32_t index) override;

  bool drives_detected() const { return drives_detected_; }

 private:
  void show_mode(GtkWidget* widget);
  void show_rates(GtkWidget* widget, const GuiDataImpl& data);
  void press_mode();
  void switch_mode(int32_t mode);

  bool row_control_present_ = false;
  bool drives_detected_ = false;
  bool drives_configured_ = false;
  bool prescription_present_ = false;
  bool fendrix_prescription_ = false;
  bool electric_drives_ = false;
  bool ksort_drive_ = false;
  bool single_hybrid_ = true;
  bool check_strip_running_ = false;
  int32_t seeding_mode_ = 0;
  int32_t liquid_mode_ = 0;
  int32_t manual_step_ = 0;
  // The step the step buttons' labels show; the table's until the first update.
  int32_t labelled_step_ = -1;
  int32_t units_ = 0;
};

}  // namespace Gui
