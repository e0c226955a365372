// The application of a change or of a whole configuration over the
// registered manager's configuration in force, on the manager's thread, and
// the unchecked laying of a change over a configuration.
#include <google/protobuf/util/message_differencer.h>

#include <utility>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/change_tree_check.h"
#include "config/change_set/config_manager_impl.h"
#include "config/planter/normalise_planter_config.h"
#include "config/planter/planter_config_init.h"
#include "config/validation/ct_accessor_callback.h"
#include "config/change_set/replaced_lists.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

namespace gp = google::protobuf;

const char kNoManager[] = "The configuration manager is not running.";

// A lenient check drops the loaded changes that fail, but fields derived
// from them (row offsets, effective spacing ...) would keep what the
// dropped values gave: after a drop the cascade derives them again from the
// surviving changes, which are then checked once more.
ValidationResult check_loaded_changes(CTPlanterConfig& tree, const PlanterConfig& overlay,
                                      const CTDependencyList* learned, int mode) {
  const PlanterConfig loaded = overlay;
  const ValidationResult result = check_change_tree(tree, learned, mode);
  if (!result.ok || gp::util::MessageDifferencer::Equals(loaded, overlay)) return result;
  follow_row_count_change(tree);
  return check_change_tree(tree, learned, mode);
}

// Empties through the tree the lists the white-outs name, but for those
// the changes fill anew: they keep the changes' elements.
void apply_white_outs(CTPlanterConfig& tree, const PlanterConfig& changes, const WhiteOutList* white_outs) {
  if (white_outs == nullptr) return;
  for (WhiteOut white_out : white_outs->white_out()) {
    if (!white_out_list_filled(changes, white_out)) tree.apply_white_out(white_out);
  }
}

// Builds the tree over the base with a copy of the received overlay and a
// recorder that learns into a new list over the base's, empties the
// white-outs' lists through it, and after validation completes the overlay
// with the base's fields: the completed overlay becomes current, with the
// learned list when it learned anything, else the base's (an empty one
// where the base has none). A load publishes its changes as its check left
// them.
ValidationResult apply_over(PlanterConfigManager& manager, const ConfigRef& base,
                            const std::shared_ptr<const PlanterConfig>& changes,
                            const std::shared_ptr<const WhiteOutList>& white_outs, int mode) {
  auto next = std::make_shared<PlanterConfig>(*changes);
  auto learned = std::make_shared<CTDependencyList>(base.dependencies());
  CTPlanterConfig tree(&base.config(), next.get(), {}, std::make_shared<CTAccessorCallback>(learned, mode == 1));
  apply_white_outs(tree, *changes, white_outs.get());
  manager.before_validate(tree);
  ValidationResult result =
      mode != 0 ? check_loaded_changes(tree, *next, learned.get(), mode) : check_change_tree(tree, learned.get(), mode);
  if (!result.ok) return result;
  manager.publish_changes(mode == 1 ? std::make_shared<const PlanterConfig>(*next) : changes, white_outs);
  tree.copy_base_to_overlay(false);
  std::shared_ptr<const CTDependencyList> dependencies = base.dependencies();
  if (learned->has_entries()) {
    learned->merge_parent();
    dependencies = std::move(learned);
  }
  if (dependencies == nullptr) dependencies = std::make_shared<const CTDependencyList>();
  manager.set_config(ConfigRef(std::move(next), std::move(dependencies)));
  return result;
}

}  // namespace

std::shared_ptr<const PlanterConfig> lay_changes_over(const PlanterConfig& base, const PlanterConfig& changes,
                                                      const WhiteOutList* white_outs) {
  auto laid = std::make_shared<PlanterConfig>(changes);
  CTPlanterConfig tree(&base, laid.get(), {}, {});
  apply_white_outs(tree, changes, white_outs);
  tree.copy_base_to_overlay(false);
  return laid;
}

ValidationResult apply_changes(std::shared_ptr<const PlanterConfig> changes,
                               std::shared_ptr<const WhiteOutList> white_outs, int mode) {
  const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager();
  if (!manager) return ValidationResult::failure(kNoManager);
  return apply_over(*manager, manager->thread_config(), changes, white_outs, mode);
}

// The fresh base is the new configuration's only until the application
// succeeds: on failure the configuration in force stays.
ValidationResult apply_full_config(std::shared_ptr<const PlanterConfig> config, int mode) {
  const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager();
  if (!manager) return ValidationResult::failure(kNoManager);
  const ConfigRef base(make_initialised_config(), manager->thread_config().dependencies());
  auto white_outs = std::make_shared<WhiteOutList>();
  // The lists the whole configuration holds empty are emptied in the fresh
  // base too, the root's crop list excepted.
  collect_replaced_lists(base.config(), *config, PlanterConfig::kCropFieldNumber, white_outs.get());
  return apply_over(*manager, base, config, white_outs, mode);
}

}  // namespace veltrin::config
