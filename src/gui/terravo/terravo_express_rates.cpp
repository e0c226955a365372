#include "gui/terravo/terravo_express_rates.h"

#include "mapping/terravo/model/rx_attribute.h"

namespace Gui {

bool clamp_zone_rate(double* value, bool liquid) {
  const double limit = liquid ? kExpressLiquidLimit : kExpressSeedingLimit;
  if (*value < 0.0) {
    *value = 0.0;
    return false;
  }
  if (*value > limit) {
    *value = limit;
    return false;
  }
  return true;
}

void TerravoExpressRates::clear() {
  attribute_ = nullptr;
  rates_.clear();
  selected_ = {};
  select_all_ = false;
  top_row_ = 0;
}

double express_default_rate(double set_point, bool lintrel_drives, const vr_drive_state_t& drives) {
  if (!lintrel_drives) return set_point;
  // Each active entry's (drive rate, manual rate) pairs.
  std::vector<std::array<double, 2>> pairs;
  for (const vr_drive_slot_t& slot : drives.drive) {
    if (slot.section_state != 1) continue;
    for (const vr_drive_tank_t& tank : slot.tank) pairs.push_back({tank.rate, tank.manual_rate});
  }
  for (const vr_serial_drive_t& serial : drives.serial) {
    if (serial.enabled == 1) pairs.push_back({serial.rate, serial.manual_rate});
  }
  for (const std::size_t value : {std::size_t{1}, std::size_t{0}}) {
    double sum = 0.0;
    int count = 0;
    for (const auto& pair : pairs) {
      if (pair[value] <= 0.0) continue;
      sum += pair[value];
      ++count;
    }
    if (count > 0) return sum / count;
  }
  return set_point;
}

void TerravoExpressRates::fill(terravo::model::RxAttribute* attribute, double default_rate) {
  clear();
  attribute_ = attribute;
  if (attribute == nullptr) return;
  for (terravo::model::RxAttributeValue* value : attribute->get_values()) {
    double rate = value->get_value();
    if (rate <= 0.0) rate = default_rate;
    rates_.push_back(rate);
    value->set_value(rate);
  }
}

void TerravoExpressRates::store(int zone, double rate) {
  rates_[static_cast<std::size_t>(zone)] = rate;
  if (attribute_ == nullptr) return;
  const std::vector<terravo::model::RxAttributeValue*> values = attribute_->get_values();
  if (static_cast<std::size_t>(zone) < values.size()) values[static_cast<std::size_t>(zone)]->set_value(rate);
}

bool TerravoExpressRates::any_chosen() const {
  if (select_all_) return zone_count() > 0;
  for (int row = 0; row < kExpressRateRows; ++row) {
    if (row_selected(row) && row_exists(row)) return true;
  }
  return false;
}

bool TerravoExpressRates::select_row(int row) {
  if (row < 0 || row >= kExpressRateRows || !row_exists(row)) return false;
  select_all_ = false;
  selected_ = {};
  selected_[static_cast<std::size_t>(row)] = true;
  return true;
}

void TerravoExpressRates::toggle_select_all() {
  select_all_ = !select_all_;
  for (int row = 0; row < kExpressRateRows; ++row) {
    if (row_exists(row)) selected_[static_cast<std::size_t>(row)] = select_all_;
  }
}

bool TerravoExpressRates::page_up() {
  if (top_row_ <= 0) return false;
  top_row_ = top_row_ > kExpressRateRows ? top_row_ - kExpressRateRows : 0;
  if (!select_all_) selected_ = {};
  return true;
}

bool TerravoExpressRates::page_down() {
  if (top_row_ + kExpressRateRows >= zone_count()) return false;
  top_row_ += kExpressRateRows;
  if (!select_all_) selected_ = {};
  return true;
}

template <typename Change>
bool TerravoExpressRates::change_chosen(Change change, bool liquid) {
  if (attribute_ == nullptr) return false;
  const auto apply = [&](int zone) {
    double rate = change(rates_[static_cast<std::size_t>(zone)]);
    clamp_zone_rate(&rate, liquid);
    store(zone, rate);
  };
  if (select_all_) {
    for (int zone = 0; zone < zone_count(); ++zone) apply(zone);
    return true;
  }
  for (int row = 0; row < kExpressRateRows; ++row) {
    if (row_selected(row) && row_exists(row)) apply(top_row_ + row);
  }
  return true;
}

bool TerravoExpressRates::step(double delta, bool liquid) {
  return change_chosen([delta](double rate) { return rate + delta; }, liquid);
}

bool TerravoExpressRates::change_by_percent(double percent, bool liquid) {
  return change_chosen([percent](double rate) { return rate * (percent + 100.0) / 100.0; }, liquid);
}

bool TerravoExpressRates::set_rate(int zone, double rate, bool liquid) {
  if (attribute_ == nullptr || zone < 0 || zone >= zone_count()) return false;
  clamp_zone_rate(&rate, liquid);
  store(zone, rate);
  return true;
}

int TerravoExpressRates::first_out_of_range(bool liquid) const {
  for (int zone = 0; zone < zone_count(); ++zone) {
    double rate = rates_[static_cast<std::size_t>(zone)];
    if (!clamp_zone_rate(&rate, liquid)) return zone;
  }
  return -1;
}

}  // namespace Gui
