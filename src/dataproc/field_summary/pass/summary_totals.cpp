/*
 * Fills one fixed-size record with the sum of the field's totals and the running pass, without
 * changing either message. The running pass sets which hybrids and products are listed and in what
 * order; the field's amounts are added at the same index. The object remembers how many entries it
 * listed and named last time, so that it clears just what fell away and copies just the names that
 * are new.
 */
#include "dataproc/field_summary/pass/summary_totals.h"

#include <algorithm>
#include <string>

namespace {

using veltrin::protobuf::SummaryData_PassData;

// Up to size − 1 characters, the rest zero.
template <std::size_t N>
void copy_name(std::array<char, N>& to, const std::string& from) {
  // Zeroing first removes the tail of a longer earlier name and leaves the end marker: with N = 4,
  // "maize" becomes "mai" and a zero.
  to.fill('\0');
  std::copy_n(from.begin(), std::min(from.size(), N - 1), to.begin());
}

// Zero from entry `from` up to entry `to`.
template <typename Entry, std::size_t N>
void clear_entries(std::array<Entry, N>& entries, int from, int to) {
  if (from < to) std::fill(entries.begin() + from, entries.begin() + to, Entry{});
}

}  // namespace

const GuiSummaryFiguresRecord& SummaryTotals::update(const SummaryData_PassData& field,
                                                     const SummaryData_PassData& running) {
  GuiSummaryFiguresRecord& totals = record_;
  const int hybrids = std::min(running.seed_hybrid_size(), kSummarySeedHybrids);
  // hybrids_ still holds the count of the previous update here. If that was 3 and now 1 is listed,
  // entries 1 and 2 are zeroed; with a grown list nothing is cleared.
  clear_entries(totals.seed_hybrids, hybrids, hybrids_);
  hybrids_ = hybrids;
  for (int i = 0; i < hybrids; ++i) {
    GuiSummarySeedHybrid& entry = totals.seed_hybrids[static_cast<std::size_t>(i)];
    const auto& pass = running.seed_hybrid(i);
    // Names at lower indexes are taken as unchanged, so entries_replaced has to be called whenever
    // the running pass gets other entries, or old names would stay beside new amounts.
    if (i >= named_hybrids_) {
      copy_name(entry.seed_name, pass.seed_name());
      copy_name(entry.lot_number, pass.lot_number());
    }
    // Assigning before adding the field's share keeps an update from piling onto the figures of
    // the one before.
    entry.acres = pass.acres();
    entry.seeds = pass.seeds();
    entry.units = pass.units();
    entry.pounds = pass.pounds();
    // A hybrid first planted in this pass has no counterpart in the field yet.
    if (i < field.seed_hybrid_size()) {
      const auto& total = field.seed_hybrid(i);
      entry.acres += total.acres();
      entry.seeds += total.seeds();
      entry.units += total.units();
      entry.pounds += total.pounds();
    }
  }
  // The count also goes down with the list, so an entry that was cleared gets its names again when
  // it returns.
  named_hybrids_ = hybrids;
  const auto& none = running.no_seed_hybrid();
  const auto& field_none = field.no_seed_hybrid();
  // Member by member: the padding after seeds_per_unit stays zero.
  totals.no_seed_hybrid.seeds_per_unit = none.seeds_per_unit();
  totals.no_seed_hybrid.seeds_per_pound = none.seeds_per_pound();
  totals.no_seed_hybrid.acres = field_none.acres() + none.acres();
  totals.no_seed_hybrid.seeds = field_none.seeds() + none.seeds();
  totals.no_seed_hybrid.units = field_none.units() + none.units();
  totals.no_seed_hybrid.pounds = field_none.pounds() + none.pounds();
  const int products = std::min(running.liquid_product_size(), kSummaryLiquidProducts);
  clear_entries(totals.liquid_products, products, products_);
  products_ = products;
  for (int j = 0; j < products; ++j) {
    GuiSummaryLiquidProduct& entry = totals.liquid_products[static_cast<std::size_t>(j)];
    if (j >= named_products_) copy_name(entry.name, running.liquid_product(j).name());
    entry.acres = running.liquid_product(j).acres();
    entry.gallons = running.liquid_product(j).gallons();
    if (j < field.liquid_product_size()) {
      entry.acres += field.liquid_product(j).acres();
      entry.gallons += field.liquid_product(j).gallons();
    }
  }
  named_products_ = products;
  totals.distance_planted = field.distance_planted() + running.distance_planted();
  totals.acres = field.acres() + running.acres();
  totals.seeds = field.seeds() + running.seeds();
  totals.units = field.units() + running.units();
  totals.pounds = field.pounds() + running.pounds();
  // Zero means that the field has no start yet, and the running pass's own start is shown until it
  // has.
  totals.start_time = field.start_time() != 0 ? field.start_time() : running.start_time();
  totals.end_time = running.end_time();
  totals.planting_time = field.planting_time() + running.planting_time();
  totals.lintrel_liquid_dispensed = field.lintrel_liquid_dispensed() + running.lintrel_liquid_dispensed();
  totals.insecticide_acres = field.insecticide_acres() + running.insecticide_acres();
  totals.insecticide_pounds = field.insecticide_pounds() + running.insecticide_pounds();
  return totals;
}
