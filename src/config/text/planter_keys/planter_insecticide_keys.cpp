// The insecticide keys of the planter table. Meter type, system and row
// choices are written by their schema value names.
#include <algorithm>
#include <vector>

#include "config/planter/row_flags.h"
#include "config/text/key_tables/config_parts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/planter_keys/planter_key_ops.h"

namespace veltrin::config {
namespace {

using namespace parts;

using Insecticide = PlanterConfig_Insecticide;
using Section = PlanterConfig_Insecticide_InsecticideSection;

// Converts the insecticide settings of a planter configuration to and from text, through a table
// of keys with a reader and a printer. Plain lists are separated by commas; per-section keys hold
// one item per section, separated by bars, and a section item may contain commas of its own. A row
// choice and its row flags are tied together: reading the choice refills the flags, and a list of
// row numbers counts only while the stored choice is custom. The choice therefore has to be read
// before the row numbers.
constexpr int kSetPointCount = 8;
// Set points beyond this limit are pulled back to it, while row adjustments beyond theirs are
// dropped.
constexpr float kMaxSetPoint = 15;
constexpr float kMaxRowAdjustment = 15;
constexpr int kInsecticideRows = 54;
constexpr int kInsecticideSections = 4;

// Expects the exact schema value name. On failure it returns false and leaves *value alone, so
// callers test the result before storing.
bool active_rows_of(std::string_view text, PlanterConfig_ActiveRows* value) {
  return PlanterConfig_ActiveRows_Parse(std::string(text), value);
}

// Pastes the enum type into its generated Parse and Name functions, so the text is the schema name
// and not an entry of a name table. An unknown name leaves the field unchanged.
#define ORV_INSECTICIDE_SCHEMA_ENUM(key, field, Type)                                                 \
  {                                                                                                   \
    key,                                                                                              \
        [](PlanterConfig& c, std::string_view t, int) {                                               \
          Type value{};                                                                               \
          if (Type##_Parse(std::string(t), &value)) insecticide(c).set_##field(value);                \
        },                                                                                            \
        [](const PlanterConfig& c, int) { return std::string(Type##_Name(c.insecticide().field())); } \
  }

// Rebuilds the list at its full eight entries, so a shorter text leaves zeros at the end and not
// the former set points.
void read_set_points(PlanterConfig& config, std::string_view text, int) {
  auto* points = insecticide(config).mutable_set_point();
  points->Clear();
  points->Resize(kSetPointCount, 0.0);
  const std::vector<std::string_view> items = split_text(text, ',');
  for (int i = 0; i < kSetPointCount && i < static_cast<int>(items.size()); ++i) {
    // Limits the value to 0 to 15: 20 becomes 15 and -3 becomes 0. An unreadable item falls back
    // to 0.
    points->Set(i, std::clamp(float_or(items[i], 0), 0.0F, kMaxSetPoint));
  }
}

// Like the set points, the list is rebuilt at full length, here one entry per row for 54 rows.
void read_row_adjustments(PlanterConfig& config, std::string_view text, int) {
  auto* adjustments = insecticide(config).mutable_row_adjustment();
  adjustments->Clear();
  adjustments->Resize(kInsecticideRows, 0.0F);
  const std::vector<std::string_view> items = split_text(text, ',');
  for (int i = 0; i < kInsecticideRows && i < static_cast<int>(items.size()); ++i) {
    const float value = float_or(items[i], 0);
    // An adjustment out of range counts as no adjustment: 16 leaves the row at 0, not at 15, while
    // -15 and 15 themselves are kept.
    if (value >= -kMaxRowAdjustment && value <= kMaxRowAdjustment) adjustments->Set(i, value);
  }
}

// Prints the list at its stored length with no limit of its own; an empty list gives an empty
// text.
template <typename Number>
std::string fixed_list_text(const google::protobuf::RepeatedField<Number>& values, char separator) {
  std::string text;
  for (int i = 0; i < values.size(); ++i) {
    if (i > 0) text += separator;
    text += fixed_text(values.Get(i));
  }
  return text;
}

// The flags are refilled even when the name is unknown. They then follow the choice already
// stored, which brings the two back into step.
void read_rows_active(PlanterConfig& config, std::string_view text, int) {
  Insecticide& target = insecticide(config);
  PlanterConfig_ActiveRows value{};
  if (active_rows_of(text, &value)) target.set_rows_active(value);
  fill_row_flags(target.rows_active(), kInsecticideRows, target.mutable_rows_enabled());
}

void read_rows_enabled(PlanterConfig& config, std::string_view text, int) {
  // For a named choice the flags were derived from it, and a row list could contradict it, so the
  // text is ignored.
  if (config.insecticide().rows_active() != PlanterConfig::ACTIVE_ROWS_CUSTOM) return;
  read_row_numbers(text, insecticide(config).mutable_rows_enabled(), ',', kInsecticideRows);
}

// These rows have no choice field to agree with, so the list is read without a condition, using
// the separator and row limit that read_row_numbers supplies by default.
void read_non_planting_rows(PlanterConfig& config, std::string_view text, int) {
  read_row_numbers(text, insecticide(config).mutable_non_seeding_row_enabled());
}

// Limits the printed row numbers to the planter's size, although the readers take rows up to 54.
int planter_rows(const PlanterConfig& config) { return static_cast<int>(config.planter().num_rows()); }

// Item i of the bar list applied to section i, the list lengthened first.
// An empty text, written for a configuration without sections, holds no
// item.
void read_each_section(PlanterConfig& config, std::string_view text, void (*read)(Section&, std::string_view)) {
  if (text.empty()) return;
  auto* sections = insecticide(config).mutable_section();
  const std::vector<std::string_view> items = split_text(text, '|');
  // Items past the fourth are ignored and sections without an item stay as they are: "a|b" changes
  // sections 0 and 1 and leaves 2 and 3 alone.
  for (int i = 0; i < kInsecticideSections && i < static_cast<int>(items.size()); ++i) {
    while (sections->size() <= i) sections->Add();
    read(*sections->Mutable(i), items[i]);
  }
}

// The printer callback also gets the configuration, because the row list of a section is printed
// up to the planter's row count, which the section does not hold.
std::string each_section_text(const PlanterConfig& config, std::string (*print)(const PlanterConfig&, const Section&),
                              std::string_view separator) {
  std::string text;
  const auto& sections = config.insecticide().section();
  for (int i = 0; i < sections.size(); ++i) {
    if (i > 0) text += separator;
    text += print(config, sections.Get(i));
  }
  return text;
}

void read_section_rows_active(Section& section, std::string_view item) {
  PlanterConfig_ActiveRows value{};
  // An unknown name leaves both the section's choice and its flags alone, whereas read_rows_active
  // refills the flags in that case.
  if (!active_rows_of(item, &value)) return;
  section.set_rows_active(value);
  fill_row_flags(value, kInsecticideRows, section.mutable_rows_enabled());
}

void read_section_rows_enabled(Section& section, std::string_view item) {
  // The section's own choice decides, not the one of the whole insecticide setup, so sections with
  // named and custom rows can stand side by side.
  if (section.rows_active() == PlanterConfig::ACTIVE_ROWS_CUSTOM)
    read_row_numbers(item, section.mutable_rows_enabled(), ',', kInsecticideRows);
}

// "id,name,company id,company name"; a missing field reads as empty.
void read_section_product(Section& section, std::string_view item) {
  const std::vector<std::string_view> fields = split_text(item, ',');
  // Guards the index, so a short item is valid: "5,Abc" gives id 5, name "Abc", company id 0 and
  // an empty company name.
  const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
  auto* product = section.mutable_product();
  // All four fields are overwritten from the item, so a missing field clears the old value instead
  // of keeping it.
  product->set_id(int32_or(field(0), 0));
  product->set_name(cleaned_text(field(1)));
  product->mutable_company()->set_id(int32_or(field(2), 0));
  product->mutable_company()->set_name(cleaned_text(field(3)));
}

// Ends its own text with the bar. The table row therefore joins the sections with an empty
// separator; "|" there would double the bar.
std::string section_product_text(const PlanterConfig&, const Section& section) {
  const auto& product = section.product();
  return std::to_string(product.id()) + ',' + product.name() + ',' + std::to_string(product.company().id()) + ',' +
         product.company().name() + '|';
}

// Single values use the shared ORV_KEY macros, while lists and sections name their own functions.
// The rows_active key stands before its rows_enabled key, for the setup and for the sections,
// which is the order the readers need.
const PlanterKeyOps kInsecticideOps[] = {
    ORV_KEY_DOUBLE("insecticide_start_delay", insecticide, product_start_delay),
    ORV_KEY_DOUBLE("insecticide_stop_delay", insecticide, product_stop_delay),
    ORV_KEY_DOUBLE("insecticide_delivery_offset", insecticide, delivery_offset),
    ORV_KEY_DOUBLE("insecticide_drive_ratio", insecticide, drive_ratio),
    ORV_KEY_DOUBLE("insecticide_cal_volume", insecticide, cal_volume),
    ORV_KEY_DOUBLE("insecticide_cal_mass", insecticide, cal_mass),
    ORV_KEY_DOUBLE("insecticide_application_rate", insecticide, application_rate),
    ORV_KEY_YES_NO("insecticide_enabled", insecticide, enabled),
    {"insecticide_set_points", read_set_points,
     [](const PlanterConfig& c, int) { return fixed_list_text(c.insecticide().set_point(), ','); }},
    ORV_INSECTICIDE_SCHEMA_ENUM("insecticide_meter_type", meter_type, PlanterConfig_Insecticide_MeterType),
    {"insecticide_row_adjustment", read_row_adjustments,
     [](const PlanterConfig& c, int) { return fixed_list_text(c.insecticide().row_adjustment(), ','); }},
    {"insecticide_rows_active", read_rows_active,
     [](const PlanterConfig& c, int) {
       return std::string(PlanterConfig_ActiveRows_Name(c.insecticide().rows_active()));
     }},
    {"insecticide_rows_enabled", read_rows_enabled,
     [](const PlanterConfig& c, int) { return row_numbers_text(c.insecticide().rows_enabled(), planter_rows(c)); }},
    {"insecticide_section_rows_active",
     [](PlanterConfig& c, std::string_view t, int) { read_each_section(c, t, read_section_rows_active); },
     [](const PlanterConfig& c, int) {
       return each_section_text(
           c,
           [](const PlanterConfig&, const Section& s) {
             return std::string(PlanterConfig_ActiveRows_Name(s.rows_active()));
           },
           "|");
     }},
    {"insecticide_section_rows_enabled",
     [](PlanterConfig& c, std::string_view t, int) { read_each_section(c, t, read_section_rows_enabled); },
     [](const PlanterConfig& c, int) {
       // Needs the planter's row count, so this printer uses the configuration argument that its
       // neighbours ignore.
       return each_section_text(
           c,
           [](const PlanterConfig& p, const Section& s) { return row_numbers_text(s.rows_enabled(), planter_rows(p)); },
           "|");
     }},
    {"insecticide_section_product",
     [](PlanterConfig& c, std::string_view t, int) { read_each_section(c, t, read_section_product); },
     [](const PlanterConfig& c, int) { return each_section_text(c, section_product_text, ""); }},
    {"insecticide_section_cal_mass",
     [](PlanterConfig& c, std::string_view t, int) {
       // Falls back to 0, so an unreadable item clears the section's value and does not preserve
       // it.
       read_each_section(c, t, [](Section& s, std::string_view item) { s.set_cal_mass(double_or(item, 0)); });
     },
     [](const PlanterConfig& c, int) {
       return each_section_text(
           c, [](const PlanterConfig&, const Section& s) { return fixed_text(s.cal_mass()); }, "|");
     }},
    {"insecticide_section_rate",
     [](PlanterConfig& c, std::string_view t, int) {
       read_each_section(c, t, [](Section& s, std::string_view item) { s.set_application_rate(double_or(item, 0)); });
     },
     [](const PlanterConfig& c, int) {
       return each_section_text(
           c, [](const PlanterConfig&, const Section& s) { return fixed_text(s.application_rate()); }, "|");
     }},
    ORV_INSECTICIDE_SCHEMA_ENUM("insecticide_system", insecticide_system, PlanterConfig_Insecticide_InsecticideSystem),
    {"insecticide_non_planting_row_enabled", read_non_planting_rows,
     [](const PlanterConfig& c, int) {
       // Prints up to all 54 rows and not just the planter's own, unlike the enabled rows above.
       return row_numbers_text(c.insecticide().non_seeding_row_enabled(), kInsecticideRows);
     }},
    ORV_KEY_ENUM("insecticide_saved_vr_mode", insecticide, saved_vr_mode, kVrModeNames),
    ORV_KEY_ENUM("insecticide_vr_manual_mode", insecticide, vr_manual_mode, kVrManualModeNames),
};

#undef ORV_INSECTICIDE_SCHEMA_ENUM

}  // namespace

// Gives a view of the static table, so nothing is copied and the span does not expire.
std::span<const PlanterKeyOps> insecticide_key_ops() { return kInsecticideOps; }

}  // namespace veltrin::config
