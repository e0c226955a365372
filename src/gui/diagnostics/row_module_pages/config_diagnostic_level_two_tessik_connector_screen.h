// The Tessik Connector diagnostic page (window 97), class
// ConfigDiagnosticLevelTwoTkScreen (Tk for Tessik Connector): a "Display" box
// joined by a line to the panels of the two harness connectors, a notes line
// and, on a tap on a blank area, a colour legend. "Snapshot" (or "Replay
// Status"), "System Log" and "Advanced Logs" below; Enter resets the modules
// after a question, Up opens the seed data, Down the device status. With the
// connector cycle test option on, each GUI data update pushes the field
// configuration again, when it changed, while every active row reports good.
// GTK thread only; it posts commands and reads the GUI data.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/sections/device_status/tessik_connector_status_drawer.h"

namespace Gui {

class ConfigDiagnosticLevelTwoTkScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 4;
  static constexpr int kSnapshotButton = 0;
  static constexpr int kSystemLogButton = 1;
  static constexpr int kBlankButton = 3;

  explicit ConfigDiagnosticLevelTwoTkScreen(int32_t window_id);
  ~ConfigDiagnosticLevelTwoTkScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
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

  bool legend_shown() const { return legend_shown_; }
  const std::string& notes_text() const { return notes_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  const TessikConnectorStatusDrawer& connectors() const { return drawer_; }

 private:
  void draw_content(cairo_t* cr) const;
  void draw_legend(cairo_t* cr) const;
  void queue_page_redraw();

  std::array<SettingButton, kButtons> buttons_;
  ConfigDiagnosticInfo info_;
  TessikConnectorStatusDrawer drawer_;
  bool legend_shown_ = false;
  int operating_mode_ = 0;
  std::string notes_;
};

}  // namespace Gui
