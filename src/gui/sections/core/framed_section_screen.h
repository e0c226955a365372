// A framed screen whose content is one section list: it shows the list in
// its area over the dark content background, refreshes it on its change
// bits, hands it the touches, pages it with the arrows (lit while there is
// more to see) and opens at the top. Subclasses add their producers in
// their constructors. GTK thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/screen_base/base_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

// The GUI data change bits a framed section screen refreshes on.
struct SectionScreenMasks {
  uint32_t word0 = 0;
  uint32_t word1 = 0;
};

class FramedSectionScreen : public BaseScreen {
 public:
  FramedSectionScreen(int32_t window_id, int32_t separators, int32_t clamp_first_row, const Rect& area,
                      SectionScreenMasks masks);
  ~FramedSectionScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  // The list's refresh, then the arrows; the whole screen is redrawn only
  // right after a show (the list and its boxes queue their own redraws).
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;
  void up_release(GtkWidget* widget, GdkEventButton* event) override;
  void down_release(GtkWidget* widget, GdkEventButton* event) override;

  void collect_shown_texts(std::vector<std::string>* texts) override;

  SectionList& sections() { return list_; }
  const SectionList& sections() const { return list_; }

 protected:
  void add_producer(std::unique_ptr<SectionProducer> producer) { list_.add_producer(std::move(producer)); }

 private:
  void show_arrows();

  SectionList list_;
  Rect area_;
  SectionScreenMasks masks_;
};

}  // namespace Gui
