/*
 * Edits the product fields and drive tank populations of a crop, and puts its alert settings back
 * to the message defaults. The generated operations go through set_crop_product_field, choices by
 * way of set_crop_product_choice, into write_crop_element_field_and_validate, which checks the
 * index, finds the crop and reaches the element through crop_product or crop_drive_tank. Those two
 * grow the list on demand, which is why the index is checked first. Restoring defaults bypasses
 * that path: it writes to the crop directly and validates once.
 */
#include "config/edits/crops/crop_product_edits.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/edits/crops/crop_lookup.h"
#include "config/limits/accept_all_limits.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

// This and the next are last zero-based indexes, so 0, 1 and 2 are accepted.
constexpr unsigned kLastCropProduct = 2;
constexpr unsigned kLastCropTank = 2;
// A count, unlike the two indexes above: the restoring loop runs over products 0 and 1.
constexpr int kRestoredCropProducts = 2;

// With one element and index 2, two are added and the last is returned; an index already in the
// list adds nothing. The caller must bound the index, since each missing element up to it is
// appended.
template <class Wrapper>
Wrapper& grown_element(CTRepeatedMessage<Wrapper>& list, unsigned index) {
  while (list.size() <= static_cast<int>(index)) list.add();
  return *list.mutable_get(static_cast<int>(index));
}

// The signature has to match CropElementPath, as the function is passed by address; the concrete
// product is therefore returned as its base type.
CTMessage& crop_product(PlanterConfig_CTCrop& crop, unsigned index) {
  return grown_element(*crop.mutable_product(), index);
}

CTMessage& crop_drive_tank(PlanterConfig_CTCrop& crop, unsigned index) {
  return grown_element(*crop.mutable_vr_drive()->mutable_tank(), index);
}

template <class T>
ValidationResult set_crop_product_field(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                        const std::string& crop_name, unsigned product, const char* refusal,
                                        const CTField& field, const T& value) {
  // NamedCrop merely refers to crop_name, which outlives this call, and keeps its default text for
  // a missing crop. T decides the type of the stored value, so callers convert to the field's type
  // beforehand.
  return write_crop_element_field_and_validate(std::move(handle), NamedCrop{crop_type, crop_name}, &crop_product,
                                               product, kLastCropProduct, refusal, field, make_field_value(value));
}

// The actions take only the numbers their enumeration declares.
template <class E, class Limits>
ValidationResult set_crop_product_choice(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                         const std::string& crop_name, unsigned product, const char* refusal,
                                         const CTField& field, E value, Limits limits) {
  // Tested ahead of the index and the crop, so an undeclared number gets this verdict even if the
  // product is out of range too. The limits are asked for on this path alone.
  if (!is_declared_option(value)) return handle.fail(undeclared_option_text<E>(limits()));
  return set_crop_product_field(std::move(handle), crop_type, crop_name, product, refusal, field,
                                static_cast<int>(value));
}

void restore_product_alerts(PlanterConfig_Crop_CTProduct& product) {
  // The default instance returns the defaults declared in the message schema, so a default changed
  // there is followed here without an edit.
  const PlanterConfig_Crop_Product& defaults = PlanterConfig_Crop_Product::default_instance();
  product.set_flow_alert(defaults.flow_alert());
  product.set_flow_alarm(defaults.flow_alarm());
  product.set_tank_alert(defaults.tank_alert());
  product.set_tank_alarm(defaults.tank_alarm());
  product.set_low_pressure_warning(defaults.low_pressure_warning());
  product.set_meridox_target_or_auto(defaults.meridox_target_or_auto());
  product.set_enable_flow_alert(defaults.enable_flow_alert());
  product.set_enable_flow_alarm(defaults.enable_flow_alarm());
  product.set_enable_tank_alert(defaults.enable_tank_alert());
  product.set_enable_tank_alarm(defaults.enable_tank_alarm());
  product.set_enable_low_pressure_warning(defaults.enable_low_pressure_warning());
}

// Fields not listed here, such as the default population, default tank and planter settings, keep
// their values.
void restore_crop_alerts(PlanterConfig_CTCrop& crop, bool zero_loss) {
  const PlanterConfig_Crop& defaults = PlanterConfig_Crop::default_instance();
  crop.set_population_alarm_low_pct(defaults.population_alarm_low_pct());
  crop.set_averaging_window_size(defaults.averaging_window_size());
  crop.set_population_alert_deviation(defaults.population_alert_deviation());
  crop.set_singulation_alert_limit(defaults.singulation_alert_limit());
  crop.set_ride_quality_alert_limit(defaults.ride_quality_alert_limit());
  crop.set_spacing_alert_limit(defaults.spacing_alert_limit());
  crop.set_ground_contact_alert_limit(defaults.ground_contact_alert_limit());
  crop.set_moderate_misplacement_threshold(defaults.moderate_misplacement_threshold());
  crop.set_severe_misplacement_threshold(defaults.severe_misplacement_threshold());
  crop.set_sri_alert_threshold(defaults.sri_alert_threshold());
  crop.set_ears_per_bushel(defaults.ears_per_bushel());
  crop.set_price_per_bushel(defaults.price_per_bushel());
  crop.set_ear_loss_per_skip(defaults.ear_loss_per_skip());
  crop.set_ear_loss_per_double(defaults.ear_loss_per_double());
  crop.set_ear_loss_per_severe_misplacement(defaults.ear_loss_per_severe_misplacement());
  crop.set_ear_loss_per_moderate_misplacement(defaults.ear_loss_per_moderate_misplacement());
  crop.set_liquid_pressure_threshold_max(defaults.liquid_pressure_threshold_max());
  crop.set_liquid_pressure_threshold_min(defaults.liquid_pressure_threshold_min());
  crop.set_liquid_flow_deviation_limit(defaults.liquid_flow_deviation_limit());
  // zero_loss affects just these three thresholds, storing 0 in place of the schema default.
  crop.set_loss_good_threshold(zero_loss ? 0.0f : defaults.loss_good_threshold());
  crop.set_loss_alert_threshold(zero_loss ? 0.0f : defaults.loss_alert_threshold());
  crop.set_loss_alarm_threshold(zero_loss ? 0.0f : defaults.loss_alarm_threshold());
}

}  // namespace

// Makes one function per table entry. The field name is pasted into the descriptor's name, so it
// must be spelled as in the wrapper, and the argument is cast to the field's value type before it
// is stored.
#define ORV_DEFINE_CROP_PRODUCT_EDIT(op, T, f, refusal)                                                          \
  ORV_EDIT_DECLARED(op, RyzelCrop_Type, const std::string&, unsigned, T)                                         \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type, const std::string& crop_name, \
                      unsigned product, T value) {                                                               \
    return set_crop_product_field(std::move(handle), crop_type, crop_name, product, refusal,                     \
                                  *PlanterConfig_Crop_CTProduct_##f##_fd::instance(),                            \
                                  static_cast<ORV_FIELD_EDIT_VALUE(PlanterConfig_Crop_CTProduct, f)>(value));    \
  }
// The value stays an enum here because the check for declared numbers needs its type; it becomes
// an int afterwards. The limits function is passed uncalled, to be run when a number is refused.
#define ORV_DEFINE_CROP_PRODUCT_CHOICE(op, T, f, refusal)                                                        \
  ORV_EDIT_DECLARED(op, RyzelCrop_Type, const std::string&, unsigned, T)                                         \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type, const std::string& crop_name, \
                      unsigned product, T value) {                                                               \
    return set_crop_product_choice(std::move(handle), crop_type, crop_name, product, refusal,                    \
                                   *PlanterConfig_Crop_CTProduct_##f##_fd::instance(), value,                    \
                                   &PlanterConfig_Crop_CTProduct_##f##_limits);                                  \
  }
// The macros must still be defined at this point and are dropped right after, so further product
// operations belong in the table.
ORV_CROP_PRODUCT_FIELD_EDITS(ORV_DEFINE_CROP_PRODUCT_EDIT, ORV_DEFINE_CROP_PRODUCT_CHOICE)
#undef ORV_DEFINE_CROP_PRODUCT_EDIT
#undef ORV_DEFINE_CROP_PRODUCT_CHOICE

ValidationResult set_crop_vr_drive_default_population(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                      const std::string& crop_name, unsigned tank, double population) {
  // Tank 3 is refused with this text before the tank list can grow, while tank 2 on an empty list
  // first adds tanks 0 to 2.
  return write_crop_element_field_and_validate(
      std::move(handle), NamedCrop{crop_type, crop_name}, &crop_drive_tank, tank, kLastCropTank,
      "Invalid tank when setting the variable rate drive default population",
      *PlanterConfig_VariableRate_DriveSection_CTTank_default_population_fd::instance(), make_field_value(population));
}

ValidationResult restore_crop_alert_defaults(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, bool zero_loss) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return handle.fail(translate("Invalid crop"));
  restore_crop_alerts(*crop, zero_loss);
  for (int p = 0; p < kRestoredCropProducts; ++p) {
    // A crop with no products ends up with two that carry the default alerts. Existing products
    // keep the fields restore_product_alerts does not set.
    restore_product_alerts(grown_element(*crop->mutable_product(), static_cast<unsigned>(p)));
  }
  // Validated once, after the crop and its products are restored, so that no mixture of old and
  // default thresholds is judged.
  return handle.validate();
}

}  // namespace veltrin::config
