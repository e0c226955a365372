// Window 93: the Meridox level-two screen of the first liquid product.
#pragma once

#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_screen.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

namespace Gui {

class ConfigDiagnosticLevelTwoMeridoxOneScreen final : public ConfigDiagnosticLevelTwoMeridoxScreen {
 public:
  explicit ConfigDiagnosticLevelTwoMeridoxOneScreen(int32_t window_id)
      : ConfigDiagnosticLevelTwoMeridoxScreen(window_id, 0) {}
  int get_system_type() const override { return diag_type_index(DiagSystemType::PRODUCT_1); }
};

}  // namespace Gui
