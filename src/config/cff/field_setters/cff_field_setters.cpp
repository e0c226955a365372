// Validated setters of a field's name, number, tillage, size, entrance,
// headland widths, Benchmark Strips and seeding rate settings.
#include "config/cff/field_setters/cff_field_setters.h"

#include "config/cff/field_setters/cff_field_edit.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/store/cff_order.h"
#include "config/cff/prescriptions/field_event_text.h"
#include "config/display/display_config.h"
#include "config/field_data/gps_position.h"
#include "config/text/values/number_parse.h"
#include "config/values/value_range_text.h"
#include "util/config_text_check.h"

namespace FieldConfig {
namespace {

constexpr std::size_t kFieldNumberMaxLength = 9;
constexpr std::size_t kFieldTillageMaxLength = 20;
constexpr double kHectaresPerAcre = 0.404685642;
constexpr float kMetresPerFoot = 0.3048f;
constexpr int32_t kLastCheckStrip = 2;
constexpr int32_t kCheckStripCompleteEvent = 110;
constexpr int32_t kCheckStripCancelledEvent = 109;

// A numeric value's range and the words of its message.
struct ValueRange {
  double minimum;
  double maximum;
  const char* label;
  const char* unit;
  const char* metric_unit;
  double metric_factor;
};

constexpr ValueRange kSizeRange{0, 100000, "field size", "acres", "hectares", kHectaresPerAcre};
constexpr ValueRange kLongitudeRange{-180, 180, "field entrance longitude", "degrees", "degrees", 1};
constexpr ValueRange kLatitudeRange{-90, 90, "field entrance latitude", "degrees", "degrees", 1};
constexpr ValueRange kHeadlandRange{-500, 500, "field boundary headland width", "ft", "m", kMetresPerFoot};

// Bounds included; NaN is outside.
bool in_range(double value, const ValueRange& range) { return value >= range.minimum && value <= range.maximum; }

int32_t refuse_range(std::string* error, const ValueRange& range) {
  value_range_error_text(error, 0, range.minimum, range.label, range.maximum, range.metric_factor, range.unit,
                         range.metric_unit);
  return 0;
}

// A checked text into one text member of the live field. A refused text
// still rebuilds the views and tells the GUI.
template <typename Get, typename Set>
int32_t set_checked_text(const std::string& uuid, const char* text, std::size_t max_length, const char* label,
                         std::string* error, Get get, Set set) {
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  std::string value = get(*field);
  if (!assign_checked_string(&value, text, max_length)) {
    edit.announce(true);
    return refuse_value(error, label);
  }
  if (value != get(*field)) {
    set(field, value);
    edit.changed(true);
  }
  edit.announce(true);
  return edit.save();
}

// A number in stored units into one member of the live field, within range.
template <typename Value, typename Get, typename Set>
int32_t set_number(const std::string& uuid, Value value, const ValueRange& range, std::string* error, Get get,
                   Set set) {
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  if (!in_range(value, range)) return refuse_range(error, range);
  if (get(*field) != value) {
    set(field, value);
    edit.changed(true);
  }
  edit.announce(true);
  return edit.save();
}

}  // namespace

int32_t set_field_name(const std::string& uuid, const char* name, std::string* error) {
  if (name == nullptr) return refuse(error, "A new field name must be specified.");
  if (!is_checked_config_text(name, kCffNameMaxLength)) return refuse_value(error, "field name");
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr || field->name() == name) return 1;
  CffStore& s = edit.store();
  const std::string client = client_name(s, edit.index().client);
  const std::string farm = farm_name(s, edit.index().client, edit.index().farm);
  if (!field_name_is_unique(s, &client, &farm, name, true, kNameCaseInsensitive, edit.index())) {
    return refuse(error,
                  "The new field name must be unique within this client and farm (including previously deleted "
                  "fields).");
  }
  field->set_name(name);
  update_unique_name(field);
  edit.changed(true);
  sort(s, nullptr);
  edit.announce(true);
  return edit.save();
}

int32_t set_field_number(const std::string& uuid, const char* number, std::string* error) {
  return set_checked_text(
      uuid, number, kFieldNumberMaxLength, "field number", error,
      [](const pb::FieldConfig& field) { return field.number(); },
      [](pb::FieldConfig* field, const std::string& value) { field->set_number(value); });
}

int32_t set_field_tillage(const std::string& uuid, const char* tillage, std::string* error) {
  return set_checked_text(
      uuid, tillage, kFieldTillageMaxLength, "field tillage", error,
      [](const pb::FieldConfig& field) { return field.tillage(); },
      [](pb::FieldConfig* field, const std::string& value) { field->set_tillage(value); });
}

int32_t set_field_size(const std::string& uuid, const char* size, std::string* error) {
  bool ok = false;
  double acres = veltrin::config::parse_double(size != nullptr ? size : "", &ok);
  if (!ok) acres = 0;
  if (display_units_metric()) acres /= kHectaresPerAcre;
  return set_number(
      uuid, acres, kSizeRange, error, [](const pb::FieldConfig& field) { return field.size(); },
      [](pb::FieldConfig* field, double value) { field->set_size(value); });
}

int32_t set_field_entrance_longitude(const std::string& uuid, double longitude, std::string* error) {
  return set_number(
      uuid, longitude, kLongitudeRange, error, [](const pb::FieldConfig& field) { return field.entrance_longitude(); },
      [](pb::FieldConfig* field, double value) { field->set_entrance_longitude(value); });
}

int32_t set_field_entrance_latitude(const std::string& uuid, double latitude, std::string* error) {
  return set_number(
      uuid, latitude, kLatitudeRange, error, [](const pb::FieldConfig& field) { return field.entrance_latitude(); },
      [](pb::FieldConfig* field, double value) { field->set_entrance_latitude(value); });
}

int32_t set_field_headlands_exterior_width(const std::string& uuid, float width, std::string* error) {
  return set_number(
      uuid, width, kHeadlandRange, error,
      [](const pb::FieldConfig& field) { return field.simulated_headlands_exterior_width(); },
      [](pb::FieldConfig* field, float value) { field->set_simulated_headlands_exterior_width(value); });
}

int32_t set_field_headlands_interior_width(const std::string& uuid, float width, std::string* error) {
  return set_number(
      uuid, width, kHeadlandRange, error,
      [](const pb::FieldConfig& field) { return field.simulated_headlands_interior_width(); },
      [](pb::FieldConfig* field, float value) { field->set_simulated_headlands_interior_width(value); });
}

int32_t set_field_check_strip_status(const std::string& uuid, int32_t strip, int32_t status) {
  if (strip < 0 || strip > kLastCheckStrip) return 0;
  const GpsMonitorPosition position = gps_monitor_last_position();
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return 0;
  const bool stored = pb::FieldConfig::CheckStripStatus_IsValid(status);
  if (status == pb::FieldConfig::CHECK_STRIP_CANCELLED || status == pb::FieldConfig::CHECK_STRIP_COMPLETE) {
    const int32_t event =
        status == pb::FieldConfig::CHECK_STRIP_CANCELLED ? kCheckStripCancelledEvent : kCheckStripCompleteEvent;
    const std::string text = field_event_text(*field, position.first, position.second);
    edit.store().outbox.push_back([event, text](CffLinks& links) { links.post_system_event(event, text); });
  }
  if (stored) {
    while (field->check_strip_status_size() <= strip) {
      field->add_check_strip_status(pb::FieldConfig::CHECK_STRIP_INCOMPLETE);
    }
    field->set_check_strip_status(strip, static_cast<pb::FieldConfig::CheckStripStatus>(status));
    edit.changed(false);
  }
  edit.announce(true);
  return stored ? edit.save() : 0;
}

int32_t set_field_seeding_vr_mode(const std::string* uuid, int32_t mode, bool save) {
  if (!pb::FieldConfig::Planter::VRMode_IsValid(mode)) return 0;
  FieldEdit edit(uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return 0;
  pb::FieldConfig::Planter* planter = field->mutable_planter();
  if (!planter->has_seeding_vr_mode() || planter->seeding_vr_mode() != mode) {
    planter->set_seeding_vr_mode(static_cast<pb::FieldConfig::Planter::VRMode>(mode));
    edit.changed(true);
    edit.announce(false);
  }
  return save ? edit.save() : 1;
}

int32_t set_selected_field_manual_population(double population) {
  FieldEdit edit(nullptr);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return 0;
  pb::FieldConfig::Planter* planter = field->mutable_planter();
  if (planter->seeding_vr_manual_population() != population) {
    planter->set_seeding_vr_manual_population(population);
    edit.changed(true);
    edit.announce(false, false);
  }
  return edit.save();
}

}  // namespace FieldConfig
