// Window 104: the kDose level-two screen of the second liquid product.
#pragma once

#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_screen.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

namespace Gui {

class ConfigDiagnosticLevelTwoKDoseTwoScreen final : public ConfigDiagnosticLevelTwoKDoseScreen {
 public:
  explicit ConfigDiagnosticLevelTwoKDoseTwoScreen(int32_t window_id)
      : ConfigDiagnosticLevelTwoKDoseScreen(window_id, 1) {}
  int get_system_type() const override { return diag_type_index(DiagSystemType::PRODUCT_2); }
};

}  // namespace Gui
