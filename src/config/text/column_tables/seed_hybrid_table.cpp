// The seed-hybrid keys' readers and printers, and the table built from them.
#include "config/text/column_tables/seed_hybrid_table.h"

#include <optional>
#include <vector>

#include "RyzelConfig.pb.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_tables.h"
#include "config/text/values/key_values.h"
#include "config/text/key_tables/row_ops.h"
#include "config/text/values/string_parse.h"
#include "config/text/values/value_format.h"
#include "i18n/text_spec.h"

namespace veltrin::config {
namespace {

using Hybrid = PlanterConfig_Crop_SeedHybrid;

// Limits the crop-name cell and, in legacy reads, a catalogue crop name, before crop_named
// compares the result with the configured names.
constexpr std::size_t kMaxCropNameSize = 255;
constexpr std::size_t kMaxRowsTextSize = 216;
constexpr int kTankSlots = 4;

// One key's conversion in both directions. A parse works on a hybrid that already holds values:
// the number readers pass the current value as the fallback.
struct HybridKeyOps {
  const char* key;
  void (*parse)(Hybrid& hybrid, std::string_view text);
  std::string (*print)(const Hybrid& hybrid);  // null: never written
};

// Handles both named row choices and explicit row numbers. A text that the names table lacks is
// taken as a custom list, and an empty one as no rows.
void read_rows(Hybrid& hybrid, std::string_view text) {
  std::string rows;
  parse_string(&rows, text, kMaxRowsTextSize);
  int32_t choice = rows.empty() ? Hybrid::ASSIGNED_ROWS_NONE : Hybrid::ASSIGNED_ROWS_CUSTOM;
  // A failed lookup leaves choice unchanged, so the value set above survives as the fallback.
  enum_from_name(seed_hybrid_rows_names, rows, &choice);
  hybrid.set_rows(static_cast<PlanterConfig_Crop_SeedHybrid_AssignedRows>(choice));
  // Row numbers are parsed only for the custom choice; a named choice leaves row_active as it was.
  if (choice == Hybrid::ASSIGNED_ROWS_CUSTOM) read_row_numbers(rows, hybrid.mutable_row_active());
}

// The label is written untranslated because names are matched byte for byte on reading, whatever
// the screen language.
std::string print_rows(const Hybrid& hybrid) {
  if (hybrid.rows() == Hybrid::ASSIGNED_ROWS_CUSTOM) return row_numbers_text(hybrid.row_active());
  return std::string(lookup_enum_name(hybrid.rows()).untranslated());
}

void read_name(Hybrid& h, std::string_view t) { h.mutable_ryzel()->set_name(clean_value_text(t)); }
std::string print_name(const Hybrid& h) { return h.ryzel().name(); }
// Shared by the keys seed_hybrid_seeds_per_pound and seed_hybrid_size, so when a row holds both,
// the one parsed later decides.
void read_seeds_per_pound(Hybrid& h, std::string_view t) { h.set_seeds_per_pound(double_or(t, h.seeds_per_pound())); }

const HybridKeyOps kHybridOps[] = {
    {"seed_hybrid_active", [](Hybrid& h, std::string_view t) { h.set_active(int32_or(t, h.active())); },
     [](const Hybrid& h) { return h.active() < 0 ? std::string() : std::to_string(h.active()); }},
    {"seed_hybrid_tank", [](Hybrid& h, std::string_view t) { h.set_active_tank(uint32_or(t, h.active_tank())); },
     [](const Hybrid& h) { return std::to_string(h.active_tank()); }},
    {"seed_hybrid_name", read_name, print_name},
    {"seed_hybrid_seeds_per_unit",
     [](Hybrid& h, std::string_view t) { h.set_seeds_per_unit(uint32_or(t, h.seeds_per_unit())); },
     [](const Hybrid& h) { return std::to_string(h.seeds_per_unit()); }},
    {"seed_hybrid_seeds_per_pound", read_seeds_per_pound,
     [](const Hybrid& h) { return fixed_text(h.seeds_per_pound()); }},
    {"seed_hybrid_pounds_per_unit",
     [](Hybrid& h, std::string_view t) { h.set_pounds_per_unit(double_or(t, h.pounds_per_unit())); },
     [](const Hybrid& h) { return fixed_text(h.pounds_per_unit()); }},
    {"seed_hybrid_size_setting",
     [](Hybrid& h, std::string_view t) {
       int32_t setting = 0;
       // An unmatched text keeps the hybrid's present setting, so the zero in the local variable
       // is never stored by mistake.
       if (enum_from_name(kSeedSizeSettingNames, t, &setting)) {
         h.set_size_setting(static_cast<PlanterConfig_Crop_SeedHybrid_SeedSizeSetting>(setting));
       }
     },
     [](const Hybrid& h) { return enum_text(kSeedSizeSettingNames, h.size_setting()); }},
    {"seed_hybrid_size", read_seeds_per_pound, nullptr},
    {"seed_hybrid_shape", [](Hybrid& h, std::string_view t) { h.set_shape(clean_value_text(t)); },
     [](const Hybrid& h) { return h.shape(); }},
    {"seed_hybrid_lot_number", [](Hybrid& h, std::string_view t) { h.set_lot_number(clean_value_text(t)); },
     [](const Hybrid& h) { return h.lot_number(); }},
    {"seed_hybrid_rows", read_rows, print_rows},
    {"seed_hybrid_ryzel_id",
     [](Hybrid& h, std::string_view t) { h.mutable_ryzel()->set_id(int32_or(t, h.ryzel().id())); },
     [](const Hybrid& h) { return std::to_string(h.ryzel().id()); }},
    {"seed_hybrid_company_id",
     [](Hybrid& h, std::string_view t) {
       auto* company = h.mutable_ryzel()->mutable_company();
       company->set_id(int32_or(t, company->id()));
     },
     [](const Hybrid& h) { return std::to_string(h.ryzel().company().id()); }},
    {"seed_hybrid_company",
     [](Hybrid& h, std::string_view t) { h.mutable_ryzel()->mutable_company()->set_name(clean_value_text(t)); },
     [](const Hybrid& h) { return h.ryzel().company().name(); }},
    {"seed_hybrid_name_tank", read_name, print_name},
};

// The operations of each row of seed_hybrid_config_keys(), by row position;
// null for the crop-name column, which the reader and writers fill.
const std::vector<const HybridKeyOps*>& hybrid_ops_by_row() {
  // Built once, on first use. Position i here belongs to key i of seed_hybrid_config_keys(), which
  // lets the readers and writers index both with the same number.
  static const std::vector<const HybridKeyOps*> kByRow =
      ops_in_row_order(seed_hybrid_config_keys(), std::span<const HybridKeyOps>(kHybridOps));
  return kByRow;
}

constexpr std::string_view kCropNameKey = "seed_hybrid_crop_name";
constexpr std::string_view kNameTankKey = "seed_hybrid_name_tank";

std::string crop_name_of(const PlanterConfig_Crop& crop) { return crop.ryzel().name(); }

// Returns the first exact match, or null when there is none. No crop is created here, so the crops
// must be in the configuration before the hybrid rows are read.
PlanterConfig_Crop* crop_named(PlanterConfig* config, const std::string& name) {
  for (PlanterConfig_Crop& crop : *config->mutable_crop()) {
    if (crop.ryzel().name() == name) return &crop;
  }
  return nullptr;
}

// All three values must agree for a repeat. The same name with lots "A1" and "A2" gives two
// hybrids, as does one name and lot with different active values.
bool repeats_hybrid(const PlanterConfig_Crop& crop, const Hybrid& hybrid) {
  for (const Hybrid& earlier : crop.seed_hybrid()) {
    if (earlier.ryzel().name() == hybrid.ryzel().name() && earlier.lot_number() == hybrid.lot_number() &&
        earlier.active() == hybrid.active()) {
      return true;
    }
  }
  return false;
}

// The hybrid that tank slot `slot` (from 0) names, or the default hybrid.
const Hybrid& slot_hybrid(const PlanterConfig_Crop& crop, int slot) {
  // The default instance lives as long as the program, so returning a reference to it is valid.
  if (slot >= crop.seed_active_index_size()) return Hybrid::default_instance();
  const int index = crop.seed_active_index(slot);
  // Stored indexes are range-checked: with two hybrids, -1 or 2 yields the default hybrid.
  return index >= 0 && index < crop.seed_hybrid_size() ? crop.seed_hybrid(index) : Hybrid::default_instance();
}

// Makes slot n refer to hybrid n-1, replacing earlier assignments. With one hybrid, active indexes
// [3] and slot 3, the result is three hybrids and indexes [0, 1, 2]. Without this, slot_hybrid
// could later return a different hybrid from the one a tank line filled.
void grow_to_slot(PlanterConfig_Crop* crop, int slot) {
  while (crop->seed_hybrid_size() < slot) crop->add_seed_hybrid();
  for (int i = 0; i < crop->seed_hybrid_size(); ++i) {
    if (i < crop->seed_active_index_size()) {
      crop->set_seed_active_index(i, i);
    } else {
      crop->add_seed_active_index(i);
    }
  }
}

}  // namespace

void write_seed_hybrid_config_table(std::string* out, const PlanterConfig& config) {
  const std::span<const ColumnKey> rows = seed_hybrid_config_keys();
  *out += section_name(KeyTable::kSeedHybrid);
  *out += '\n';
  for (const ColumnKey& row : rows) {
    // The same test filters the header and the rows; if they differed, cells would shift under the
    // wrong keys.
    if (!writes_into(row, TextBlock::kConfigText)) continue;
    *out += row.key;
    *out += '\t';
  }
  *out += '\n';
  for (const PlanterConfig_Crop& crop : config.crop()) {
    for (const Hybrid& hybrid : crop.seed_hybrid()) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!writes_into(rows[i], TextBlock::kConfigText)) continue;
        // Null for the crop name, which comes from the enclosing crop. A column with no printer
        // still gets its tab below, so later cells stay aligned.
        const HybridKeyOps* ops = hybrid_ops_by_row()[i];
        if (rows[i].key == kCropNameKey) {
          *out += crop_name_of(crop);
        } else if (ops != nullptr && ops->print != nullptr) {
          *out += ops->print(hybrid);
        }
        *out += '\t';
      }
      *out += '\n';
    }
  }
}

void write_seed_hybrid_header_keys(std::string* out, const PlanterConfig_Crop& crop, bool name_tank) {
  const std::span<const ColumnKey> rows = seed_hybrid_config_keys();
  for (int slot = 1; slot <= kTankSlots; ++slot) {
    const Hybrid& hybrid = slot_hybrid(crop, slot - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Lets this key through for the first two slots even when it is not marked for the data log,
      // giving for example "seed_hybrid_name_tank_2=".
      const bool tank_name = name_tank && slot <= 2 && rows[i].key == kNameTankKey;
      if (!writes_into(rows[i], TextBlock::kDataLog) && !tank_name) continue;
      const HybridKeyOps* ops = hybrid_ops_by_row()[i];
      const bool crop_name = rows[i].key == kCropNameKey;
      // Unlike the table, which needs an empty cell, this block drops a key without a printer
      // altogether.
      if (!crop_name && (ops == nullptr || ops->print == nullptr)) continue;
      *out += rows[i].key;
      *out += '_' + std::to_string(slot) + '=';
      *out += crop_name ? crop_name_of(crop) : ops->print(hybrid);
      *out += '\n';
    }
  }
}

SeedHybridTableReader::SeedHybridTableReader() : columns_(seed_hybrid_config_keys()) {}

void SeedHybridTableReader::read_seed_hybrid_config_table_line(PlanterConfig* config, std::string_view line,
                                                               bool legacy) {
  if (!header_read_) {
    // Set before the header is parsed, so a header with no known keys still counts as read and the
    // rows after it are ignored.
    header_read_ = true;
    columns_.read_header(line);
    return;
  }
  if (columns_.matched() == 0) return;
  // Each row starts from a fresh hybrid, so columns absent from the header keep their default
  // values.
  Hybrid hybrid;
  std::string crop_name;
  const std::span<const ColumnKey> rows = seed_hybrid_config_keys();
  for (const KeyCell& cell : columns_.cells_of(line)) {
    // The key index is a position in seed_hybrid_config_keys(), not the column's position in the
    // line.
    const HybridKeyOps* ops = hybrid_ops_by_row()[cell.key_index];
    if (rows[cell.key_index].key == kCropNameKey) {
      parse_string(&crop_name, cell.text, kMaxCropNameSize);
    } else if (ops != nullptr) {
      ops->parse(hybrid, cell.text);
    }
  }
  if (crop_name.empty()) crop_name = enum_text(kCropTypeNames, RyzelCrop::TYPE_CORN);
  const std::string& name = hybrid.ryzel().name();
  if (name.empty() || name == TextSpec{0, "None", nullptr}.translated()) return;
  // A known id takes precedence over the crop name in the row. If the hybrid or its crop is not
  // found, the row's own name stays in force.
  if (legacy && hybrid.ryzel().id() > 0) {
    const std::optional<HydbHybrid> known = find_catalogue_hybrid(hybrid.ryzel().id());
    const std::optional<HydbCrop> known_crop = known ? hybrid_database_crop(known->crop_position) : std::nullopt;
    if (known_crop) crop_name = std::string(known_crop->name.substr(0, kMaxCropNameSize));
  }
  PlanterConfig_Crop* crop = crop_named(config, crop_name);
  // The null test must come first, since the other two use the crop.
  if (crop == nullptr || crop->seed_hybrid_size() >= kMaxTextHybridsPerCrop || repeats_hybrid(*crop, hybrid)) return;
  *crop->add_seed_hybrid() = std::move(hybrid);
}

bool read_seed_hybrid_header_key(PlanterConfig_Crop* crop, std::string_view key, std::string_view value) {
  const std::optional<TankKey> tank_key = find_seed_hybrid_tank_key(key);
  // Both refusals come before grow_to_slot, so a key that is not accepted adds no hybrids.
  if (!tank_key) return false;
  const HybridKeyOps* ops = hybrid_ops_by_row()[tank_key->index];
  if (ops == nullptr) return false;
  // The hybrid must exist before it is parsed into: a key ending in "_3" needs three hybrids and
  // fills index 2. A later "_1" line adds none and fills index 0.
  grow_to_slot(crop, tank_key->tank);
  ops->parse(*crop->mutable_seed_hybrid(tank_key->tank - 1), value);
  return true;
}

}  // namespace veltrin::config
