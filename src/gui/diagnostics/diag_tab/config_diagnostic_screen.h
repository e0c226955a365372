// The Diagnose tab (window 88): every system the diagnostic model reports,
// as coloured boxes joined by connectors, with a box per location chained
// below them. A press on a system box opens its diagnostic page, one on a
// blank area shows or hides the colour legend; "Snapshot" (or "Replay
// Status"), "System Log" and "Advanced Logs" below; Enter resets the
// modules after a question, Up opens the systems list, Down the device
// status. GTK thread only; it posts commands and reads the GUI data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diag_tab/diag_tab_drawing.h"
#include "gui/diagnostics/diag_tab/stand_diagram.h"
#include "gui/diagnostics/diag_tab/diag_tab_layout.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

// Where the diagram sits on the screen.
inline constexpr Point kDiagTabOrigin{6, 102};

// The window a press on a system's box opens, with its two parameters;
// window -1 for a box that opens nothing.
struct DiagTabTarget {
  int window = -1;
  int param1 = -1;
  int param2 = -1;
  bool operator==(const DiagTabTarget&) const = default;
};
DiagTabTarget diag_tab_press_target(int type, const veltrin::config::PlanterConfig& config);

// "Replay Status" in a replay mode, else "Snapshot" with the progress of
// the snapshots being acquired.
std::string diag_tab_snapshot_label(int operating_mode, int snapshots, int percent);

class ConfigDiagnosticScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 7;
  static constexpr int kSnapshotButton = 0;
  static constexpr int kSystemLogButton = 1;
  static constexpr int kModuleBoxButton = 3;
  static constexpr int kStandSrmButton = 4;
  static constexpr int kStandDriveButton = 5;
  static constexpr int kStandVelloxButton = 6;
  static constexpr int kTestStandMode = 4;

  explicit ConfigDiagnosticScreen(int32_t window_id);
  ~ConfigDiagnosticScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // In stand mode the frame's texts and the stand's figures.
  void collect_shown_texts(std::vector<std::string>* texts) override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  const DiagTabView& view() const { return view_; }
  const DiagTabScene& scene() const { return scene_; }
  bool legend_shown() const { return legend_shown_; }
  bool test_stand() const { return operating_mode_ == kTestStandMode; }
  const StandDiagramView& stand_view() const { return stand_view_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  // The view and the scene from the model, with the notes text for the
  // notes area's width.
  void rebuild(GuiData data);
  void log_placement() const;
  void press_snapshot();
  void queue_diagram_redraw();
  // The stand diagram's figures and the press areas of its devices.
  void rebuild_stand(GuiData data);
  void press_stand(int button_index);

  std::array<SettingButton, kButtons> buttons_;
  ConfigDiagnosticInfo info_;
  DiagTabView view_;
  DiagTabScene scene_;
  bool legend_shown_ = false;
  int operating_mode_ = 0;
  int module_box_presses_ = 0;
  StandDiagramView stand_view_;
};

}  // namespace Gui
