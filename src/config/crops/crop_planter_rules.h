// Rules that keep each crop's own planter settings in step with the root
// planter section.
#pragma once

namespace veltrin::config {

class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// For every crop, rewrites row_active of the planter section of its own
// planter configuration (both made when missing) from that section's
// active_rows and the root planter's num_rows. Run when the row count or
// the planter type changes, and on initialisation and upgrade.
void refresh_crop_planter_rows(PlanterConfig& config);
void refresh_crop_planter_rows(CTPlanterConfig& config);
void refresh_crop_planter_rows(ChangeSet<CTPlanterConfig> handle);

// Sets row_y_offset_custom_table of the root planter section and the copy
// in the active crop's planter configuration; when crop_active_index names
// no crop, only the root's.
void set_row_offsets_custom(PlanterConfig& config, bool custom_table);
void set_row_offsets_custom(CTPlanterConfig& config, bool custom_table);

}  // namespace veltrin::config
