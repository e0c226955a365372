// The Lintrel/kRotor control screen (window 77): the framed control panels
// of the row drives and of swath control, one section list over the content
// area refilled by its producer at every refresh, drawn with the outlines
// of the clutch strip's ends and of the detail column; its right-hand column
// leads to the advanced swath tools, Terravo Express and the Lintrel setup.
// GTK thread only.
#pragma once

#include "gui/sections/control_panel_screen.h"

namespace Gui {

class LintrelKRotorControlSectionsProducer;

class LintrelKRotorControlScreen final : public ControlPanelScreen {
 public:
  explicit LintrelKRotorControlScreen(int32_t window_id);

  LintrelKRotorControlSectionsProducer& producer() { return *producer_; }

  // Enter: the advanced swath tools.
  void enter() override;
  // Up: Terravo Express, unless a Fendrix prescription is assigned.
  void up_release(GtkWidget* widget, GdkEventButton* event) override;
  // Down: the Lintrel setup hub.
  void down_release(GtkWidget* widget, GdkEventButton* event) override;
  // Back and Home ask first while the control plan holds unsaved changes;
  // "Yes" drops them and leaves.
  void back() override;
  void home() override;
  void on_popup_answer(int tag, int button) override;

 private:
  void on_show(GtkWidget* widget) override;
  // Posts the unsaved plan question with the tag; false when nothing is unsaved.
  bool ask_about_unsaved_plan(int tag);
  void after_refresh() override;
  void draw_over_sections(cairo_t* cr) override;

  LintrelKRotorControlSectionsProducer* producer_;
};

}  // namespace Gui
