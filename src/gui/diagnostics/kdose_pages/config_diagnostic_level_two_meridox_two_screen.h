// Window 94: the Meridox level-two screen of the second liquid product.
#pragma once

#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_screen.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

namespace Gui {

class ConfigDiagnosticLevelTwoMeridoxTwoScreen final : public ConfigDiagnosticLevelTwoMeridoxScreen {
 public:
  explicit ConfigDiagnosticLevelTwoMeridoxTwoScreen(int32_t window_id)
      : ConfigDiagnosticLevelTwoMeridoxScreen(window_id, 1) {}
  int get_system_type() const override { return diag_type_index(DiagSystemType::PRODUCT_2); }
};

}  // namespace Gui
