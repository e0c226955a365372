/*
 * Edits the crop list while keeping one crop flagged active and crop_active_index pointing at it.
 * An operation finds its crop by type and name, changes the configuration through the change set
 * and ends in a failure or a validation. Choosing a crop goes through activate_crop, which moves
 * the flag and the index together and applies the planter settings. Sorting changes positions, so
 * an index or reference taken before a sort must not be used after it.
 */
#include "config/edits/crops/crop_selection_edits.h"

#include <utility>

#include "config/change/tracked_lists.h"
#include "config/edits/crops/crop_lookup.h"
#include "config/edits/crops/crop_planter_application.h"
#include "config/edits/crops/crop_seeds_per_revolution.h"
#include "config/crops/seed_hybrid_lists.h"
#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr int32_t kDefaultCropRyzelId = 11;
constexpr const char* kDefaultCropName = "Corn";
constexpr int kDefaultCropProducts = 2;

// Appends a crop with every field at its default, then its identity and one
// tank of its drive.
PlanterConfig_CTCrop& append_crop(CTPlanterConfig& root, int32_t ryzel_id, RyzelCrop_Type crop_type,
                                  const std::string& crop_name, bool zero_loss) {
  PlanterConfig_CTCrop& crop = *root.add_crop();
  if (zero_loss) clear_crop_loss_thresholds(crop);
  CTRyzelCrop& ryzel = *crop.mutable_ryzel();
  ryzel.set_id(ryzel_id);
  ryzel.set_type(crop_type);
  ryzel.set_name(crop_name);
  crop.mutable_vr_drive()->mutable_tank()->add();
  return crop;
}

// Passing the crop's own figure as both requested and previous writes nothing unless an electric
// drive imposes another value: beans holding 60 get 80 there, while on another drive 60 equals 60
// and the call returns.
void apply_own_seeds_per_revolution(PlanterConfig_CTCrop& crop, CTPlanterConfig& root) {
  const uint32_t seeds_per_revolution = crop.vr_drive().seeds_per_revolution();
  apply_crop_seeds_per_revolution(crop, seeds_per_revolution, seeds_per_revolution, root);
}

void append_default_crop(CTPlanterConfig& root, bool zero_loss) {
  PlanterConfig_CTCrop& crop =
      append_crop(root, kDefaultCropRyzelId, RyzelCrop::TYPE_CORN, kDefaultCropName, zero_loss);
  // The crop is not flagged active yet, so this writes its own drive and leaves the drive sections
  // alone.
  apply_own_seeds_per_revolution(crop, root);
  while (crop.product_size() < kDefaultCropProducts) crop.add_product();
}

}  // namespace

ValidationResult set_active_crop(ChangeSet<CTPlanterConfig> handle, uint32_t crop_type, const std::string& crop_name) {
  if (crop_type > static_cast<uint32_t>(RyzelCrop::TYPE_OTHER)) return handle.fail(translate("Invalid crop type"));
  return activate_crop(std::move(handle), static_cast<RyzelCrop_Type>(crop_type), crop_name);
}

ValidationResult activate_crop(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                               const std::string& crop_name) {
  CTPlanterConfig& root = *handle;
  const uint32_t previous_index = root.crop_active_index();
  // Checked this early because the index is used further down to read the outgoing crop's seeds
  // per revolution.
  if (previous_index >= static_cast<uint32_t>(root.crop_size())) return handle.fail(translate("Invalid active crop"));
  const int index = find_crop_index(root, crop_type, crop_name);
  if (index < 0) return handle.fail(translate("The specified crop was not found"));
  if (static_cast<uint32_t>(index) == previous_index) return handle.validate();
  // Clears the flag on the whole list, not just on the outgoing crop, so that one crop is left
  // flagged whatever the flags were before.
  for (int i = 0; i < root.crop_size(); ++i) root.mutable_crop(i)->set_active(false);
  root.mutable_crop(index)->set_active(true);
  root.set_crop_active_index(static_cast<uint32_t>(index));
  normalise_seed_hybrids(root, 0);
  const uint32_t previous = root.crop(static_cast<int>(previous_index)).vr_drive().seeds_per_revolution();
  const uint32_t requested = root.crop(index).vr_drive().seeds_per_revolution();
  if (!apply_crop_planter_config(requested, previous, root)) {
    return handle.fail(translate("Error applying crop planter configuration"));
  }
  return handle.validate();
}

ValidationResult select_ryzel_crop(ChangeSet<CTPlanterConfig> handle, int32_t ryzel_id, RyzelCrop_Type crop_type,
                                   const std::string& crop_name, bool zero_loss) {
  CTPlanterConfig& root = *handle;
  if (PlanterConfig_CTCrop* crop = find_crop(root, crop_type, crop_name)) {
    crop->mutable_ryzel()->set_id(ryzel_id);
  } else {
    append_crop(root, ryzel_id, crop_type, crop_name, zero_loss);
    sort_crops_by_name(root);
  }
  // The sort may have moved the new crop, so it is looked up again by type and name. If the crop
  // is the active one already, only the id set above has changed.
  return activate_crop(std::move(handle), crop_type, crop_name);
}

ValidationResult add_crop(ChangeSet<CTPlanterConfig> handle, int32_t ryzel_id, RyzelCrop_Type crop_type,
                          const std::string& crop_name, bool zero_loss) {
  CTPlanterConfig& root = *handle;
  if (find_crop_index(root, crop_type, crop_name) >= 0) {
    return handle.fail(translate("The specified crop already exists."));
  }
  // The reference from append_crop is used up before the sort, after which it could stand for
  // another crop.
  apply_own_seeds_per_revolution(append_crop(root, ryzel_id, crop_type, crop_name, zero_loss), root);
  sort_crops_by_name(root);
  return handle.validate();
}

ValidationResult remove_crop(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type, const std::string& crop_name,
                             bool zero_loss) {
  CTPlanterConfig& root = *handle;
  const int removed = find_crop_index(root, crop_type, crop_name);
  if (removed < 0) return handle.validate();
  const auto old_active = static_cast<int64_t>(root.crop_active_index());
  // One rewrite of the list; erasing by exchanges costs five times more.
  change::remove_message_at(root.mutable_crop(), removed);
  if (root.crop_size() == 0) append_default_crop(root, zero_loss);
  // Keeps the index on the same crop when an earlier one goes: active 3 with 1 removed becomes 2.
  // With 4 crops, active 3 and 3 removed, the index is past the end and drops to 2. An emptied
  // list has just received the default crop, so size minus 1 is at least 0.
  int64_t active = removed < old_active ? old_active - 1 : old_active;
  if (active >= root.crop_size()) active = root.crop_size() - 1;
  root.mutable_crop(static_cast<int>(active))->set_active(true);
  root.set_crop_active_index(static_cast<uint32_t>(active));
  return handle.validate();
}

ValidationResult set_crop_ryzel(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                const std::string& crop_name, const std::string& new_name) {
  CTPlanterConfig& root = *handle;
  PlanterConfig_CTCrop* crop = find_crop(root, crop_type, crop_name);
  if (crop == nullptr) return handle.fail(translate("Invalid crop"));
  // Tested before the catalogue id, so giving a TYPE_OTHER crop its own name succeeds even when
  // its id is 0 or more.
  if (crop_type == RyzelCrop::TYPE_OTHER && new_name == crop_name) return handle.validate();
  if (crop->ryzel().id() >= 0) return handle.fail(translate("Ryzel crops cannot be modified"));
  if (new_name.empty()) return handle.fail(translate("Invalid crop name"));
  if (find_crop_index(root, RyzelCrop::TYPE_OTHER, new_name) >= 0) return handle.fail(translate("Duplicate crop"));
  CTRyzelCrop& ryzel = *crop->mutable_ryzel();
  ryzel.set_type(RyzelCrop::TYPE_OTHER);
  ryzel.set_name(new_name);
  sort_crops_by_name(root);
  return handle.validate();
}

ValidationResult set_crop_ryzel_id(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                   const std::string& crop_name, int32_t ryzel_id) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return handle.fail(translate("Invalid crop"));
  // The sign of the id decides whether set_crop_ryzel can give the crop a new name later: from 0
  // up it refuses. The name is unchanged here, so no sort is needed.
  crop->mutable_ryzel()->set_id(ryzel_id);
  return handle.validate();
}

}  // namespace veltrin::config
