// Checks of the seed hybrids against the planter rows: the rows that no
// hybrid (or, for other crops, no variety) is assigned to, and the
// single-hybrid mode of the kSort drive.
#pragma once

typedef struct _GString GString;

namespace veltrin::config {

class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// Fills text with the sentence naming the unassigned rows of the rows in
// use (one half of a dual frame planting one side), or empties it. Counts
// tanks 0 and 1 on kSort and wPrism planters unless in single-hybrid mode;
// hybrids of other tanks are ignored.
void unassigned_rows_text(GString* text, const PlanterConfig& config);

// The kSort hybrid mode is single: one hybrid, one tank per drive section;
// of a configuration, and of the tree or change set being edited.
bool is_ksort_single_hybrid(const PlanterConfig& config);
bool ksort_single_hybrid(const CTPlanterConfig& config);
bool ksort_single_hybrid(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
