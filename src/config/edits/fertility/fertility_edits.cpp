/*
 * Applies edits to the fertility part of a planter config held in a ChangeSet. Plain single-field
 * setters are generated from the header's field lists, and the hand-written ones here cover edits
 * that take two inputs, fill a list or touch several fields. They share one order: refuse a bad
 * product index or option, write into the config, then return the result of validation. A product
 * may be created on the way, because an accepted index grows the product list up to it.
 */
#include "config/edits/fertility/fertility_edits.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "config/limits/limit_tables.h"
#include "config/planter/row_flags.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

constexpr unsigned kFertilityRateSetPoints = 8;

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_FERTILITY_FIELD_EDITS)

ORV_DEFINE_FERTILITY_PRODUCT_EDITS(ORV_FERTILITY_PRODUCT_FIELD_EDITS)
ORV_DEFINE_RULED_FERTILITY_PRODUCT_EDITS(ORV_FERTILITY_PRODUCT_SECTION_EDITS)

ValidationResult set_fertility_fertility_system(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_Fertility_FertilitySystem system) {
  // The option is checked before mutable_fertility() is called, so a refused system writes nothing
  // to the config.
  if (!is_declared_option(system))
    return handle.fail(undeclared_option_text(PlanterConfig_CTFertility_fertility_system_limits()));
  handle->mutable_fertility()->set_fertility_system(system);
  // Unlike the product setters below, this one runs the section rule between the write and the
  // validation.
  return finish_fertility_edit(handle, FertilityFollowUp::section_rule);
}

ValidationResult set_fertility_product_placement_hardware(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          PlanterConfig_Fertility_Product_PlacementHardware hardware,
                                                          const std::string& name) {
  // Both checks come before grown_fertility_product, since that call can add products and a
  // refusal after it would leave them behind.
  if (!is_fertility_product_index(index)) return refuse_fertility_product(handle);
  if (!is_declared_option(hardware))
    return handle.fail(undeclared_option_text(PlanterConfig_Fertility_CTProduct_placement_hardware_limits()));
  // Dereferencing is sound here because a null comes back just for an index that fails the check
  // above.
  PlanterConfig_Fertility_CTProduct& product = *grown_fertility_product(*handle, index);
  product.set_placement_hardware(hardware);
  product.set_placement_hardware_name(name);
  return handle.validate();
}

ValidationResult set_fertility_product_liquid_rate(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                   unsigned set_point, float rate) {
  if (!is_fertility_product_index(index)) return refuse_fertility_product(handle);
  // Set point 7 is the last one accepted; 8 is refused before the product list can grow.
  if (set_point >= kFertilityRateSetPoints)
    return handle.fail(translate("Invalid fertility product rate set-point index"));
  PlanterConfig_Fertility_CTProduct& product = *grown_fertility_product(*handle, index);
  set_row_value(product.mutable_liquid_rate(), static_cast<int>(set_point), rate, 0.0f);
  return handle.validate();
}

ValidationResult set_fertility_product_section_manual_rates(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            std::span<const float> rates) {
  PlanterConfig_Fertility_CTProduct* product = grown_fertility_product(*handle, index);
  if (product == nullptr) return refuse_fertility_product(handle);
  // With 12 sections and 20 rates given, 12 are kept; with 12 sections and 5 rates, 5. Taking
  // rates.size() into the minimum also keeps first(kept) within the span.
  const std::size_t kept = std::min<std::size_t>({product->section_count(), rates.size(), kRowListSize});
  CTRepeatedField<float>& manual_rates = *product->mutable_section_manual_rate();
  // The old list is emptied first, so a shorter set leaves no stale tail and an empty span leaves
  // no rates.
  manual_rates.mutable_cleared();
  for (const float rate : rates.first(kept)) manual_rates.add(rate);
  return handle.validate();
}

ValidationResult set_fertility_product_pressure_sensor_type(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            PlanterConfig_Fertility_Product_PressureSensorType type) {
  if (!is_fertility_product_index(index)) return refuse_fertility_product(handle);
  if (!is_declared_option(type))
    return handle.fail(undeclared_option_text(PlanterConfig_Fertility_CTProduct_pressure_sensor_type_limits()));
  PlanterConfig_Fertility_CTProduct& product = *grown_fertility_product(*handle, index);
  product.set_pressure_sensor_type(type);
  // The two resets follow the type write and precede validation, which therefore sees the type
  // together with its defaults.
  if (type != PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_CUSTOM) {
    product.reset_pressure_sensor_voltage_range();
    product.reset_pressure_sensor_max_psi();
  }
  return handle.validate();
}

// Takes no status argument: the one value it can store is CAL_STATUS_CALIBRATED.
ValidationResult set_fertility_product_pump_cal_status(ChangeSet<CTPlanterConfig> handle, unsigned index) {
  PlanterConfig_Fertility_CTProduct* product = grown_fertility_product(*handle, index);
  if (product == nullptr) return refuse_fertility_product(handle);
  product->set_pump_cal_status(PlanterConfig::CAL_STATUS_CALIBRATED);
  return handle.validate();
}

}  // namespace veltrin::config
