/*
 * Plants a crop's seed hybrids: assigns them to slots 0 to 3 with a tank and a set of rows, and
 * clears those assignments. A planting is held in two places that must agree, the slot, tank and
 * rows on the hybrid itself and the crop's active index list, which refers to hybrids by position.
 * The main operation picks the hybrid, frees the slot, writes the rows, rebuilds the list and then
 * normalises the result before validating. The other operations follow the same order: hybrids
 * first, then the list, then normalisation.
 */
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config/edits/crops/crop_lookup.h"
#include "config/edits/seed_hybrids/seed_hybrid_edits.h"
#include "config/crops/hybrid_labels.h"
#include "config/planter/row_flags.h"
#include "config/crops/seed_hybrid_lists.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

using Hybrid = PlanterConfig_Crop_CTSeedHybrid;
using SlotTable = std::array<int, 4>;

// Tied to the size of SlotTable and to kLastPlantingSlot; the three must change together.
constexpr int kPlantingSlots = 4;
constexpr unsigned kLastPlantingSlot = 3;

// Holds the untranslated texts; they pass through translate only when a failure is reported.
struct SlotTexts {
  const char* not_found;
  const char* second_others;
  const char* others_alone;
};

constexpr SlotTexts kHybridTexts{
    "The specified seed hybrid could not be found.",
    "The Others option cannot be specified on more than one hybrid at a time.",
    "You must assign active rows for another hybrid before selecting the Others option.",
};
constexpr SlotTexts kVarietyTexts{
    "The specified seed variety could not be found.",
    "The Others option cannot be specified on more than one variety at a time.",
    "You must assign active rows for another variety before selecting the Others option.",
};

// Corn crops speak of hybrids and all other crops of varieties.
const SlotTexts& slot_texts(const PlanterConfig_CTCrop& crop) {
  return is_corn_crop_type(crop.ryzel().type()) ? kHybridTexts : kVarietyTexts;
}

// The hybrid planted on each of the planter's rows from the tank (-1:
// none), a later slot overriding an earlier one.
std::vector<int> hybrids_by_row(const PlanterConfig_CTCrop& crop, unsigned tank, uint32_t row_count) {
  // Example: with active list entries 2 and 5, both on this tank and both flagging row 3, element
  // 3 ends up as 5.
  std::vector<int> rows(row_count, -1);
  for (const int32_t entry : crop.seed_active_index()) {
    // Empty slots are stored as -1, so entries outside the hybrid list are skipped.
    if (entry < 0 || entry >= crop.seed_hybrid_size()) continue;
    const Hybrid& hybrid = crop.seed_hybrid(entry);
    if (hybrid.active_tank() != tank) continue;
    // The flag list may be shorter or longer than the planter; the smaller size keeps both
    // accesses in range.
    const int flagged = std::min(hybrid.row_active_size(), static_cast<int>(row_count));
    for (int row = 0; row < flagged; ++row) {
      if (hybrid.row_active(row)) rows[static_cast<std::size_t>(row)] = entry;
    }
  }
  return rows;
}

// A new hybrid carrying the catalogue identity, lot, shape and seed size
// present on the first other hybrid of that name and lot; its index.
int append_hybrid_copy(PlanterConfig_CTCrop& crop, int original) {
  // The entry is appended before any reference is taken, so growing the list cannot invalidate
  // one. The name and lot number are copied as strings for the search.
  crop.add_seed_hybrid();
  const int copy_index = crop.seed_hybrid_size() - 1;
  const std::string name = crop.seed_hybrid(original).ryzel().name();
  const std::string lot = crop.seed_hybrid(original).lot_number();
  int source_index = original;
  // Stops short of copy_index so the new blank entry is not compared.
  for (int i = 0; i < copy_index; ++i) {
    if (crop.seed_hybrid(i).ryzel().name() == name && crop.seed_hybrid(i).lot_number() == lot) {
      source_index = i;
      break;
    }
  }
  const Hybrid& source = crop.seed_hybrid(source_index);
  Hybrid& copy = *crop.mutable_seed_hybrid(copy_index);
  const CTRyzelHybrid& from = source.ryzel();
  CTRyzelHybrid& to = *copy.mutable_ryzel();
  // Copying only the fields that are present keeps unset ones unset on the copy. Slot, tank and
  // rows are left out on purpose of the identity copy; the caller assigns them.
  if (from.has_id()) to.set_id(from.id());
  if (from.has_name()) to.set_name(from.name());
  if (from.company().has_id()) to.mutable_company()->set_id(from.company().id());
  if (from.company().has_name()) to.mutable_company()->set_name(from.company().name());
  if (source.has_lot_number()) copy.set_lot_number(source.lot_number());
  if (source.has_shape()) copy.set_shape(source.shape());
  if (source.has_seeds_per_unit()) copy.set_seeds_per_unit(source.seeds_per_unit());
  if (source.has_seeds_per_pound()) copy.set_seeds_per_pound(source.seeds_per_pound());
  if (source.has_pounds_per_unit()) copy.set_pounds_per_unit(source.pounds_per_unit());
  if (source.has_size_setting()) copy.set_size_setting(source.size_setting());
  return copy_index;
}

// The slot's hybrid for every tank, and for this tank; entries whose
// hybrid has no slot 0 to 3 are left out.
void fill_slot_tables(const PlanterConfig_CTCrop& crop, unsigned tank, SlotTable& all, SlotTable& this_tank) {
  // -1 means an empty slot in both tables.
  all.fill(-1);
  this_tank.fill(-1);
  for (const int32_t entry : crop.seed_active_index()) {
    if (entry < 0 || entry >= crop.seed_hybrid_size()) continue;
    const Hybrid& hybrid = crop.seed_hybrid(entry);
    const int32_t slot = hybrid.active();
    if (slot < 0 || slot >= kPlantingSlots) continue;
    // A later entry with the same slot replaces an earlier one. The slot comes from the hybrid,
    // not from the entry's position in the list.
    all[static_cast<std::size_t>(slot)] = entry;
    if (hybrid.active_tank() == tank) this_tank[static_cast<std::size_t>(slot)] = entry;
  }
}

// Unplanted: no slot, no rows and every row flag explicitly false.
void unplant_from_slot(Hybrid& hybrid) {
  hybrid.set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE);
  for (int row = 0; row < kRowListSize; ++row) set_row_flag(hybrid.mutable_row_active(), row, false);
  // The tank is left as it was; without a slot the hybrid no longer appears in the slot tables.
  hybrid.set_active(-1);
}

// Gives the rows left over for the only other hybrid: LEFT yields RIGHT, and ALL yields NONE.
// CUSTOM yields OTHERS, meaning whatever the custom rows leave. For any remaining value the other
// hybrid keeps its own setting.
AssignedRows complement_of(AssignedRows rows, AssignedRows own) {
  switch (rows) {
    case PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE:
      return PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL;
    case PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL:
      return PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE;
    case PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_LEFT:
      return PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_RIGHT;
    case PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_RIGHT:
      return PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_LEFT;
    case PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM:
      return PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_OTHERS;
    default:
      return own;
  }
}

// The custom rows below the row count as 54 flags; the rows value they
// amount to.
AssignedRows write_custom_rows(Hybrid& hybrid, const std::array<bool, 54>& custom_rows, uint32_t row_count) {
  hybrid.mutable_row_active()->mutable_cleared();
  bool all = true;
  bool any = false;
  for (int row = 0; row < kRowListSize; ++row) {
    // Flags at or past the row count are stored as false and ignored in the summary. On an 8-row
    // planter, rows 0 to 7 set gives ALL even if row 10 is unset, rows 0 to 3 give CUSTOM, and row
    // 10 alone gives NONE.
    const bool below = static_cast<uint32_t>(row) < row_count;
    const bool flag = below && custom_rows[static_cast<std::size_t>(row)];
    hybrid.add_row_active(flag);
    if (below) {
      all = all && flag;
      any = any || flag;
    }
  }
  if (all) return PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL;
  return any ? PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM : PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE;
}

}  // namespace

ValidationResult set_crop_active_seed_hybrid(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, unsigned slot, unsigned tank,
                                             const char* hybrid_name, const char* lot, AssignedRows rows,
                                             const std::array<bool, 54>& custom_rows, bool* row_map_changed,
                                             bool complement) {
  if (slot > kLastPlantingSlot) return handle.fail(translate("Invalid hybrid index"));
  CTPlanterConfig& root = *handle;
  const int crop_index = find_crop_index(root, crop_type, crop_name);
  if (crop_index < 0) return handle.fail(translate("Invalid crop"));
  PlanterConfig_CTCrop* crop = root.mutable_crop(crop_index);
  const SlotTexts& texts = slot_texts(*crop);
  const uint32_t row_count = root.planter().num_rows();
  // *row_map_changed is written only for the active crop; for any other crop it keeps the caller's
  // value.
  const bool reports_rows = row_map_changed != nullptr && root.crop_active_index() == static_cast<uint32_t>(crop_index);
  // Must be taken before anything below changes slots or rows, as it is the reference for the
  // comparison at the end.
  const std::vector<int> earlier_rows = reports_rows ? hybrids_by_row(*crop, tank, row_count) : std::vector<int>{};

  const auto slot_number = static_cast<int32_t>(slot);
  // Stays -1 when the name is null or empty or the lot number is null, which means the slot is to
  // be emptied.
  int chosen = -1;
  // An entry already in this slot is preferred, so replanting it updates it in place instead of
  // picking another entry of the same name.
  if (hybrid_name != nullptr && lot != nullptr && hybrid_name[0] != '\0' &&
      find_seed_hybrid(*crop, hybrid_name, lot, slot_number, &chosen) == nullptr &&
      find_seed_hybrid(*crop, hybrid_name, lot, -1, &chosen) == nullptr) {
    return handle.fail(translate(texts.not_found));
  }
  if (chosen >= 0) {
    const Hybrid& hybrid = crop->seed_hybrid(chosen);
    // The hybrid sits in this slot but on another tank. Releasing it here makes the assignment
    // further down treat it as unplanted and give it the new tank.
    if (hybrid.active() == slot_number && hybrid.active_tank() != tank) {
      // The list can hold fewer than four entries, so the position is checked first.
      if (slot < static_cast<unsigned>(crop->seed_active_index_size())) {
        crop->set_seed_active_index(slot_number, -1);
      }
      crop->mutable_seed_hybrid(chosen)->set_active(-1);
    } else if (hybrid.active() >= 0 && hybrid.active() != slot_number) {
      // An entry holds a single slot, so planting the same hybrid in a second one takes a copy.
      // With five hybrids, choosing index 2 from slot 0 for slot 1 appends index 5, and the rest
      // works on that.
      chosen = append_hybrid_copy(*crop, chosen);
    }
  }

  SlotTable all{};
  SlotTable this_tank{};
  // Built after the release or copy above so that the tables reflect it.
  fill_slot_tables(*crop, tank, all, this_tank);
  const int occupant = this_tank[slot];
  // The chosen hybrid may itself be the occupant, in which case only its rows are updated.
  const bool occupant_removed = occupant >= 0 && occupant != chosen;
  if (occupant_removed) {
    unplant_from_slot(*crop->mutable_seed_hybrid(occupant));
    all[slot] = -1;
    this_tank[slot] = -1;
  }
  // Hybrids in the other slots of this tank only; other tanks play no part in the row split.
  std::vector<int> others;
  for (int s = 0; s < kPlantingSlots; ++s) {
    if (s != slot_number && this_tank[static_cast<std::size_t>(s)] >= 0) {
      others.push_back(this_tank[static_cast<std::size_t>(s)]);
    }
  }
  // OTHERS is defined by what the tank's other hybrids leave, so at least one must exist and none
  // may use OTHERS too. The replaced occupant no longer counts.
  if (rows == PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_OTHERS) {
    for (const int other : others) {
      if (crop->seed_hybrid(other).rows() == PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_OTHERS) {
        return handle.fail(translate(texts.second_others));
      }
    }
    if (others.empty()) return handle.fail(translate(texts.others_alone));
  }
  // A complement is defined only against exactly one other hybrid on the tank.
  const bool complements = complement && others.size() == 1;
  if (chosen >= 0) {
    Hybrid& hybrid = *crop->mutable_seed_hybrid(chosen);
    AssignedRows planted = rows;
    // Only CUSTOM writes row flags here; the other values just set the rows field.
    if (rows == PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM) {
      planted = write_custom_rows(hybrid, custom_rows, row_count);
    }
    hybrid.set_rows(planted);
    if (complements) {
      Hybrid& other = *crop->mutable_seed_hybrid(others.front());
      // Uses the reduced value, not the requested one: a custom choice that covers the whole
      // planter counts as ALL, so the other hybrid gets NONE.
      other.set_rows(complement_of(planted, other.rows()));
    }
    // Skipped for a hybrid that already holds the slot on this tank, since the tables list it
    // already.
    if (hybrid.active() != slot_number) {
      all[slot] = chosen;
      this_tank[slot] = chosen;
      hybrid.set_active(slot_number);
      hybrid.set_active_tank(tank);
    }
  } else if (occupant_removed && complements) {
    // The slot was emptied, so the one hybrid left on the tank takes over all its rows.
    crop->mutable_seed_hybrid(others.front())->set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
  }
  // Rebuilt from the table covering all tanks, so plantings on other tanks survive. The list then
  // has exactly four entries, with -1 for empty slots.
  crop->mutable_seed_active_index()->mutable_cleared();
  for (const int entry : all) crop->add_seed_active_index(entry);
  normalise_seed_hybrids(root, slot_number);
  // Compared after normalisation, on the final state. A row counts as changed when its hybrid
  // index differs, for example from 2 to 5 or to -1.
  if (reports_rows) {
    *row_map_changed = hybrids_by_row(root.crop(crop_index), tank, row_count) != earlier_rows;
  }
  return handle.validate();
}

ValidationResult set_crop_active_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, unsigned slot,
                                             unsigned tank, const char* hybrid_name, const char* lot, AssignedRows rows,
                                             const std::array<bool, 54>& custom_rows, bool* row_map_changed,
                                             bool complement) {
  // The change set is moved on, so this overload must not touch it afterwards.
  return set_crop_active_seed_hybrid(std::move(handle), crop.type(), crop.name(), slot, tank, hybrid_name, lot, rows,
                                     custom_rows, row_map_changed, complement);
}

// Makes one catalogue hybrid the crop's sole planting: slot 0, tank 0, all rows.
ValidationResult select_ryzel_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, int32_t ryzel_id,
                                          int32_t company_id, const std::string& name) {
  CTPlanterConfig& root = *handle;
  const int crop_index = find_crop_index(root, crop.type(), crop.name());
  if (crop_index < 0) return handle.fail(translate("Invalid crop"));
  int chosen = -1;
  // Walks the entries of this name until one carries the wanted id. Entries with another id are
  // removed, so a name does not stay tied to an outdated id.
  while (const Hybrid* found = find_seed_hybrid(*root.mutable_crop(crop_index), name.c_str(), "", -1, &chosen)) {
    if (found->ryzel().id() == ryzel_id) break;
    remove_seed_hybrid(root, crop_index, chosen);
    // A failed search leaves the index unwritten, so without this reset the removed entry's index
    // would pass for a match.
    chosen = -1;
  }
  PlanterConfig_CTCrop& target = *root.mutable_crop(crop_index);
  if (chosen < 0) {
    CTRyzelHybrid& ryzel = *target.add_seed_hybrid()->mutable_ryzel();
    ryzel.set_id(ryzel_id);
    ryzel.set_name(name);
    chosen = target.seed_hybrid_size() - 1;
  }
  // Written for a reused entry as well, so its company follows the caller.
  target.mutable_seed_hybrid(chosen)->mutable_ryzel()->mutable_company()->set_id(company_id);
  // Everything else is unplanted, so no second hybrid can claim a slot or rows.
  for (int i = 0; i < target.seed_hybrid_size(); ++i) {
    Hybrid& hybrid = *target.mutable_seed_hybrid(i);
    if (i == chosen) {
      hybrid.set_active(0);
      hybrid.set_active_tank(0);
      hybrid.set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
    } else {
      hybrid.set_active(-1);
      hybrid.set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE);
    }
  }
  target.mutable_seed_active_index()->mutable_cleared();
  // Position 0 of the list is slot 0; the index must be added before normalisation reads the list.
  target.add_seed_active_index(chosen);
  normalise_seed_hybrids(root, 0);
  return handle.validate();
}

// Unplants the hybrids listed as active in each crop, not just the active one. The flag becomes
// true only if the active crop had a valid entry and is never set to false.
ValidationResult clear_seed_hybrid_assignments(ChangeSet<CTPlanterConfig> handle, bool* active_crop_changed) {
  CTPlanterConfig& root = *handle;
  for (int c = 0; c < root.crop_size(); ++c) {
    PlanterConfig_CTCrop& crop = *root.mutable_crop(c);
    const bool active = root.crop_active_index() == static_cast<uint32_t>(c);
    while (crop.seed_active_index_size() > 0) {
      // Entries are taken from the end, as remove_last drops that one. Entries of -1 are dropped
      // without touching a hybrid or the flag.
      const int32_t entry = crop.seed_active_index(crop.seed_active_index_size() - 1);
      if (entry >= 0 && entry < crop.seed_hybrid_size()) {
        Hybrid& hybrid = *crop.mutable_seed_hybrid(entry);
        hybrid.set_active(-1);
        hybrid.set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE);
        if (active_crop_changed != nullptr && active) *active_crop_changed = true;
      }
      crop.mutable_seed_active_index()->remove_last();
    }
  }
  // Runs once after the loop, when all active lists are empty.
  normalise_seed_hybrids(root, -1);
  return handle.validate();
}

}  // namespace veltrin::config
