// One configuration seen through every reading form: as a plain message, as
// a thread's ConfigRef, as a change-tracking tree over it as the stored
// configuration, and as a tree whose overlay holds it over an empty stored
// configuration (every read then comes from the overlay). And a rule run in
// each writing form over the same start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/change_set/message_fill.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

class ConfigViews {
 public:
  explicit ConfigViews(const PlanterConfig& config)
      : plain_(config),
        ref_(std::make_shared<const PlanterConfig>(config), std::make_shared<const CTDependencyList>()),
        stored_tree_(&plain_, &stored_overlay_, {}, nullptr),
        overlay_(config),
        overlay_tree_(&empty_, &overlay_, {}, nullptr) {}
  ConfigViews(const ConfigViews&) = delete;
  ConfigViews& operator=(const ConfigViews&) = delete;

  // Calls ask over every form; each result is named by its form.
  template <class Result, class Ask>
  std::vector<std::pair<std::string, Result>> each(Ask ask) const {
    return {{"plain", ask(plain_)},
            {"ref", ask(ref_)},
            {"tree over stored", ask(stored_tree_)},
            {"tree over overlay", ask(overlay_tree_)}};
  }

 private:
  const PlanterConfig plain_;
  const ConfigRef ref_;
  PlanterConfig stored_overlay_;
  const CTPlanterConfig stored_tree_;
  const PlanterConfig empty_;
  PlanterConfig overlay_;
  const CTPlanterConfig overlay_tree_;
};

// The rule run over a copy of start and over a tree whose stored
// configuration is start; each result as the whole configuration (for the
// tree, its overlay completed from start). The stored start never changes.
template <class Rule>
std::vector<std::pair<std::string, PlanterConfig>> written_in_each_form(const PlanterConfig& start, Rule rule) {
  PlanterConfig plain = start;
  rule(plain);
  PlanterConfig overlay;
  CTPlanterConfig tree(&start, &overlay, {}, nullptr);
  rule(tree);
  PlanterConfig merged = overlay;
  fill_from_current(start, &merged);
  return {{"plain", plain}, {"tree", merged}};
}

}  // namespace veltrin::config
