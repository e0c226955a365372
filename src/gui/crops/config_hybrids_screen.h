// The seed hybrids screen (window 18): the active crop's heading and one
// tile per hybrid slot, laid out by drive and hybrid mode; a tile opens the
// hybrid edit screen for its slot, Up chooses the hybrid mode of a
// two-tank drive, and leaving warns of rows that no hybrid plants. GTK
// thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class HybridListProducer;

class ConfigHybridsScreen final : public ConfigScreen {
 public:
  // Editor items.
  static constexpr int kModesList = 1;

  explicit ConfigHybridsScreen(int32_t window_id);
  ~ConfigHybridsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void confirm_leave(std::function<void(int)> proceed) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  TextBox& heading() { return heading_[0]; }
  SectionList& tiles() { return list_; }
  HybridListProducer& producer() { return *producer_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  bool multi_hybrid() const;
  bool krotor_insecticide() const;
  void choose_mode(int mode);
  void close_list();

  std::array<SettingButton, 2> panels_;
  std::array<TextBoxDescriptor, 1> heading_row_;
  std::array<TextBox, 1> heading_;
  SectionList list_;
  HybridListProducer* producer_ = nullptr;
  std::string title_;
  std::string crop_name_;
  bool drawn_ = false;
};

}  // namespace Gui
