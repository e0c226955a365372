// The health-checks hub (window 43): one cell per installed system's module
// test (row drives, Vellox, kRotor insecticide, system-wide checks, Kalvorn
// or Nimbrel down force, GPS offsets, the gyro and accelerometer, and up to
// two kDose products), each opening its test. A cell's label turns yellow
// when its test has not run within the season. The gyro cell appears only
// after five Down releases in a row, and then for the rest of the run.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/shared/service/health_check_due.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigHealthChecksScreen final : public ConfigScreen {
 public:
  static constexpr int kCells = 13;
  static constexpr int kDrivesCell = 0;
  static constexpr int kVelloxCell = 1;
  static constexpr int kInsecticideCell = 2;
  static constexpr int kSystemCell = 3;
  static constexpr int kDownForceCell = 4;
  static constexpr int kGpsCell = 5;
  static constexpr int kGyroCell = 6;
  static constexpr int kFirstKDoseCell = 8;
  static constexpr int kNoteCell = 12;

  explicit ConfigHealthChecksScreen(int32_t window_id);
  ~ConfigHealthChecksScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  bool gyro_unlocked() const { return gyro_unlocked_; }
  SettingButton& cell(int i) { return cells_[static_cast<std::size_t>(i)]; }

 private:
  // A shown cell is enabled and coloured by its time stamp; a hidden one
  // is emptied and disabled.
  void show_cell(int i, bool shown, TextArg label, int64_t timestamp_s);
  void hide_cell(int i);
  void show_kdose_cells(const veltrin::config::PlanterConfig& config);

  std::array<SettingButton, kCells> cells_;
  bool has_kalvorn_ = false;
  bool has_nimbrel_ = false;
  bool electric_drive_ = false;
  bool hydraulic_drive_ = false;
  bool gyro_unlocked_ = false;
  bool syslog_page_requested_ = false;
  int articulated_ = 0;
};

}  // namespace Gui
