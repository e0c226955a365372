/*
 * Keeps a crop's seed hybrid list: lookup, adding, editing, removing and selecting, plus the
 * arithmetic that ties the three seed size values together. The operations that take a change set
 * first resolve the crop by type and name, then check their input, then write and validate.
 * Hybrids are addressed by list index, and sorting or removal can move them, so an index is used
 * before the sort and looked up again after a removal. Several entries may share one name and lot
 * number, each holding its own planting slot, which is why edits and removals act on all matches.
 */
#include "config/edits/seed_hybrids/seed_hybrid_edits.h"

#include <cstring>
#include <string>
#include <vector>

#include "config/edits/crops/crop_lookup.h"
#include "config/crops/seed_hybrid_lists.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

using SeedSize = PlanterConfig_Crop_SeedHybrid;

constexpr const char* kReservedHybridName = "None";
constexpr uint32_t kBeansSeedsPerUnit = 140000;

// Both texts must be non-null, since they are compared with std::string; callers check this first.
bool names_hybrid(const PlanterConfig_Crop_CTSeedHybrid& hybrid, const char* name, const char* lot) {
  return hybrid.ryzel().name() == name && hybrid.lot_number() == lot;
}

// The lot number may be empty but not null. The reserved name is matched with its exact case, so
// "none" is accepted.
bool is_valid_hybrid_name(const char* name, const char* lot) {
  return name != nullptr && name[0] != '\0' && std::strcmp(name, kReservedHybridName) != 0 && lot != nullptr;
}

// The index must not be negative: the cast would turn -1 into 4294967295.
bool is_active_crop(const CTPlanterConfig& root, int crop_index) {
  return root.crop_active_index() == static_cast<uint32_t>(crop_index);
}

// The crop named by the message, with its index; null when missing.
PlanterConfig_CTCrop* find_named_crop(CTPlanterConfig& root, const RyzelCrop& crop, int* index) {
  *index = find_crop_index(root, crop.type(), crop.name());
  return *index < 0 ? nullptr : root.mutable_crop(*index);
}

// Whether the edit would change the match.
bool edit_changes(const PlanterConfig_Crop_CTSeedHybrid& match, const char* new_name, const char* new_lot,
                  const char* new_shape, int seeds_per_unit, double seeds_per_pound, double pounds_per_unit) {
  // Only name and lot number are compared with the stored values. A shape or size that is given
  // counts as a change even when it equals what is stored.
  return (new_name != nullptr && match.ryzel().name() != new_name) ||
         (new_lot != nullptr && match.lot_number() != new_lot) || new_shape != nullptr || seeds_per_unit >= 0 ||
         seeds_per_pound >= 0.0 || pounds_per_unit >= 0.0;
}

}  // namespace

// Scans once, remembering the first match of name and lot number and stopping at the first one
// that is also in the slot. With matches in slots 2 and -1, asking for -1 gives the second; with
// slots 2 and 0, asking for -1 falls back to the first, while asking for 3 gives null.
PlanterConfig_Crop_CTSeedHybrid* find_seed_hybrid(PlanterConfig_CTCrop& crop, const char* name, const char* lot,
                                                  int slot, int* index) {
  if (name == nullptr || lot == nullptr) return nullptr;
  int first = -1;
  int found = -1;
  for (int i = 0; i < crop.seed_hybrid_size() && found < 0; ++i) {
    const PlanterConfig_Crop_CTSeedHybrid& hybrid = crop.seed_hybrid(i);
    if (!names_hybrid(hybrid, name, lot)) continue;
    if (first < 0) first = i;
    if (hybrid.active() == slot) found = i;
  }
  if (found < 0 && slot == -1) found = first;
  if (found < 0) return nullptr;
  // The index is written only on success, so callers preset it to -1 and can tell that nothing was
  // found.
  if (index != nullptr) *index = found;
  return crop.mutable_seed_hybrid(found);
}

// The three values obey seeds per unit = seeds per pound * pounds per unit. With 140000 seeds per
// unit, entering 2800 seeds per pound derives 50 pounds per unit, and entering 50 derives 2800.
void set_seed_hybrid_seed_size(PlanterConfig_Crop_CTSeedHybrid& hybrid, int seeds_per_unit, double seeds_per_pound,
                               double pounds_per_unit) {
  // Divides by the stored seeds per pound, so it may be called only once that is above zero.
  const auto by_seeds_per_pound = [&hybrid] {
    hybrid.set_size_setting(SeedSize::SEED_SIZE_SEEDS_PER_POUND);
    hybrid.set_pounds_per_unit(static_cast<double>(hybrid.seeds_per_unit()) / hybrid.seeds_per_pound());
  };
  // The mirror case, which needs pounds per unit above zero.
  const auto by_pounds_per_unit = [&hybrid] {
    hybrid.set_size_setting(SeedSize::SEED_SIZE_POUNDS_PER_UNIT);
    hybrid.set_seeds_per_pound(static_cast<double>(hybrid.seeds_per_unit()) / hybrid.pounds_per_unit());
  };
  // A new seeds per unit keeps the value that was entered and recomputes the derived one: with
  // 2800 seeds per pound entered, going from 140000 to 280000 moves pounds per unit from 50 to
  // 100. If only one of the two is above zero, that one is taken as entered.
  if (seeds_per_unit >= 0) {
    hybrid.set_seeds_per_unit(static_cast<uint32_t>(seeds_per_unit));
    if (hybrid.seeds_per_pound() > 0.0 &&
        (hybrid.size_setting() == SeedSize::SEED_SIZE_SEEDS_PER_POUND || hybrid.pounds_per_unit() <= 0.0)) {
      by_seeds_per_pound();
    }
    // Does not run after the branch above, which has just set the other size setting and requires
    // seeds per pound above zero.
    if (hybrid.pounds_per_unit() > 0.0 &&
        (hybrid.size_setting() == SeedSize::SEED_SIZE_POUNDS_PER_UNIT || hybrid.seeds_per_pound() <= 0.0)) {
      by_pounds_per_unit();
    }
  }
  // Zero is stored but derives nothing, which avoids a division by zero.
  if (seeds_per_pound >= 0.0) {
    hybrid.set_seeds_per_pound(seeds_per_pound);
    if (seeds_per_pound > 0.0) by_seeds_per_pound();
  }
  // Handled last, so when both weights are given this one wins: seeds per pound is derived again
  // and the size setting names pounds per unit.
  if (pounds_per_unit >= 0.0) {
    hybrid.set_pounds_per_unit(pounds_per_unit);
    if (pounds_per_unit > 0.0) by_pounds_per_unit();
  }
}

ValidationResult add_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, int32_t ryzel_id,
                                 const char* name, const char* lot, int32_t company_id, const char* company_name,
                                 bool* duplicate) {
  CTPlanterConfig& root = *handle;
  int crop_index = -1;
  PlanterConfig_CTCrop* found = find_named_crop(root, crop, &crop_index);
  if (found == nullptr) return handle.fail(translate("Invalid crop"));
  if (!is_valid_hybrid_name(name, lot)) return handle.fail(translate("Invalid name and lot number"));
  // Slot -1 falls back to any match, so an entry in any planting slot counts as a duplicate.
  // *duplicate is only ever set to true here; the caller must clear it beforehand.
  if (find_seed_hybrid(*found, name, lot, -1, nullptr) != nullptr) {
    if (duplicate != nullptr) *duplicate = true;
    return handle.fail(translate("Duplicate seed hybrid"));
  }
  PlanterConfig_Crop_CTSeedHybrid& hybrid = *found->add_seed_hybrid();
  // Taken before the sort, while the new entry is still the last one.
  const int hybrid_index = found->seed_hybrid_size() - 1;
  CTRyzelHybrid& ryzel = *hybrid.mutable_ryzel();
  ryzel.set_id(ryzel_id);
  ryzel.set_name(name);
  ryzel.mutable_company()->set_id(company_id);
  if (company_name != nullptr) ryzel.mutable_company()->set_name(company_name);
  hybrid.set_lot_number(lot);
  const bool beans = found->ryzel().type() == RyzelCrop::TYPE_BEANS;
  // Other crops write back the value the new entry already reports. The two -1.0 arguments mean
  // "not given", so no weight is written.
  set_seed_hybrid_seed_size(hybrid, static_cast<int>(beans ? kBeansSeedsPerUnit : hybrid.seeds_per_unit()), -1.0, -1.0);
  // Must precede the sort, which carries the selection along to the entry's new position.
  found->set_seed_selected_index(static_cast<uint32_t>(hybrid_index));
  sort_seed_hybrids(root, crop_index);
  return handle.validate();
}

ValidationResult edit_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, const char* old_name,
                                  const char* old_lot, const char* new_name, const char* new_lot, const char* new_shape,
                                  int seeds_per_unit, double seeds_per_pound, double pounds_per_unit) {
  CTPlanterConfig& root = *handle;
  int crop_index = -1;
  PlanterConfig_CTCrop* found = find_named_crop(root, crop, &crop_index);
  if (found == nullptr) return handle.fail(translate("Invalid crop"));
  if (new_name != nullptr && (new_name[0] == '\0' || std::strcmp(new_name, kReservedHybridName) == 0)) {
    return handle.fail(translate("The name cannot be blank or \"None\"."));
  }
  if (old_name == nullptr || old_lot == nullptr) return handle.fail(translate("Invalid seed hybrid"));
  // Passing the current name again is no rename. Without this test the hybrid would collide with
  // itself in the search below.
  const bool renamed = new_name != nullptr && std::strcmp(new_name, old_name) != 0;
  const bool relotted = new_lot != nullptr && std::strcmp(new_lot, old_lot) != 0;
  if (renamed || relotted) {
    // The pair is checked as it will be after the edit: giving only lot "2" to hybrid "A" fails if
    // "A" with lot "2" is already listed.
    const char* target_name = new_name != nullptr ? new_name : old_name;
    const char* target_lot = new_lot != nullptr ? new_lot : old_lot;
    for (const auto& hybrid : found->seed_hybrid()) {
      if (names_hybrid(*hybrid, target_name, target_lot)) {
        return handle.fail(
            translate("This name is already in use. Please choose a different name or assign a different lot number."));
      }
    }
  }
  // All matches are collected and checked before the first write, so a refused rename leaves none
  // of them half edited.
  std::vector<int> matches;
  bool changed = false;
  for (int i = 0; i < found->seed_hybrid_size(); ++i) {
    const PlanterConfig_Crop_CTSeedHybrid& match = found->seed_hybrid(i);
    if (!names_hybrid(match, old_name, old_lot)) continue;
    // An id of zero or more marks a catalogue hybrid, whose name is fixed. Its lot number, shape
    // and size can still change, and passing its present name is allowed.
    if (new_name != nullptr && match.ryzel().id() >= 0 && match.ryzel().name() != new_name) {
      return handle.fail(translate("This name cannot be modified."));
    }
    matches.push_back(i);
    changed =
        changed || edit_changes(match, new_name, new_lot, new_shape, seeds_per_unit, seeds_per_pound, pounds_per_unit);
  }
  if (matches.empty()) return handle.fail(translate("Invalid seed hybrid"));
  if (!changed) return handle.validate();
  // The collected indices stay valid because nothing is added, removed or sorted until the loop is
  // done.
  for (const int i : matches) {
    PlanterConfig_Crop_CTSeedHybrid& match = *found->mutable_seed_hybrid(i);
    if (new_name != nullptr) match.mutable_ryzel()->set_name(new_name);
    if (new_lot != nullptr) match.set_lot_number(new_lot);
    if (new_shape != nullptr) match.set_shape(new_shape);
    set_seed_hybrid_seed_size(match, seeds_per_unit, seeds_per_pound, pounds_per_unit);
  }
  sort_seed_hybrids(root, crop_index);
  return handle.validate();
}

ValidationResult remove_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, const char* name,
                                    const char* lot, bool* removed_planted) {
  CTPlanterConfig& root = *handle;
  int crop_index = -1;
  PlanterConfig_CTCrop* found = find_named_crop(root, crop, &crop_index);
  if (found == nullptr) return handle.fail(translate("Invalid crop"));
  if (name == nullptr || name[0] == '\0' || lot == nullptr) {
    return handle.fail(translate("Invalid name and lot number"));
  }
  int hybrid_index = -1;
  // Each pass looks the hybrid up again because a removal shifts later indices. The loop ends when
  // no entry of that name and lot number is left.
  while (const PlanterConfig_Crop_CTSeedHybrid* hybrid = find_seed_hybrid(*found, name, lot, -1, &hybrid_index)) {
    // Read before the removal, while the pointer still refers to this entry. The flag is never
    // reset to false here.
    if (removed_planted != nullptr && is_active_crop(root, crop_index) && hybrid->active() >= 0) {
      *removed_planted = true;
    }
    remove_seed_hybrid(root, crop_index, hybrid_index);
    found = root.mutable_crop(crop_index);
  }
  return handle.validate();
}

ValidationResult set_crop_seed_selected_index(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop,
                                              const char* name, const char* lot, int slot) {
  int crop_index = -1;
  PlanterConfig_CTCrop* found = find_named_crop(*handle, crop, &crop_index);
  if (found == nullptr) return handle.fail(translate("Invalid crop"));
  int hybrid_index = -1;
  // The exact slot is tried first, then slot -1, which accepts any match. The failed first search
  // leaves hybrid_index alone.
  if (find_seed_hybrid(*found, name, lot, slot, &hybrid_index) == nullptr &&
      find_seed_hybrid(*found, name, lot, -1, &hybrid_index) == nullptr) {
    return handle.fail(translate("Seed variety not found"));
  }
  const auto selected = static_cast<uint32_t>(hybrid_index);
  if (found->seed_selected_index() != selected) found->set_seed_selected_index(selected);
  return handle.validate();
}

}  // namespace veltrin::config
