// The Lintrel/kRotor control screen (window 77): the framed control panels
// of the row drives and of swath control, one section list over the content
// area refilled by its producer at every refresh, drawn with the outlines
// of the clutch strip's ends and of the detail column. GTK thread only.
#pragma once

#include "gui/screen_base/base_screen.h"
#include "gui/sections/section_list.h"
#include "gui/sections/section_producer.h"

namespace Gui {

class LintrelKRotorControlSectionsProducer;

// Where the sections lie.
inline constexpr Rect kLintrelControlArea{1, 51, 540, 329};

class LintrelKRotorControlScreen final : public BaseScreen {
 public:
  explicit LintrelKRotorControlScreen(int32_t window_id);
  ~LintrelKRotorControlScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  SectionList& sections() { return sections_; }
  LintrelKRotorControlSectionsProducer& producer() { return *producer_; }

 private:
  SectionList sections_{0, 0};
  LintrelKRotorControlSectionsProducer* producer_;
};

}  // namespace Gui
