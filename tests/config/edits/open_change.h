// Test helper: a change set over a configuration held open, so that a test
// reads the edited tree through the handle before the release commits it;
// and a configuration of named crops.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

class OpenChange {
 public:
  using Handle = veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>;

  explicit OpenChange(const veltrin::config::PlanterConfig& current) : manager_(current) {}

  const Handle& handle() const { return *handle_; }
  const veltrin::config::CTPlanterConfig& tree() const { return handle_->tree(); }
  // Releases the change set; what it committed (nothing when it failed).
  std::vector<veltrin::config::PlanterConfig> release() {
    handle_.reset();
    return manager_->take_queued();
  }

 private:
  ScopedConfigManager manager_;
  std::optional<Handle> handle_{std::in_place};
};

// The type of the crops the operator names (found by name).
inline constexpr veltrin::config::RyzelCrop::Type kUserCropType = veltrin::config::RyzelCrop::TYPE_OTHER;

struct NamedCrop {
  veltrin::config::RyzelCrop::Type type;
  std::string name;
  int32_t ryzel_id = -1;
};

// The crops in order, the one at `active` marked active and named by
// crop_active_index (none when it is past the list).
inline veltrin::config::PlanterConfig config_with_crops(std::initializer_list<NamedCrop> crops, uint32_t active) {
  veltrin::config::PlanterConfig config;
  for (const NamedCrop& named : crops) {
    auto* crop = config.add_crop();
    crop->mutable_ryzel()->set_type(named.type);
    crop->mutable_ryzel()->set_name(named.name);
    crop->mutable_ryzel()->set_id(named.ryzel_id);
  }
  config.set_crop_active_index(active);
  if (active < static_cast<uint32_t>(config.crop_size()))
    config.mutable_crop(static_cast<int>(active))->set_active(true);
  return config;
}

// The crops' names in list order, as the tree reads them.
inline std::vector<std::string> crop_names(const veltrin::config::CTPlanterConfig& tree) {
  std::vector<std::string> names;
  for (int i = 0; i < tree.crop_size(); ++i) names.push_back(tree.crop(i).ryzel().name());
  return names;
}
