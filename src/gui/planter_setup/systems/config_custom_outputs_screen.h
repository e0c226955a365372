// The custom outputs screen (window 113): the planter's row count and, per
// row, the Tessik Connector (1 or 2) and pin (1 to 32) whose output drives
// the row when seeds are repeated. The rows are a section list; a row's
// press opens its connector entry, then its pin entry. Every edit is one
// change set. GTK thread only.
#pragma once

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/service/custom_output_sections.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigCustomOutputsScreen final : public ConfigScreen, public CustomOutputEditor {
 public:
  static constexpr int kRowsList = 0;
  static constexpr int kRowCountEntry = 1;
  static constexpr int kConnectorEntry = 2;
  static constexpr int kPinEntry = 3;

  explicit ConfigCustomOutputsScreen(int32_t window_id);
  ~ConfigCustomOutputsScreen() override;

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
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  void edit_row_output(int32_t row) override;

  SectionList& sections() { return sections_; }
  CustomOutputProvider& provider() { return *provider_; }
  int edited_row() const { return edited_row_; }
  int chosen_connector() const { return chosen_connector_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  int32_t stored_output(int row) const;
  void show_repeat_seed_note() const;

  SectionList sections_{kSectionLinesBetweenColumns | kSectionLinesBetweenRows, 1};
  CustomOutputProvider* provider_;
  int edited_row_ = 0;
  int chosen_connector_ = 0;
};

}  // namespace Gui
