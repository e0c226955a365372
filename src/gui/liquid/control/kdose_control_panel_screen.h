// What the kDose HD and Meridox control screens share: the product's
// section list over the content area, its flow tile below framed in the
// tile's status colour (a press opens the product's detail screen), the
// column outlines, the title "<name> <word> (<type>)", and the tank level
// keypad, whose entry is refused outside the tank's limits. GTK thread
// only.
#pragma once

#include <memory>
#include <span>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

class KDoseControlPanelScreen : public KDoseProductScreen {
 public:
  static constexpr Rect kFlowTileRect{6, 390, 530, 100};

  KDoseControlPanelScreen(int32_t window_id, ProductParam param);
  ~KDoseControlPanelScreen() override;

  SectionList& sections() { return sections_; }

 protected:
  void add_producer(std::unique_ptr<SectionProducer> producer) { sections_.add_producer(std::move(producer)); }
  // The common show (param1 kept apart unless it is the return flag, param2
  // the item to open); a show that opens history_item is recorded in the
  // history without it. Then the section list, the dark red editor and the
  // GUI data registration.
  void show_control_panel(GuiData data, GtkWidget* widget, bool param1_returns, int history_item);
  // The section list and the flow tile from the GUI data.
  void refresh_panel(GuiData data);
  // The section list, the framed flow tile and the outlines.
  void draw_panel(cairo_t* cr, std::span<const Rect> outlines);
  // A press on the flow tile opens the detail screen; any other goes to the
  // section list.
  void press_panel(const GdkEventButton* event);
  void set_control_title(const char* word);
  void open_tank_level_entry(int item);
  // Sends the typed tank level in gallons; false, with the limits' sentence
  // and nothing sent, for text that is no number or a level outside 0 to
  // the tank volume limit.
  bool send_tank_level(const char* text, EditResult* result);

 private:
  SectionList sections_{0, 0};
};

}  // namespace Gui
