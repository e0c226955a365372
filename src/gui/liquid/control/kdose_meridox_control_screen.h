// The Meridox control screen (window 195): the product's rate, tank and
// pressure sections over its flow tile, the tank level entry, and the
// cells that lead to the product's alerts and setup. GTK thread only.
#pragma once

#include "gui/liquid/control/kdose_control_panel_screen.h"

namespace Gui {

class KDoseMeridoxControlSectionsProducer;

class KDoseMeridoxControlScreen final : public KDoseControlPanelScreen {
 public:
  static constexpr int kControlView = 0;
  static constexpr int kTankLevelEntry = 1;

  explicit KDoseMeridoxControlScreen(int32_t window_id);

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

  KDoseMeridoxControlSectionsProducer& producer() { return *producer_; }
  int item() const;

 private:
  KDoseMeridoxControlSectionsProducer* producer_;
};

}  // namespace Gui
