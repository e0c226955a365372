// The client, farm, field and field seed hybrid key tables and the value
// forms of their keys.
#include "config/cff/text/cff_text_keys.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "config/cff/prescriptions/cff_attributes.h"
#include "config/cff/text/cff_text_values.h"
#include "config/cff/store/uuid_text.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/number_parse.h"

namespace FieldConfig {
namespace {

using Single = veltrin::protobuf::ClientFarmFieldSingleConfig;
using Field = veltrin::protobuf::FieldConfig;

constexpr int kMotorGroups = 10;
constexpr int kKdoseItems = 2;
constexpr int kCheckStripItems = 2;

// A text cell, as long as its row.
std::string text(const std::string& value) { return clean_text(value, std::string::npos); }

// Yes/no: anything else leaves the flag alone.
template <typename Set>
void parse_flag(const std::string& value, Set set) {
  const std::string word = text(value);
  if (word == "Yes") set(true);
  if (word == "No") set(false);
}

std::string flag(bool value) { return value ? "Yes" : "No"; }

template <typename Set>
void parse_real(const std::string& value, double low, double high, Set set) {
  bool ok = false;
  const double number = veltrin::config::parse_double(value, &ok);
  if (ok && number >= low && number <= high) set(number);
}

template <typename Set>
void parse_int32(const std::string& value, Set set) {
  bool ok = false;
  const int64_t number = veltrin::config::parse_int(value, &ok);
  if (ok && number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
    set(static_cast<int32_t>(number));
  }
}

// The text of printf's "%f": six decimals.
std::string print_lf(double value) {
  char text[400];  // the longest double with six decimals fits
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

std::string print_f(float value) { return print_lf(static_cast<double>(value)); }

template <typename Integer>
std::string print_integer(Integer value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}


// Outside data may name a data folder only through a uuid-shaped text.
std::string uuid_value(const std::string& value) {
  const std::string uuid = text(value);
  return is_uuid_text(uuid) ? uuid : std::string();
}

std::string print_motor_grid(const FieldRowSource& s) {
  std::string out;
  for (unsigned motor = 0; motor < kMotorGroups; ++motor) {
    if (motor > 0) out += '~';
    out += escape_item(prescription_attribute_for_tank(s.field, motor, 0));
    out += '`';
    out += escape_item(prescription_attribute_for_tank(s.field, motor, 1));
  }
  return out;
}

void parse_motor_grid(Single* s, const std::string& value) {
  const auto groups = split_keep_empty(value, '~', kMotorGroups);
  for (std::size_t motor = 0; motor < groups.size(); ++motor) {
    const auto items = split_keep_empty(groups[motor], '`', 2);
    for (std::size_t tank = 0; tank < items.size(); ++tank) {
      const std::string item = unescape_text(items[tank]);
      set_prescription_attribute(s->mutable_field(), static_cast<unsigned>(motor), static_cast<unsigned>(tank), &item,
                                 nullptr);
    }
  }
}

std::string print_kdose(const FieldRowSource& s) {
  const Field& f = s.field;
  if (f.kdose_prescription_attribute_size() == 0) return std::string();
  std::string out = escape_item(f.kdose_prescription_attribute(0));
  if (f.kdose_prescription_attribute_size() > 1) {
    out += '~';
    out += escape_item(f.kdose_prescription_attribute(1));
  }
  return out;
}

void parse_kdose(Single* s, const std::string& value) {
  Field* f = s->mutable_field();
  f->clear_kdose_prescription_attribute();
  if (value.empty()) return;
  for (const std::string& item : split_keep_empty(value, '~', kKdoseItems)) {
    f->add_kdose_prescription_attribute(unescape_text(item));
  }
}

std::string print_check_strips(const FieldRowSource& s) {
  std::string out;
  for (int i = 0; i < s.field.check_strip_status_size(); ++i) {
    if (i > 0) out += ',';
    out += veltrin::config::check_strip_status_name(s.field.check_strip_status(i)).message_id;
  }
  return out;
}

void parse_check_strips(Single* s, const std::string& value) {
  Field* f = s->mutable_field();
  const auto parts = split_keep_empty(value, ',', kCheckStripItems);
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    int status = 0;
    if (!veltrin::config::check_strip_status_from_name(parts[static_cast<std::size_t>(i)], &status)) continue;
    while (f->check_strip_status_size() <= i) f->add_check_strip_status(Field::CHECK_STRIP_INCOMPLETE);
    f->set_check_strip_status(i, static_cast<Field::CheckStripStatus>(status));
  }
}

std::string print_strip_active(const FieldRowSource& s) {
  for (const int status : s.field.check_strip_status()) {
    if (status == Field::CHECK_STRIP_IN_PROGRESS) return "Yes";
  }
  return "No";
}

void parse_vr_mode(Single* s, const std::string& value) {
  int mode = 0;
  if (veltrin::config::field_vr_mode_from_name(value, &mode)) {
    s->mutable_field()->mutable_planter()->set_seeding_vr_mode(
        static_cast<veltrin::protobuf::FieldConfig_Planter::VRMode>(mode));
  }
}

veltrin::protobuf::FieldConfig_Crop_SeedHybrid* row_hybrid(HybridRowTarget* t) {
  if (t->crop.seed_hybrid_size() == 0) t->crop.add_seed_hybrid();
  return t->crop.mutable_seed_hybrid(0);
}

// Text keys of the field message: parse and print through one accessor pair.
#define ORV_FIELD_TEXT(key, member, log)                                                        \
  SingleKey {                                                                                   \
    key, true, log, [](Single* s, const std::string& v) { s->mutable_field()->set_##member(text(v)); }, \
        [](const FieldRowSource& s) { return cell_text(s.field.member()); }                          \
  }

const ClientKey kClientKeys[] = {
    {"client_name", true, true, [](veltrin::protobuf::ClientConfig* c, const std::string& v) { c->set_name(text(v)); },
     [](const veltrin::protobuf::ClientConfig& c) { return cell_text(c.name()); }},
    {"client_deleted", true, true,
     [](veltrin::protobuf::ClientConfig* c, const std::string& v) {
       parse_flag(v, [c](bool b) { c->set_deleted(b); });
     },
     [](const veltrin::protobuf::ClientConfig& c) { return flag(c.deleted()); }},
};

const SingleKey kFarmKeys[] = {
    {"farm_name", true, true, [](Single* s, const std::string& v) { s->mutable_farm()->set_name(text(v)); },
     [](const FieldRowSource& s) { return cell_text(s.farm.name()); }},
    {"farm_client_name", true, true, [](Single* s, const std::string& v) { s->mutable_client()->set_name(text(v)); },
     [](const FieldRowSource& s) { return cell_text(s.client_name); }},
    {"farm_deleted", true, true,
     [](Single* s, const std::string& v) { parse_flag(v, [s](bool b) { s->mutable_farm()->set_deleted(b); }); },
     [](const FieldRowSource& s) { return flag(s.farm.deleted()); }},
};

const SingleKey kFieldKeys[] = {
    {"field_selected", true, false,
     [](Single* s, const std::string& v) { parse_flag(v, [s](bool b) { s->mutable_field()->set_selected(b); }); },
     [](const FieldRowSource& s) { return flag(s.field.selected()); }},
    ORV_FIELD_TEXT("field_name", name, true),
    ORV_FIELD_TEXT("field_number", number, true),
    {"field_client_name", true, true, [](Single* s, const std::string& v) { s->mutable_client()->set_name(text(v)); },
     [](const FieldRowSource& s) { return cell_text(s.client_name); }},
    {"field_farm_name", true, true, [](Single* s, const std::string& v) { s->mutable_farm()->set_name(text(v)); },
     [](const FieldRowSource& s) { return cell_text(s.farm.name()); }},
    ORV_FIELD_TEXT("field_tillage", tillage, true),
    {"field_size", true, true,
     [](Single* s, const std::string& v) { parse_real(v, 0, 100000, [s](double d) { s->mutable_field()->set_size(d); }); },
     [](const FieldRowSource& s) { return print_lf(s.field.size()); }},
    {"field_entrance_longitude", true, true,
     [](Single* s, const std::string& v) {
       parse_real(v, -180, 180, [s](double d) { s->mutable_field()->set_entrance_longitude(d); });
     },
     [](const FieldRowSource& s) { return print_lf(s.field.entrance_longitude()); }},
    {"field_entrance_latitude", true, true,
     [](Single* s, const std::string& v) {
       parse_real(v, -90, 90, [s](double d) { s->mutable_field()->set_entrance_latitude(d); });
     },
     [](const FieldRowSource& s) { return print_lf(s.field.entrance_latitude()); }},
    ORV_FIELD_TEXT("field_prescription_name", prescription_name, true),
    {"field_prescription_attribute", false, false,
     [](Single* s, const std::string& v) { set_single_attribute(s->mutable_field(), v); }, nullptr},
    {"field_motor_prescription_attributes", true, true, parse_motor_grid, print_motor_grid},
    ORV_FIELD_TEXT("field_boundary_name", boundary_name, true),
    ORV_FIELD_TEXT("field_boundary_attribute", boundary_attribute, true),
    ORV_FIELD_TEXT("field_sidedress_prescription_name", sidedress_prescription_name, true),
    ORV_FIELD_TEXT("field_sidedress_prescription_attribute", sidedress_prescription_attribute, true),
    ORV_FIELD_TEXT("field_sidedress_boundary_name", sidedress_boundary_name, true),
    ORV_FIELD_TEXT("field_sidedress_boundary_attribute", sidedress_boundary_attribute, true),
    ORV_FIELD_TEXT("field_kdose_prescription_name", kdose_prescription_name, true),
    {"field_kdose_prescription_attribute", true, true, parse_kdose, print_kdose},
    {"field_simulated_headlands_exterior_width", true, true,
     [](Single* s, const std::string& v) {
       parse_real(v, -500, 500,
                  [s](double d) { s->mutable_field()->set_simulated_headlands_exterior_width(static_cast<float>(d)); });
     },
     [](const FieldRowSource& s) { return print_f(s.field.simulated_headlands_exterior_width()); }},
    {"field_simulated_headlands_interior_width", true, true,
     [](Single* s, const std::string& v) {
       parse_real(v, -500, 500,
                  [s](double d) { s->mutable_field()->set_simulated_headlands_interior_width(static_cast<float>(d)); });
     },
     [](const FieldRowSource& s) { return print_f(s.field.simulated_headlands_interior_width()); }},
    {"field_du_uuid", true, true,
     [](Single* s, const std::string& v) {
       const std::string uuid = uuid_value(v);
       if (!uuid.empty()) s->mutable_field()->set_uuid(uuid);
     },
     [](const FieldRowSource& s) { return cell_text(s.field.uuid()); }},
    {"field_last_modified", true, true,
     [](Single* s, const std::string& v) {
       bool ok = false;
       const int64_t time = veltrin::config::parse_int(v, &ok);
       if (ok) s->mutable_field()->set_last_modified_time(time);
     },
     [](const FieldRowSource& s) { return print_integer(s.field.last_modified_time()); }},
    ORV_FIELD_TEXT("field_prescription_rec_id", fendrix_rx_id, true),
    {"field_check_strip_status", true, false, parse_check_strips, print_check_strips},
    {"field_benchmark_strip_active", false, true, nullptr, print_strip_active},
    {"field_deleted", true, true,
     [](Single* s, const std::string& v) { parse_flag(v, [s](bool b) { s->mutable_field()->set_deleted(b); }); },
     [](const FieldRowSource& s) { return flag(s.field.deleted()); }},
    {"field_seeding_vr_mode", true, true, parse_vr_mode,
     [](const FieldRowSource& s) { return std::string(veltrin::config::field_vr_mode_name(s.field.planter().seeding_vr_mode()).message_id); }},
    {"field_seeding_vr_manual_population", true, true,
     [](Single* s, const std::string& v) {
       bool ok = false;
       const double d = veltrin::config::parse_double(v, &ok);
       if (ok) s->mutable_field()->mutable_planter()->set_seeding_vr_manual_population(d);
     },
     [](const FieldRowSource& s) { return print_lf(s.field.planter().seeding_vr_manual_population()); }},
};

#undef ORV_FIELD_TEXT

const HybridKey kHybridKeys[] = {
    {"field_uuid", true, false, [](HybridRowTarget* t, const std::string& v) { t->uuid = uuid_value(v); },
     [](const HybridRowSource& r) { return cell_text(r.field->uuid()); }},
    {"crop_id", true, false,
     [](HybridRowTarget* t, const std::string& v) { parse_int32(v, [t](int32_t i) { t->crop.mutable_ryzel()->set_id(i); }); },
     [](const HybridRowSource& r) { return print_integer(r.crop->ryzel().id()); }},
    {"crop_name", true, false,
     [](HybridRowTarget* t, const std::string& v) { t->crop.mutable_ryzel()->set_name(text(v)); },
     [](const HybridRowSource& r) { return cell_text(r.crop->ryzel().name()); }},
    {"seed_hybrid_id", true, false,
     [](HybridRowTarget* t, const std::string& v) {
       parse_int32(v, [t](int32_t i) { row_hybrid(t)->mutable_ryzel()->set_id(i); });
     },
     [](const HybridRowSource& r) { return print_integer(r.hybrid->ryzel().id()); }},
    {"seed_hybrid_name", true, false,
     [](HybridRowTarget* t, const std::string& v) { row_hybrid(t)->mutable_ryzel()->set_name(text(v)); },
     [](const HybridRowSource& r) { return cell_text(r.hybrid->ryzel().name()); }},
    {"company_id", true, false,
     [](HybridRowTarget* t, const std::string& v) {
       parse_int32(v, [t](int32_t i) { row_hybrid(t)->mutable_ryzel()->mutable_company()->set_id(i); });
     },
     [](const HybridRowSource& r) { return print_integer(r.hybrid->ryzel().company().id()); }},
    {"company_name", true, false,
     [](HybridRowTarget* t, const std::string& v) {
       row_hybrid(t)->mutable_ryzel()->mutable_company()->set_name(text(v));
     },
     [](const HybridRowSource& r) { return cell_text(r.hybrid->ryzel().company().name()); }},
};

}  // namespace

std::span<const ClientKey> client_config_keys() { return kClientKeys; }
std::span<const SingleKey> farm_config_keys() { return kFarmKeys; }
std::span<const SingleKey> field_config_keys() { return kFieldKeys; }
std::span<const HybridKey> field_seed_hybrid_config_keys() { return kHybridKeys; }

}  // namespace FieldConfig
