// A Lintrel health-check screen that draws the module diagram: the diagram
// follows the GUI data on every update, and after the test state is acted
// on the screen marks on it what the check found. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/lintrel/health_check_base/lintrel_health_check_screen.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"

namespace Gui {

class LintrelDiagramCheckScreen : public LintrelHealthCheckScreen {
 public:
  LintrelDiagramCheckScreen(int32_t window_id, const LintrelCheckTraits& traits);

  void update(GuiData data, int first) override;

 protected:
  // The rows and motors of the check's current step; nothing by default.
  virtual void mark_diagram(const GuiDataImpl&) {}

  LintrelModuleDiagram& diagram() { return diagram_; }

 private:
  LintrelModuleDiagram diagram_;
};

}  // namespace Gui
