// The seed hybrid lists of the crops, over a writable configuration form:
// the rows of a hybrid's pattern, the order of the hybrids with the slot and
// selection indices rebuilt, the removal of one hybrid, and the slot and row
// assignment of every crop made consistent (one hybrid per slot of a tank,
// no row planted by two hybrids of a tank).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/set_point_rules.h"
#include "config/change/tracked_lists.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

using HybridRows = PlanterConfig_Crop_SeedHybrid;
inline constexpr int kHybridSlotCount = 4;

inline bool hybrid_row_flag(const google::protobuf::RepeatedField<bool>& flags, int row) { return flags.Get(row); }
inline bool hybrid_row_flag(const CTRepeatedField<bool>& flags, int row) { return flags.get(row); }

// Stores a row flag only where it changes the list, so that a tracked list
// the rule leaves as it was stays out of the change.
template <class Flags>
void update_hybrid_row_flag(Flags* flags, int row, bool value) {
  if (row < flags->size() && hybrid_row_flag(*flags, row) == value) return;
  set_row_flag(flags, row, value);
}

// The rows of a pattern, rows 0 to 53. On a split frame planting one side
// only that side's rows count; LEFT is the first half of them (the larger),
// RIGHT the rest; ALL sets every entry, also past the row count; OTHERS,
// and CUSTOM without fill_custom, leave the list.
template <class Flags>
void fill_hybrid_rows(HybridRows::AssignedRows pattern, Flags* flags, uint32_t row_count,
                      PlanterConfig_Planter::FrameType frame_type, PlanterConfig_ActiveRows planter_rows,
                      bool fill_custom) {
  const int64_t n = row_count;
  int64_t first = 0;
  int64_t last = n - 1;
  const bool split = frame_type == PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT ||
                     frame_type == PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR;
  if (split) {
    const int64_t half = (n + 1) / 2;
    if (planter_rows == PlanterConfig::ACTIVE_ROWS_LEFT) last = half - 1;
    if (planter_rows == PlanterConfig::ACTIVE_ROWS_RIGHT) first = half;
  }
  const int64_t mid = first + (last - first + 2) / 2;
  for (int row = 0; row < kRowListSize; ++row) {
    bool flag = false;
    switch (pattern) {
      case HybridRows::ASSIGNED_ROWS_NONE:
        break;
      case HybridRows::ASSIGNED_ROWS_ALL:
        flag = true;
        break;
      case HybridRows::ASSIGNED_ROWS_LEFT:
        flag = first <= row && row < mid;
        break;
      case HybridRows::ASSIGNED_ROWS_RIGHT:
        flag = mid <= row && row <= last;
        break;
      case HybridRows::ASSIGNED_ROWS_CUSTOM:
        if (!fill_custom) return;
        flag = true;
        break;
      default:
        return;
    }
    update_hybrid_row_flag(flags, row, flag);
  }
}

// Byte-wise as C strings.
inline int compare_c_strings(const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()); }

// By catalogue name, lot number, shape, seeds per unit, then planted hybrids
// by slot before unplanted ones.
template <class Hybrid>
bool seed_hybrid_less(const Hybrid& a, const Hybrid& b) {
  if (const int names = compare_c_strings(a.ryzel().name(), b.ryzel().name()); names != 0) return names < 0;
  if (const int lots = compare_c_strings(a.lot_number(), b.lot_number()); lots != 0) return lots < 0;
  if (const int shapes = compare_c_strings(a.shape(), b.shape()); shapes != 0) return shapes < 0;
  if (a.seeds_per_unit() != b.seeds_per_unit()) return a.seeds_per_unit() < b.seeds_per_unit();
  return a.active() >= 0 && (a.active() < b.active() || b.active() < 0);
}

template <class Hybrid>
bool same_hybrid_and_lot(const Hybrid& a, const Hybrid& b) {
  return a.ryzel().name() == b.ryzel().name() && a.lot_number() == b.lot_number();
}

// One crop's hybrids sorted; seed_active_index rebuilt from the slots and
// the selection kept on the hybrid of the same name, lot and slot (else 0).
template <class Crop>
void sort_crop_seed_hybrids(Crop& crop) {
  std::string name;
  std::string lot;
  int32_t slot = -1;
  if (crop.seed_selected_index() < static_cast<uint32_t>(crop.seed_hybrid_size())) {
    const auto& selected = crop.seed_hybrid(static_cast<int>(crop.seed_selected_index()));
    name = selected.ryzel().name();
    lot = selected.lot_number();
    slot = selected.active();
  }
  sort_message_list(crop.mutable_seed_hybrid(),
                    [](const HybridRows& a, const HybridRows& b) { return seed_hybrid_less(a, b); });
  empty_list(crop.mutable_seed_active_index());
  crop.set_seed_selected_index(0);
  for (int i = 0; i < crop.seed_hybrid_size(); ++i) {
    const auto& hybrid = crop.seed_hybrid(i);
    if (hybrid.active() >= 0) set_row_value(crop.mutable_seed_active_index(), hybrid.active(), i, -1);
    if (hybrid.ryzel().name() == name && hybrid.lot_number() == lot && hybrid.active() == slot) {
      crop.set_seed_selected_index(static_cast<uint32_t>(i));
    }
  }
}

// Crop crop_index, or every crop when it is -1.
template <ConfigWriteForm Form>
void sort_seed_hybrids(const Form& form, int crop_index) {
  auto& config = form.write();
  for (int c = 0; c < config.crop_size(); ++c) {
    if (crop_index == -1 || crop_index == c) sort_crop_seed_hybrids(*config.mutable_crop(c));
  }
}

// Removes hybrid hybrid_index of crop crop_index and repairs both indices;
// out-of-range indices do nothing.
template <ConfigWriteForm Form>
void remove_seed_hybrid(const Form& form, int crop_index, int hybrid_index) {
  auto& config = form.write();
  if (crop_index < 0 || crop_index >= config.crop_size()) return;
  auto& crop = *config.mutable_crop(crop_index);
  if (hybrid_index < 0 || hybrid_index >= crop.seed_hybrid_size()) return;
  const int32_t slot = crop.seed_hybrid(hybrid_index).active();
  if (slot >= 0 && slot < crop.seed_active_index_size()) set_row_value(crop.mutable_seed_active_index(), slot, -1, -1);
  remove_message_at(crop.mutable_seed_hybrid(), hybrid_index);
  for (int s = 0; s < crop.seed_active_index_size(); ++s) {
    const int32_t entry = crop.seed_active_index(s);
    if (entry == hybrid_index) set_row_value(crop.mutable_seed_active_index(), s, -1, -1);
    if (entry > hybrid_index) set_row_value(crop.mutable_seed_active_index(), s, entry - 1, -1);
  }
  const auto removed = static_cast<uint32_t>(hybrid_index);
  if (crop.seed_selected_index() == removed) crop.set_seed_selected_index(0);
  if (crop.seed_selected_index() > removed) crop.set_seed_selected_index(crop.seed_selected_index() - 1);
}

template <class Hybrid>
void set_hybrid_rows(Hybrid& hybrid, HybridRows::AssignedRows rows) {
  if (hybrid.rows() != rows) hybrid.set_rows(rows);
}

template <class Hybrid>
void unplant_hybrid(Hybrid& hybrid) {
  if (hybrid.active() != -1) hybrid.set_active(-1);
  set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_NONE);
}

// A custom hybrid planting every row becomes ALL, none NONE; otherwise its
// entries from the row count on are cleared.
template <class Hybrid>
void settle_custom_hybrid_rows(Hybrid& hybrid, uint32_t row_count) {
  if (row_count < 1) {
    set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_NONE);
    return;
  }
  const int size = hybrid.row_active_size();
  const int counted = static_cast<int>(std::min<int64_t>(row_count, size));
  int planted = 0;
  for (int row = 0; row < counted; ++row) planted += hybrid.row_active(row) ? 1 : 0;
  if (planted == 0) {
    set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_NONE);
  } else if (static_cast<uint32_t>(planted) == row_count) {
    set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_ALL);
  } else {
    for (int row = counted; row < size; ++row) {
      if (hybrid.row_active(row)) set_row_flag(hybrid.mutable_row_active(), row, false);
    }
  }
}

// The rows of the hybrids of one tank: the main slot's hybrid keeps its
// rows, the others in slot order keep the rows not yet planted (losing any:
// CUSTOM; all: NONE), and the one marked OTHERS (the main one, else the
// first) plants the rest; a further OTHERS hybrid becomes NONE. Returns the
// main slot, or -1 when the tank plants nothing.
template <class Crop>
int settle_tank_hybrid_rows(Crop& crop, const std::array<int, kHybridSlotCount>& slots, int preferred,
                            uint32_t row_count) {
  int main_slot = -1;
  if (preferred >= 0 && preferred < kHybridSlotCount && slots[static_cast<std::size_t>(preferred)] >= 0) {
    main_slot = preferred;
  } else {
    for (int k = kHybridSlotCount - 1; k >= 0 && main_slot < 0; --k) {
      if (slots[static_cast<std::size_t>(k)] >= 0) main_slot = k;
    }
  }
  if (main_slot < 0) return -1;
  const int rows = static_cast<int>(std::min<uint32_t>(row_count, kRowListSize));
  std::array<bool, kRowListSize> planted{};
  int others = -1;
  const auto& main_hybrid = crop.seed_hybrid(slots[static_cast<std::size_t>(main_slot)]);
  if (main_hybrid.rows() == HybridRows::ASSIGNED_ROWS_OTHERS) {
    others = main_slot;
  } else {
    const int copied = std::min(rows, main_hybrid.row_active_size());
    for (int r = 0; r < copied; ++r) planted[static_cast<std::size_t>(r)] = main_hybrid.row_active(r);
  }
  for (int k = 0; k < kHybridSlotCount; ++k) {
    const int index = slots[static_cast<std::size_t>(k)];
    if (k == main_slot || index < 0) continue;
    auto& hybrid = *crop.mutable_seed_hybrid(index);
    if (hybrid.rows() == HybridRows::ASSIGNED_ROWS_OTHERS) {
      if (others < 0) {
        others = k;
      } else {
        set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_NONE);
        fill_hybrid_rows(HybridRows::ASSIGNED_ROWS_NONE, hybrid.mutable_row_active(), 0,
                         PlanterConfig_Planter::FRAME_TYPE_SINGLE, PlanterConfig::ACTIVE_ROWS_ALL, false);
      }
    }
    if (hybrid.rows() == HybridRows::ASSIGNED_ROWS_NONE || hybrid.rows() == HybridRows::ASSIGNED_ROWS_OTHERS) continue;
    int kept = 0;
    const int flagged = std::min(rows, hybrid.row_active_size());
    for (int r = 0; r < flagged; ++r) {
      if (!hybrid.row_active(r)) continue;
      if (planted[static_cast<std::size_t>(r)]) {
        set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_CUSTOM);
        set_row_flag(hybrid.mutable_row_active(), r, false);
      } else {
        planted[static_cast<std::size_t>(r)] = true;
        ++kept;
      }
    }
    if (kept == 0) set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_NONE);
  }
  if (others >= 0) {
    auto& hybrid = *crop.mutable_seed_hybrid(slots[static_cast<std::size_t>(others)]);
    bool same = hybrid.row_active_size() == rows;
    bool any = false;
    for (int r = 0; r < rows; ++r) {
      const bool free = !planted[static_cast<std::size_t>(r)];
      same = same && hybrid.row_active(r) == free;
      any = any || free;
    }
    if (!same) {
      empty_list(hybrid.mutable_row_active());
      for (int r = 0; r < rows; ++r) set_row_flag(hybrid.mutable_row_active(), r, !planted[static_cast<std::size_t>(r)]);
    }
    if (!any) set_hybrid_rows(hybrid, HybridRows::ASSIGNED_ROWS_NONE);
  }
  return main_slot;
}

// Each hybrid's row list as the set points of its slot plant it.
template <class Crop>
HybridRowTable hybrid_slot_rows(const Crop& crop) {
  HybridRowTable table{};
  for (int i = 0; i < crop.seed_hybrid_size(); ++i) {
    const auto& hybrid = crop.seed_hybrid(i);
    if (hybrid.active() < 0 || hybrid.active() >= kHybridSlotCount) continue;
    auto& block = table[static_cast<std::size_t>(hybrid.active())];
    block.fill(0);
    const int copied = std::min(hybrid.row_active_size(), kRowListSize);
    for (int r = 0; r < copied; ++r) block[static_cast<std::size_t>(r)] = hybrid.row_active(r) ? 1 : 0;
  }
  return table;
}

// Unplanted copies of a hybrid and lot go: a later copy, or an earlier one
// with a planted twin. Planted copies stay.
template <ConfigWriteForm Form>
void remove_duplicate_seed_hybrids(const Form& form, int crop_index) {
  int i = 0;
  while (i < form.read().crop(crop_index).seed_hybrid_size()) {
    bool planted_twin = false;
    for (int j = form.read().crop(crop_index).seed_hybrid_size() - 1; j > i; --j) {
      const auto& crop = form.read().crop(crop_index);
      if (!same_hybrid_and_lot(crop.seed_hybrid(i), crop.seed_hybrid(j))) continue;
      if (crop.seed_hybrid(j).active() < 0) {
        remove_seed_hybrid(form, crop_index, j);
      } else {
        planted_twin = true;
      }
    }
    if (planted_twin && form.read().crop(crop_index).seed_hybrid(i).active() < 0) {
      remove_seed_hybrid(form, crop_index, i);
    } else {
      ++i;
    }
  }
}

// Every crop: slots outside 0..3 and a second hybrid in a slot of a tank
// are unplanted, each hybrid's rows follow its pattern, the rows of each
// tank are settled around its main slot (preferred when planted, else the
// highest), the active crop's hybrid rows go to the population set points,
// and unplanted duplicates are dropped.
template <ConfigWriteForm Form>
void normalise_seed_hybrids(const Form& form, int preferred_slot) {
  auto& config = form.write();
  const uint32_t row_count = config.planter().num_rows();
  const auto frame_type = config.planter().frame_type();
  const auto planter_rows = config.planter().active_rows();
  for (int c = 0; c < config.crop_size(); ++c) {
    auto& crop = *config.mutable_crop(c);
    int preferred = preferred_slot;
    for (uint32_t tank = 0; tank < 2; ++tank) {
      std::array<int, kHybridSlotCount> slots;
      slots.fill(-1);
      for (int i = 0; i < crop.seed_hybrid_size(); ++i) {
        auto& hybrid = *crop.mutable_seed_hybrid(i);
        const int32_t slot = hybrid.active();
        if (slot < 0 || slot >= kHybridSlotCount) {
          unplant_hybrid(hybrid);
        } else if (hybrid.active_tank() == tank) {
          auto& holder = slots[static_cast<std::size_t>(slot)];
          if (holder < 0) {
            holder = i;
          } else {
            unplant_hybrid(hybrid);
          }
        }
      }
      for (int i = 0; i < crop.seed_hybrid_size(); ++i) {
        auto& hybrid = *crop.mutable_seed_hybrid(i);
        if (hybrid.rows() == HybridRows::ASSIGNED_ROWS_CUSTOM) settle_custom_hybrid_rows(hybrid, row_count);
        fill_hybrid_rows(hybrid.rows(), hybrid.mutable_row_active(), row_count, frame_type, planter_rows, false);
      }
      const int main_slot = settle_tank_hybrid_rows(crop, slots, preferred, row_count);
      if (main_slot >= 0) preferred = main_slot;
    }
    if (static_cast<uint32_t>(c) == config.crop_active_index()) {
      apply_hybrid_set_point_rows(form, hybrid_slot_rows(config.crop(c)));
    }
    remove_duplicate_seed_hybrids(form, c);
  }
}

}  // namespace veltrin::config::change
