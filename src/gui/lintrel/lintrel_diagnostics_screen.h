// The Lintrel diagnostics screen (window 79), so far only the host of the
// module diagram: the diagram over the content area under the standard
// frame, redrawn only when what it shows changes. GTK thread only.
#pragma once

#include <cstdint>
#include <string>

#include "gui/screen_base/base_screen.h"
#include "gui/sections/lintrel_module_diagram.h"

namespace Gui {

class LintrelDiagnosticsScreen final : public BaseScreen {
 public:
  explicit LintrelDiagnosticsScreen(int32_t window_id);
  ~LintrelDiagnosticsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  LintrelModuleDiagram& diagram() { return diagram_; }
  // Redraws queued by GUI data changes since the screen was built.
  int redraws_queued() const { return redraws_queued_; }

 private:
  // The bytes of the GUI data the diagram reads, to see whether they changed.
  std::string shown_inputs(GuiData data) const;

  LintrelModuleDiagram diagram_;
  std::string last_inputs_;
  int redraws_queued_ = 0;
};

}  // namespace Gui
