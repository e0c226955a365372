// The comparisons behind each change class.
#include "config_manager/change_classes.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/drives/drive_sections.h"
#include "config/upgrade/upgrade_rules.h"

namespace ThreadComm {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;

bool active_crop_valid(const PlanterConfig& config) {
  return static_cast<int64_t>(config.crop_active_index()) < config.crop_size();
}

template <typename List>
bool same_list(const List& a, const List& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

template <typename Drives>
bool same_states(const Drives& a, const Drives& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i) {
    if (a.Get(i).state() != b.Get(i).state()) return false;
  }
  return true;
}

bool layout_differs(const PlanterConfig& old_config, const PlanterConfig& new_config) {
  const PlanterConfig_Planter& old_planter = old_config.planter();
  const PlanterConfig_Planter& new_planter = new_config.planter();
  if (old_planter.type() != new_planter.type() || old_planter.num_rows() != new_planter.num_rows()) return true;
  if (new_planter.type() == PlanterConfig_Planter::PLANTER_TYPE_CUSTOM &&
      !same_list(old_planter.row_tk_output(), new_planter.row_tk_output())) {
    return true;
  }
  if (!same_list(old_planter.row_active(), new_planter.row_active())) return true;
  if (!same_list(old_config.variable_rate().row_section(), new_config.variable_rate().row_section())) return true;
  if (!same_states(veltrin::config::active_drive_sections(old_config),
                   veltrin::config::active_drive_sections(new_config))) {
    return true;
  }
  if (!same_states(veltrin::config::active_serial_drives(old_config),
                   veltrin::config::active_serial_drives(new_config))) {
    return true;
  }
  return old_config.kalvorn().enabled_rows() != new_config.kalvorn().enabled_rows();
}

bool product_drives_differ(const PlanterConfig& old_config, const PlanterConfig& new_config) {
  const int count = std::max(veltrin::config::active_drive_sections(old_config).size(),
                             veltrin::config::active_drive_sections(new_config).size());
  for (int drive = 0; drive < count; ++drive) {
    if (veltrin::config::is_liquid_or_granular_drive(old_config, drive) !=
        veltrin::config::is_liquid_or_granular_drive(new_config, drive)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool kalvorn_down_force(const PlanterConfig& config) {
  return config.down_force().down_force_system() == veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

bool nimbrel_module_expected(const PlanterConfig& config) {
  using DownForce = veltrin::config::PlanterConfig_DownForce;
  const DownForce& down_force = config.down_force();
  return config.nimbrel().expected() || down_force.down_force_system() == DownForce::DOWN_FORCE_SYSTEM_VT_AIRBAGS ||
         down_force.lift_force_system() == DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS;
}

bool has_electric_drives(const PlanterConfig& config) {
  return veltrin::config::is_electric_drive_system(config.planter().drive_system());
}

ChangeClasses classify_change(const PlanterConfig& old_config, const PlanterConfig& new_config, bool demo_mode) {
  ChangeClasses classes;
  classes.needs_reset = !demo_mode && (has_electric_drives(old_config) != has_electric_drives(new_config) ||
                                       kalvorn_down_force(old_config) != kalvorn_down_force(new_config));
  classes.crop_changed = !active_crop_valid(old_config) || !active_crop_valid(new_config) ||
                         veltrin::config::active_crop(old_config).averaging_window_size() !=
                             veltrin::config::active_crop(new_config).averaging_window_size();
  classes.layout_changed = layout_differs(old_config, new_config);
  classes.product_drives_changed = product_drives_differ(old_config, new_config);
  return classes;
}

}  // namespace ThreadComm
