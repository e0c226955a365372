/*
 * Gives soil type values their labels and pivot-aware rates, orders them by decreasing
 * productivity index and picks one mode for the whole attribute. Index and mode are both read
 * through the map units, so these must be calculated before values are sorted or the mode is
 * requested.
 */
#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace terravo::model::vtlml {
namespace {

// The index to sort by; NaN when the value has none.
float sort_index(const RxAttributeValue* value) {
  const RxProdIndex* index = value->get_prod_index();
  return index == nullptr ? std::nanf("") : index->get_index();
}

}  // namespace

std::string SoilTypeRxAttributeValue::get_attribute_name() const {
  return attribute() == nullptr ? std::string() : attribute()->get_name();
}

void SoilTypeRxAttributeValue::set_value(double value) {
  // Writes go to the slot that get_value reads, so setting an inside-pivot value leaves its stored
  // rate untouched.
  if (inside_pivot_) {
    pivot_value_ = value;
  } else {
    set_stored_value(value);
  }
}

std::string SoilTypeRxAttributeValue::get_label() const {
  // A pivot value of 0 counts as present; the default of -1 gives the bare symbol.
  if (!has_pivot_value()) return map_unit_->get_symbol();
  return map_unit_->get_symbol() + (inside_pivot_ ? "  Inside Pivot" : "  Outside Pivot");
}

SoilTypeRxAttributeValue* SoilTypeRxAttributeValue::duplicate() const {
  // The caller owns the copy, which shares the map unit and starts with color 0.
  auto* copy = new SoilTypeRxAttributeValue(stored_value(), id_, map_unit_);
  copy->set_pivot_value(pivot_value_);
  return copy;
}

bool compare_by_prod_index(const RxAttributeValue* a, const RxAttributeValue* b) {
  const float index_a = sort_index(a);
  const float index_b = sort_index(b);
  // Comparisons with NaN are false, so without this line NaN would tie with every number and break
  // the strict weak ordering that sorting needs. Now 5 comes before NaN, NaN does not come before
  // 5, and two NaNs tie.
  if (std::isnan(index_b)) return !std::isnan(index_a);
  return index_a > index_b;
}

const RxProdMode* SoilTypeRxAttribute::get_productivity_mode() {
  // The kept pointer refers to a mode owned by a map unit, so that unit must outlive its use and
  // keep that mode. A null result is not kept, and the next call searches again.
  if (productivity_mode_ != nullptr) return productivity_mode_;
  logger_->log_trace("SoilTypeRxAttribute get_productivity_mode");
  const RxProdMode* best = nullptr;
  for (RxAttributeValue* value : get_values()) {
    const auto* soil_value = static_cast<const SoilTypeRxAttributeValue*>(value);
    const RxProdIndex* index = soil_value->get_prod_index();
    logger_->log_trace("Attr name: %s value: %f cpi: %f soil symbol: %s soil desc: %s", get_name().c_str(),
                       soil_value->stored_value(), index == nullptr ? 0.0 : static_cast<double>(index->get_index()),
                       soil_value->get_soil_symbol().c_str(), soil_value->get_soil_description().c_str());
    const RxProdMode* mode = soil_value->get_map_unit()->get_prod_mode();
    // On equal priority the earlier value's mode stays.
    if (mode != nullptr && (best == nullptr || compare_by_priority(mode, best))) best = mode;
  }
  if (best != nullptr) {
    productivity_mode_ = best;
    logger_->log_trace("Setting mode, label: %s priority: %d", best->get_label().c_str(), best->get_priority());
  }
  logger_->log_trace("SoilTypeRxAttribute exiting get_productivity_mode");
  return productivity_mode_;
}

void SoilTypeRxAttribute::add_sorted_value(SoilTypeRxAttributeValue* value) {
  const auto before = [](const auto& a, const auto& b) { return compare_by_prod_index(a.get(), b.get()); };
  add_value(value);
  auto& list = values();
  // The new value, which must be last in the list, is left out of this check. If the older ones
  // are out of order, a binary search would be invalid, so everything is sorted.
  if (!std::is_sorted(list.begin(), list.end() - 1, before)) {
    std::stable_sort(list.begin(), list.end(), before);
    return;
  }
  // A stable sort of a sorted list and one more value puts the value after
  // every value it does not come before.
  std::unique_ptr<RxAttributeValue> added = std::move(list.back());
  // The moved-from slot is null and must go before the search, because the comparison dereferences
  // the elements.
  list.pop_back();
  // Adding 7 to 9, 7, 5 finds the position of the 5, so the new 7 lands behind the old one.
  const auto at = std::upper_bound(list.begin(), list.end(), added, before);
  list.insert(at, std::move(added));
}

SoilTypeRxAttributeValue* SoilTypeRxAttribute::find_value(const std::string& map_unit_key, bool inside_pivot) const {
  for (RxAttributeValue* value : get_values()) {
    auto* soil_value = static_cast<SoilTypeRxAttributeValue*>(value);
    // Both parts of a split soil type share one key, so the flag tells them apart.
    if (soil_value->get_map_unit()->get_key() == map_unit_key && soil_value->is_inside_pivot() == inside_pivot) {
      return soil_value;
    }
  }
  return nullptr;
}

}  // namespace terravo::model::vtlml
