// The Lintrel setup hub (window 26): the planter, drive, swath and GPS
// offset summaries as buttons that open their setup screens, over the
// planter diagram. Serves the Lintrel modules and the electric drives
// (kRotor, kSort, wPrism), which swap the drive and swath buttons and lead
// on to their own advanced setup. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/planter_diagram/planter_diagram.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigLintrelScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 7;
  static constexpr int kPlanterButton = 0;
  static constexpr int kMotorButton = 1;
  static constexpr int kSwathButton = 2;
  static constexpr int kPopulationButton = 3;
  static constexpr int kSwathSetupButton = 4;
  static constexpr int kGpsButton = 5;

  explicit ConfigLintrelScreen(int32_t window_id);
  ~ConfigLintrelScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  bool electric_drives() const;
  // A value line: its text, and the alternate colours while it reads "None".
  void set_value_line(TextBox& box, const TextArg& text, bool none);

  std::array<SettingButton, kButtons> buttons_;
  PlanterDiagram diagram_;
  bool metric_ = false;
  bool sidedress_ = false;
};

}  // namespace Gui
