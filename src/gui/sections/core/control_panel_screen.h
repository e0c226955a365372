// A control centre screen: the standard frame over the dark panel
// background and one section list over the content area, refreshed on its
// change bits and pressed on release. Subclasses add their producers in
// their constructors and may act on show, after each refresh and over the
// drawn sections. GTK thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/screen_base/base_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

// Where the sections lie.
inline constexpr Rect kControlPanelArea{1, 51, 540, 329};

// The GUI data change bits the screen refreshes on, by change word.
struct ControlPanelMasks {
  uint32_t word0 = 0;
  uint32_t word1 = 0;
  uint32_t word2 = 0;
  uint32_t word3 = 0;
};

class ControlPanelScreen : public BaseScreen {
 public:
  ControlPanelScreen(int32_t window_id, ControlPanelMasks masks);
  ~ControlPanelScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  SectionList& sections() { return sections_; }

 protected:
  void add_producer(std::unique_ptr<SectionProducer> producer) { sections_.add_producer(std::move(producer)); }
  // Before the first refresh of a show.
  virtual void on_show(GtkWidget* widget);
  // After each refresh of the list.
  virtual void after_refresh();
  // Over the drawn sections, under the frame.
  virtual void draw_over_sections(cairo_t* cr);

 private:
  SectionList sections_{0, 0};
  ControlPanelMasks masks_;
};

}  // namespace Gui
