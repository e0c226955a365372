// The Lintrel diagnostics screen (window 79): the module diagram over the
// content area, with the navigation between its views (module 1 and 2,
// each module's row timing list in pages of twelve, and the raw values
// behind five Down presses in a row) and four touch areas that switch the
// overlays (stability legend, highlight sets A and B, colour legend), one
// at a time. Enter opens the Lintrel health checks (121). A GUI data tick
// redraws only when what the diagram shows changed. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/config_screen/setting_button.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"

namespace Gui {

class LintrelDiagnosticsScreen final : public ConfigScreen {
 public:
  static constexpr int kAreas = 5;
  static constexpr int kListArea = 0;
  static constexpr int kLegendArea = 4;
  static constexpr int kRowsPerListPage = 12;
  static constexpr int kHealthCheckHub = 121;

  explicit LintrelDiagnosticsScreen(int32_t window_id);
  ~LintrelDiagnosticsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // The frame's texts, then the texts the diagram drew last.
  void collect_shown_texts(std::vector<std::string>* texts) override;
  void back() override;
  void home() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  LintrelModuleDiagram& diagram() { return diagram_; }
  SettingButton& area(int i) { return areas_[static_cast<std::size_t>(i)]; }
  int page() const { return diagram_.selected_module(); }
  bool list_view() const { return list_view_; }
  int list_offset() const { return list_offset_; }
  bool advanced_view() const { return advanced_view_; }
  // The overlay of area 1-4 is on.
  bool overlay_on(int area) const { return overlays_[static_cast<std::size_t>(area)]; }
  // Redraws queued by GUI data changes since the screen was built.
  int redraws_queued() const { return redraws_queued_; }

 private:
  // The bytes of the GUI data the diagram reads, to see whether they changed.
  std::string shown_inputs(GuiData data) const;
  void set_overlay(int area, bool on);
  void set_list_view(bool on);
  void clear_navigation();
  // Hands the navigation to the diagram, relabels and redraws.
  void show_navigation();

  LintrelModuleDiagram diagram_;
  std::array<SettingButton, kAreas> areas_;
  std::array<bool, kAreas> overlays_{};
  bool list_view_ = false;
  int list_offset_ = 0;
  bool advanced_view_ = false;
  bool advanced_unlocked_ = false;
  bool sidedress_mode_ = false;
  bool lintrel_state_known_ = false;
  std::string last_inputs_;
  int redraws_queued_ = 0;
  std::vector<std::string> diagram_texts_;
};

}  // namespace Gui
