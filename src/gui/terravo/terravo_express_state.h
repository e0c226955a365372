// What the Terravo Express screens share: the field model loaded on the
// Terravo Express screen and the name of the prescription attribute whose
// rates it edits. GTK thread only.
#pragma once

#include <memory>
#include <string>

namespace terravo::model {
class TerravoField;
}  // namespace terravo::model

namespace Gui {

struct TerravoExpressState {
  std::shared_ptr<terravo::model::TerravoField> express_field;
  std::string express_parameter;
};

// The one state of the process.
TerravoExpressState& terravo_express_state();

}  // namespace Gui
