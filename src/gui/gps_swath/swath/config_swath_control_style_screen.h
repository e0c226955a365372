// The swath control style screen (window 37): a two-step chooser of the
// swath control style, then of its clutch or harness type (six buttons for
// row clutches, a list otherwise). Planters with an electric seed drive
// choose among the kRotor types only. Every write is one change set. GTK
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

extern const veltrin::config::EnumNameMap kSwathControlStyleLongNames;
extern const veltrin::config::EnumNameMap kSwathClutchTypeLongNames;
extern const veltrin::config::EnumNameMap kSwathHarnessNames;

class ConfigSwathControlStyleScreen final : public ConfigScreen {
 public:
  static constexpr int kStyleStep = 1;
  static constexpr int kTypeStep = 2;
  static constexpr int kButtons = 7;
  static constexpr int kElectricPanel = 2;

  explicit ConfigSwathControlStyleScreen(int32_t window_id);
  ~ConfigSwathControlStyleScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  int step() const;
  // The type step shows the row clutch buttons instead of a list.
  bool button_form() const;
  int style() const { return style_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void refresh();
  void show_buttons();
  int choose_type(int type, EditResult* result);

  std::array<SettingButton, kButtons> buttons_;
  bool electric_drives_ = false;
  int style_ = 0;
  int type_ = 0;
  // The model's configuration style_ and type_ were read from.
  std::weak_ptr<const veltrin::config::PlanterConfig> read_for_;
};

}  // namespace Gui
