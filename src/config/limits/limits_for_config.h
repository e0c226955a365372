// A field's limits for a configuration outside a change: the builder runs
// over a change tree whose base is the configuration and whose overlay is
// empty. A validator may point into that tree, so validate_for_config checks
// the value while the tree lives; limits_for_config hands the record out
// after the tree is gone and is for records without a validator.
#pragma once

#include <cassert>
#include <memory>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/change_set/validation_result.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// A reference that points at the configuration without owning it.
inline ConfigRef borrowed_config(const PlanterConfig& config) {
  return ConfigRef(std::shared_ptr<const PlanterConfig>(std::shared_ptr<const PlanterConfig>(), &config), nullptr);
}

// The configuration the reference holds, seen through a tree without changes.
struct UnchangedTree {
  explicit UnchangedTree(ConfigRef held) : config(std::move(held)) {}
  ConfigRef config;
  PlanterConfig overlay;
  const CTPlanterConfig root{&config.config(), &overlay, {}, nullptr};
};

template <class Builder>
auto limits_for_config(Builder&& builder, ConfigRef config) {
  const UnchangedTree tree(std::move(config));
  auto limits = std::forward<Builder>(builder)(tree.root);
  assert(!limits.validator && "a validator would outlive the tree it reads: use validate_for_config");
  return limits;
}

// The configuration is borrowed for the call, not copied.
template <class Builder>
auto limits_for_config(Builder&& builder, const PlanterConfig& config) {
  return limits_for_config(std::forward<Builder>(builder), borrowed_config(config));
}

template <class Builder, class T>
ValidationResult validate_for_config(Builder&& builder, ConfigRef config, const T& value) {
  const UnchangedTree tree(std::move(config));
  return std::forward<Builder>(builder)(tree.root).validate(value);
}

template <class Builder, class T>
ValidationResult validate_for_config(Builder&& builder, const PlanterConfig& config, const T& value) {
  return validate_for_config(std::forward<Builder>(builder), borrowed_config(config), value);
}

}  // namespace veltrin::config
