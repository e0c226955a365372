// The base of the health-check hubs (kRotor 139, Vellox 142, whole system
// 150, kRotor insecticide 154): big buttons, each with a caption and a
// description box drawn white, yellow when the test is due (its time stamp
// a season old or never set) or grey when the planter cannot run it; Enter
// opens the system's level-two diagnostics, Up ("Diag\nTab") the
// diagnostics tab, Back the previous window. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "gui/config_screen/config_screen.h"

namespace Gui {

struct HealthCheckHubTraits {
  const SettingButtonDescriptor* buttons;
  int button_count;
  const TextBoxDescriptor* boxes;
  int box_count;
  int level_two_window;  // Enter
};

class HealthCheckHubScreen : public ConfigScreen {
 public:
  static constexpr int kMaxButtons = 6;
  static constexpr int kMaxBoxes = 12;

  HealthCheckHubScreen(int32_t window_id, const HealthCheckHubTraits& traits);
  ~HealthCheckHubScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 protected:
  virtual TextArg hub_title(const GuiDataImpl& data) const = 0;
  // The first word of the GUI data change mask.
  virtual uint32_t change_mask() const;
  // The availability and due colours of the boxes.
  virtual void hub_refresh(const GuiDataImpl& data) = 0;
  // A release on button i.
  virtual void open_health_check(int button) = 0;

  // Active boxes white below a season's age of the time stamp, else yellow;
  // inactive boxes in their grey.
  void show_due(std::initializer_list<int> boxes, bool available, uint32_t timestamp_s);
  // A popup with "OK" and no callback.
  static void post_refusal(const char* message);

 private:
  HealthCheckHubTraits traits_;
  std::array<SettingButton, kMaxButtons> buttons_;
  std::array<TextBoxDescriptor, kMaxBoxes> box_rows_{};
  std::array<TextBox, kMaxBoxes> boxes_;
};

}  // namespace Gui
