// The base of the configuration screens whose content is one section list
// (the seed data and counter details screens): the list in its area over
// the content background, refreshed on the screen's change bits, the
// touches handed to it, Up and Down scrolling it a line at a time (lit
// while there is more to see), Back to the previous window. GTK thread
// only.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

struct SectionListScreenTraits {
  const char* title;
  const char* enter_label;
  int32_t separators;
  Rect area;
  uint32_t mask0;
  uint32_t mask1;
};

class SectionListConfigScreen : public ConfigScreen {
 public:
  SectionListConfigScreen(int32_t window_id, const SectionListScreenTraits& traits);
  ~SectionListConfigScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SectionList& sections() { return list_; }

 protected:
  void add_producer(std::unique_ptr<SectionProducer> producer) { list_.add_producer(std::move(producer)); }

 private:
  SectionListScreenTraits traits_;
  SectionList list_;
};

}  // namespace Gui
