// The Lintrel/kRotor control screen (window 77): the control panels of the
// row drives and of swath control (one section list over the content area,
// refilled by its producer at every refresh; its map section shows the
// field map tile) with the outlines of the clutch strip's ends and of the
// detail column, the population chart tile below framed in its status
// colour, and
// the clutch sections check list (item 1) while swath control runs by hand.
// Its right-hand column leads to the advanced swath tools, Terravo Express
// and the Lintrel setup. GTK thread only.
#pragma once

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"

namespace Gui {

class LintrelKRotorControlSectionsProducer;

class LintrelKRotorControlScreen final : public ConfigScreen {
 public:
  static constexpr int kControlView = 0;
  static constexpr int kClutchSectionsList = 1;
  static constexpr Rect kChartTileRect{6, 390, 530, 100};

  explicit LintrelKRotorControlScreen(int32_t window_id);
  ~LintrelKRotorControlScreen() override;

  LintrelKRotorControlSectionsProducer& producer() { return *producer_; }
  SectionList& sections() { return sections_; }
  bool clutch_sections_available() const { return clutch_sections_available_; }

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // Back and Home ask first while the control plan holds unsaved changes;
  // "Yes" drops them and leaves.
  void back() override;
  void home() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  // Enter: the advanced swath tools.
  void browse_enter() override;
  // Up: Terravo Express, unless a Fendrix prescription is assigned.
  void browse_up() override;
  // Down: the Lintrel setup hub.
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

 private:
  // Posts the unsaved plan question with the tag; false when nothing is unsaved.
  bool ask_about_unsaved_plan(int tag);

  SectionList sections_{0, 0};
  LintrelKRotorControlSectionsProducer* producer_;
  bool clutch_sections_available_ = false;
};

}  // namespace Gui
