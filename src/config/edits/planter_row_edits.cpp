#include "config/edits/planter_row_edits.h"

#include <cstdint>

#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kPlanterRowPositions = 54;
constexpr unsigned kTessikConnectors = 4;
constexpr unsigned kTessikConnectorPins = 16;
constexpr int32_t kUnassignedTessikOutput = -1;

}  // namespace

ValidationResult set_planter_row_tessik_connector(ChangeSet<CTPlanterConfig> handle, unsigned row, unsigned connector,
                                                  unsigned pin) {
  if (row >= kPlanterRowPositions) return handle.fail(translate("Invalid row"));
  if (connector >= kTessikConnectors) return handle.fail(translate("Invalid Tessik Connector"));
  if (pin >= kTessikConnectorPins) return handle.fail(translate("Invalid Tessik Connector pin"));
  CTRepeatedField<int32_t>& outputs = *handle->mutable_planter()->mutable_row_tk_output();
  while (static_cast<unsigned>(outputs.size()) <= row) outputs.add(kUnassignedTessikOutput);
  outputs.set(static_cast<int>(row), static_cast<int32_t>(connector * kTessikConnectorPins + pin));
  return handle.validate();
}

}  // namespace veltrin::config
