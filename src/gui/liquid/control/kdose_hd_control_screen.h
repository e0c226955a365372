// The kDose HD control screen (window 194): the product's control panel
// (rate, set points or tank, swath and clutch sections) over its flow tile.
// Enter switches control of the product on and off, up loads (primes) it,
// down opens its setup; the tank level entry, the manual rate list with its
// custom entry and the clutch section list post their commands to the data
// processing thread. Refused entries keep the editor open and post nothing.
// GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/control/kdose_control_panel_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

class KDoseHDControlSectionsProducer;

class KDoseHDControlScreen final : public KDoseControlPanelScreen {
 public:
  // Items.
  static constexpr int kControlView = 0;
  static constexpr int kLoadView = 1;
  static constexpr int kTankLevelEntry = 2;
  static constexpr int kManualRateList = 3;
  static constexpr int kCustomRateEntry = 4;
  static constexpr int kClutchSectionsList = 5;

  explicit KDoseHDControlScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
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

  KDoseHDControlSectionsProducer& producer() { return *producer_; }
  int item() const;
  bool control_enabled() const { return control_enabled_; }
  bool loading() const { return loading_; }
  bool clutch_sections_available() const { return clutch_sections_available_; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  void set_hd_title();
  void read_product_flags(GuiData data);
  void open_clutch_sections();

  KDoseHDControlSectionsProducer* producer_;
  GuiImage load_picture_;
  std::array<TextBoxDescriptor, 2> text_box_rows_;
  std::array<TextBox, 2> text_boxes_;
  bool control_enabled_ = false;
  bool loading_ = false;
  bool clutch_sections_available_ = false;
};

}  // namespace Gui
