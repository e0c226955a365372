// The crop list rules over the configuration forms: exactly one active
// crop, the crops sorted by catalogue name with the active one still
// selected, and each crop's own planter rows following the row count.
#pragma once

#include <cstdint>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/tracked_lists.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

// Byte-wise order of the crops' catalogue names as C strings.
template <class Crop>
bool crop_name_less(const Crop& a, const Crop& b) {
  return std::strcmp(a.ryzel().name().c_str(), b.ryzel().name().c_str()) < 0;
}

// Every active crop is made inactive, then the first of them (crop 0 when
// none was) is active again and crop_active_index names it. An empty list
// gets crop_active_index 0 only.
template <ConfigWriteForm Form>
void activate_first_active_crop(const Form& form) {
  auto& config = form.write();
  int first = -1;
  for (int i = 0; i < config.crop_size(); ++i) {
    if (!config.crop(i).active()) continue;
    config.mutable_crop(i)->set_active(false);
    if (first < 0) first = i;
  }
  const int chosen = first < 0 ? 0 : first;
  config.set_crop_active_index(static_cast<uint32_t>(chosen));
  if (chosen < config.crop_size()) config.mutable_crop(chosen)->set_active(true);
}

// When crop_active_index lies inside the list: the crops sorted by name
// (equal names keep their order), and crop_active_index pointed at the
// active crop, the last one when several are.
template <ConfigWriteForm Form>
void sort_crops_by_name(const Form& form) {
  auto& config = form.write();
  if (config.crop_active_index() >= static_cast<uint32_t>(config.crop_size())) return;
  sort_message_list(config.mutable_crop(),
                    [](const PlanterConfig_Crop& a, const PlanterConfig_Crop& b) { return crop_name_less(a, b); });
  for (int i = 0; i < config.crop_size(); ++i) {
    if (config.crop(i).active()) config.set_crop_active_index(static_cast<uint32_t>(i));
  }
}

// Every crop's own planter (made when missing) gets its 54 row_active flags
// from its active_rows and the configuration's num_rows.
template <ConfigWriteForm Form>
void refresh_crop_planter_rows(const Form& form) {
  auto& config = form.write();
  const uint32_t row_count = config.planter().num_rows();
  for (int i = 0; i < config.crop_size(); ++i) {
    auto* planter = config.mutable_crop(i)->mutable_planter_config()->mutable_planter();
    fill_row_flags(planter->active_rows(), row_count, planter->mutable_row_active());
  }
}

}  // namespace veltrin::config::change
