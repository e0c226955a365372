// The rows of the population set points, over a writable configuration
// form: every set point's assigned_rows choice is turned into row flags
// (row_list), no row belongs to two set points, a set point that lost rows
// becomes ASSIGNED_ROWS_CUSTOM (none left: ASSIGNED_ROWS_NONE), and the one
// marked ASSIGNED_ROWS_OTHERS gets every row no other holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/planter/row_flags.h"
#include "config/rates/set_point_rows.h"

namespace veltrin::config::change {


// Flags 0 to 53 from the choice over a planter of row_count rows (ALL and
// RIGHT reach past the row count); hybrids, others and custom leave them.
template <class Flags>
void fill_row_flags_from_pattern(int choice, Flags* flags, uint32_t row_count) {
  using Population = PlanterConfig_Population;
  const int64_t half = (static_cast<int64_t>(row_count) + 1) / 2;
  for (int k = 0; k < kRowListSize; ++k) {
    bool flag = false;
    switch (choice) {
      case Population::ASSIGNED_ROWS_ALL: flag = true; break;
      case Population::ASSIGNED_ROWS_NONE: flag = false; break;
      case Population::ASSIGNED_ROWS_ODD: flag = k % 2 == 0; break;
      case Population::ASSIGNED_ROWS_EVEN: flag = k % 2 == 1; break;
      case Population::ASSIGNED_ROWS_LEFT: flag = k < half; break;
      case Population::ASSIGNED_ROWS_RIGHT: flag = k >= half; break;
      default: return;
    }
    set_row_flag(flags, k, flag);
  }
}

// The set point that keeps its rows: lead when its target is above 0 (not
// <= 0), else the first with a positive target; -1 when none has one.
template <class Population>
int set_point_lead(const Population& population, int lead, int set_points) {
  if (lead >= 0 && lead < set_points && !(population.set_point(lead) <= 0)) return lead;
  for (int i = 0; i < set_points; ++i) {
    if (population.set_point(i) > 0) return i;
  }
  return -1;
}

template <ConfigWriteForm Form>
void set_assigned_rows(const Form& form, int set_point, int choice) {
  set_row_value(form.write().mutable_population()->mutable_assigned_rows(), set_point, choice, choice);
}

// Refreshes every pattern, then settles the rows: the lead set point keeps
// all of its rows, the others in index order keep the rows not yet taken,
// and the set point marked as the others (the lead, else the first so
// marked; any further one becomes NONE) gets the rows below the row count
// that nobody took.
template <ConfigWriteForm Form>
void reconcile_set_point_rows(const Form& form, int32_t lead_index) {
  using Population = PlanterConfig_Population;
  const auto& config = form.read();
  auto* written = form.write().mutable_population();
  while (config.population().row_list_size() < config.population().assigned_rows_size()) written->add_row_list();
  const uint32_t row_count = config.planter().num_rows();
  const int patterns = std::min(config.population().assigned_rows_size(), config.population().row_list_size());
  for (int i = 0; i < patterns; ++i) {
    fill_row_flags_from_pattern(config.population().assigned_rows(i), written->mutable_row_list(i)->mutable_row_active(),
                                row_count);
  }
  const int set_points = std::min(patterns, config.population().set_point_size());
  const int lead = set_point_lead(config.population(), lead_index, set_points);
  if (lead < 0) return;
  const int rows = static_cast<int>(std::min<uint32_t>(row_count, kRowListSize));
  std::array<bool, kRowListSize> taken{};
  int others = -1;
  if (config.population().assigned_rows(lead) == Population::ASSIGNED_ROWS_OTHERS) {
    others = lead;
  } else {
    const auto& flags = config.population().row_list(lead);
    const int flagged = std::min(flags.row_active_size(), kRowListSize);
    for (int k = 0; k < flagged; ++k) taken[static_cast<std::size_t>(k)] = flags.row_active(k);
  }
  for (int j = 0; j < set_points; ++j) {
    if (j == lead) continue;
    if (config.population().assigned_rows(j) == Population::ASSIGNED_ROWS_OTHERS) {
      if (others < 0) {
        others = j;
      } else {
        set_assigned_rows(form, j, Population::ASSIGNED_ROWS_NONE);
        fill_row_flags_from_pattern(Population::ASSIGNED_ROWS_NONE, written->mutable_row_list(j)->mutable_row_active(),
                                    row_count);
      }
    }
    const int choice = config.population().assigned_rows(j);
    if (choice == Population::ASSIGNED_ROWS_NONE || choice == Population::ASSIGNED_ROWS_OTHERS) continue;
    int kept = 0;
    const int flagged = std::min(rows, config.population().row_list(j).row_active_size());
    for (int k = 0; k < flagged; ++k) {
      if (!config.population().row_list(j).row_active(k)) continue;
      auto& mark = taken[static_cast<std::size_t>(k)];
      if (mark) {
        set_assigned_rows(form, j, Population::ASSIGNED_ROWS_CUSTOM);
        set_row_flag(written->mutable_row_list(j)->mutable_row_active(), k, false);
      } else {
        mark = true;
        ++kept;
      }
    }
    if (kept == 0) set_assigned_rows(form, j, Population::ASSIGNED_ROWS_NONE);
  }
  if (others < 0) return;
  auto* flags = written->mutable_row_list(others)->mutable_row_active();
  for (int k = 0; k < kRowListSize; ++k) set_row_flag(flags, k, k < rows && !taken[static_cast<std::size_t>(k)]);
}

// Set point index (0 to 3; others do nothing) gets exactly the given rows,
// its row_list grown to reach it, then the rows are settled with it leading.
template <ConfigWriteForm Form>
void set_set_point_row_flags(const Form& form, int index, std::span<const uint8_t, kRowListSize> rows) {
  if (index < 0 || index >= kSetPointCount) return;
  auto* population = form.write().mutable_population();
  while (form.read().population().row_list_size() <= index) population->add_row_list();
  auto* flags = population->mutable_row_list(index)->mutable_row_active();
  for (int k = 0; k < kRowListSize; ++k) set_row_flag(flags, k, rows[static_cast<std::size_t>(k)] != 0);
  reconcile_set_point_rows(form, index);
}

// Every set point following a hybrid gets that hybrid's rows, in index
// order, each copy settled with that set point leading.
template <ConfigWriteForm Form>
void apply_hybrid_set_point_rows(const Form& form, const HybridRowTable& hybrid_rows) {
  using Population = PlanterConfig_Population;
  for (int i = 0; i < form.read().population().assigned_rows_size(); ++i) {
    const int choice = form.read().population().assigned_rows(i);
    if (choice < Population::ASSIGNED_ROWS_HYBRID_A || choice > Population::ASSIGNED_ROWS_HYBRID_D) continue;
    set_set_point_row_flags(form, i, hybrid_rows[static_cast<std::size_t>(choice - Population::ASSIGNED_ROWS_HYBRID_A)]);
  }
}

}  // namespace veltrin::config::change
