// The Lintrel module's bump and hold wizard: the editors of its start-up
// bump and hold percentages on the Lintrel advanced setup screen, one after
// the other. The response mode between them is reached only by paging on
// past the bump percentage.
#pragma once

#include "gui/wizard/config_wizard.h"

namespace Gui {

class ConfigLnmBumpHoldWizard final : public ConfigWizard {
 public:
  using ConfigWizard::ConfigWizard;

  void build_steps(GuiData data) override;
};

}  // namespace Gui
