// The warnings shown after a field is made the active one: the rows of the
// configuration that no seed hybrid (or variety) is assigned to.
#pragma once

typedef struct _GString GString;

namespace veltrin::config {
class PlanterConfig;
}

namespace FieldConfig {

// Appends the warnings about config to text; nothing when all is well.
void cff_activation_warnings(GString* text, const veltrin::config::PlanterConfig& config);

}  // namespace FieldConfig
