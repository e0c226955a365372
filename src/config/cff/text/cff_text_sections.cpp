// Client/farm/field text sections: tab-separated tables whose header line
// names the columns. Rows are taken only when they have as many cells as
// the header; limits count the whole store, deleted entries included.
#include "config/cff/text/cff_text_sections.h"

#include <limits>
#include <span>
#include <vector>

#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/store/cff_order.h"
#include "config/cff/text/cff_text_keys.h"
#include "config/cff/text/cff_text_values.h"

namespace FieldConfig {
namespace {

std::vector<std::string> cells(const std::string& line) {
  return split_keep_empty(line, '\t', std::numeric_limits<std::size_t>::max());
}

template <typename Key>
void read_header(std::span<const Key> keys, const std::vector<std::string>& parts, SectionColumns* columns) {
  columns->column.assign(keys.size(), -1);
  columns->matched = 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (columns->column[k] >= 0 || parts[p] != keys[k].key) continue;
      columns->column[k] = static_cast<int>(p);
      ++columns->matched;
      break;
    }
  }
  columns->part_count = static_cast<int>(parts.size());
  columns->header_done = true;
}

// The header again: each column the header matched holds its own key name.
// No row written by the writers looks like that (their yes/no and number
// cells never hold a key name).
template <typename Key>
bool repeats_header(std::span<const Key> keys, const std::vector<std::string>& parts, const SectionColumns& columns) {
  if (columns.matched == 0 || static_cast<int>(parts.size()) != columns.part_count) return false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const int column = columns.column[k];
    if (column >= 0 && parts[static_cast<std::size_t>(column)] != keys[k].key) return false;
  }
  return true;
}

// Reads the line as the section's header when it is one: the first line of
// the section or the header repeated. True when it was a header.
template <typename Key>
bool take_header(std::span<const Key> keys, const std::vector<std::string>& parts, SectionColumns* columns) {
  if (columns->header_done && !repeats_header(keys, parts, *columns)) return false;
  read_header(keys, parts, columns);
  return true;
}

// Parses a row into target; false when it does not fit the header.
template <typename Key, typename Target>
bool read_row(std::span<const Key> keys, const std::vector<std::string>& parts, const SectionColumns& columns,
              Target* target) {
  if (columns.matched == 0 || columns.column.size() != keys.size()) return false;
  if (static_cast<int>(parts.size()) != columns.part_count) return false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const int column = columns.column[k];
    if (column >= 0 && column < columns.part_count && keys[k].parse) {
      keys[k].parse(target, parts[static_cast<std::size_t>(column)]);
    }
  }
  return true;
}

// A line must not begin like a section line or a comment, whatever the
// name in its first cell: such a name gets a leading blank, which the
// reader trims away again.
void write_line(std::FILE* file, const std::string& line) {
  if (!line.empty() && (line[0] == '[' || line[0] == '#')) std::fputc(' ', file);
  std::fputs(line.c_str(), file);
  std::fputc('\n', file);
}

template <typename Key>
void write_header(std::FILE* file, std::span<const Key> keys) {
  std::string line;
  for (const Key& key : keys) {
    if (key.in_file && key.print) {
      line += key.key;
      line += '\t';
    }
  }
  write_line(file, line);
}

template <typename Key, typename Source>
void write_row(std::FILE* file, std::span<const Key> keys, const Source& source) {
  std::string line;
  for (const Key& key : keys) {
    if (key.in_file && key.print) {
      line += key.print(source);
      line += '\t';
    }
  }
  write_line(file, line);
}

}  // namespace

bool room_for_field(const CffStore& s, const pb::ClientFarmFieldSingleConfig& single) {
  if (field_count(s, true) >= kMaxCffFields) return false;
  int32_t client = -1;
  int32_t farm = -1;
  if (find_farm(s, single.client().name(), single.farm().name(), &client, &farm, true, kNameExact, -1)) return true;
  if (farm_count(s) >= kMaxCffFarms) return false;
  return client >= 0 || client_count(s) < kMaxCffClients;
}

void write_client_section(std::FILE* file, const pb::ClientFarmFieldConfig& config) {
  std::fputs("[Client Configurations]\n", file);
  write_header(file, client_config_keys());
  for (const pb::ClientConfig& client : config.client()) write_row(file, client_config_keys(), client);
}

void write_farm_section(std::FILE* file, const pb::ClientFarmFieldConfig& config) {
  std::fputs("[Farm Configurations]\n", file);
  write_header(file, farm_config_keys());
  for (const pb::ClientConfig& client : config.client()) {
    for (const pb::FarmConfig& farm : client.farm()) {
      write_row(file, farm_config_keys(), FieldRowSource{client.name(), farm, pb::FieldConfig::default_instance()});
    }
  }
}

void write_field_sections(std::FILE* file, const pb::ClientFarmFieldConfig& config) {
  bool started = false;
  for (const pb::ClientConfig& client : config.client()) {
    for (const pb::FarmConfig& farm : client.farm()) {
      for (const pb::FieldConfig& field : farm.field()) {
        if (!started) {
          std::fputs("[Field Configurations]\n", file);
          write_header(file, field_config_keys());
          started = true;
        }
        write_row(file, field_config_keys(), FieldRowSource{client.name(), farm, field});
      }
    }
  }
  started = false;
  for (const pb::ClientConfig& client : config.client()) {
    for (const pb::FarmConfig& farm : client.farm()) {
      for (const pb::FieldConfig& field : farm.field()) {
        for (const pb::FieldConfig_Crop& crop : field.crop()) {
          for (const pb::FieldConfig_Crop_SeedHybrid& hybrid : crop.seed_hybrid()) {
            if (!started) {
              std::fputs("[Field Seed Hybrid Configuration]\n", file);
              write_header(file, field_seed_hybrid_config_keys());
              started = true;
            }
            write_row(file, field_seed_hybrid_config_keys(), HybridRowSource{&field, &crop, &hybrid});
          }
        }
      }
    }
  }
}

void write_field_header(std::FILE* file, const pb::ClientFarmFieldSingleConfig& single) {
  const FieldRowSource row{single.client().name(), single.farm(), single.field()};
  for (const SingleKey& key : field_config_keys()) {
    if (!key.in_data_log || !key.print) continue;
    std::fprintf(file, "%s=", key.key);
    std::fputs(key.print(row).c_str(), file);
    std::fputc('\n', file);
  }
}

void read_client_line(CffStore& s, const std::string& line, SectionColumns* columns) {
  const std::vector<std::string> parts = cells(line);
  if (take_header(client_config_keys(), parts, columns)) return;
  if (client_count(s) >= kMaxCffClients) return;
  pb::ClientConfig row;
  if (!read_row(client_config_keys(), parts, *columns, &row) || row.name().empty()) return;
  int32_t existing = -1;
  if (find_client(s, row.name(), &existing, true, kNameExact, -1)) {
    // A row without a readable flag leaves the stored one alone.
    if (row.has_deleted()) set_client_deleted(s, row.name(), row.deleted());
    return;
  }
  add_client(s, row.name(), row.deleted(), false, kNameExact);
}

void read_farm_line(CffStore& s, const std::string& line, SectionColumns* columns) {
  const std::vector<std::string> parts = cells(line);
  if (take_header(farm_config_keys(), parts, columns)) return;
  if (farm_count(s) >= kMaxCffFarms) return;
  pb::ClientFarmFieldSingleConfig row;
  if (!read_row(farm_config_keys(), parts, *columns, &row)) return;
  const std::string& client = row.client().name();
  const std::string& farm = row.farm().name();
  if (client.empty() || farm.empty()) return;
  int32_t c = -1;
  int32_t f = -1;
  if (find_farm(s, client, farm, &c, &f, true, kNameExact, -1)) {
    if (row.farm().has_deleted()) set_farm_deleted(s, client, farm, row.farm().deleted());
    return;
  }
  if (c < 0 && client_count(s) >= kMaxCffClients) return;
  add_farm(s, client, farm, row.farm().deleted(), false, kNameExact);
}

bool read_field_line(CffStore& s, const std::string& line, bool* store_cleared, SectionColumns* columns) {
  const std::vector<std::string> parts = cells(line);
  if (take_header(field_config_keys(), parts, columns)) {
    if (columns->matched > 0 && store_cleared && !*store_cleared) {
      *store_cleared = true;
      clear(s);
    }
    return false;
  }
  if (field_count(s, true) >= kMaxCffFields) {
    ++columns->rows_without_room;
    return false;
  }
  pb::ClientFarmFieldSingleConfig row;
  if (!read_row(field_config_keys(), parts, *columns, &row)) return false;
  pb::FieldConfig* field = row.mutable_field();
  if (field->name().empty() && field->number().empty()) return false;
  if (field->name().empty()) field->set_name(field->number());
  update_unique_name(field);
  if (!room_for_field(s, row)) {
    ++columns->rows_without_room;
    return false;
  }
  return merge_field(s, &row, 0, false, false, false, nullptr, nullptr, kNameExact, false, nullptr);
}

bool read_seed_hybrid_line(CffStore& s, const std::string& line, SectionColumns* columns) {
  const std::vector<std::string> parts = cells(line);
  if (take_header(field_seed_hybrid_config_keys(), parts, columns)) return false;
  HybridRowTarget row;
  row.crop.add_seed_hybrid();
  if (!read_row(field_seed_hybrid_config_keys(), parts, *columns, &row)) return false;
  if (row.uuid.empty() || !row.crop.has_ryzel() || !row.crop.ryzel().has_id()) return false;
  if (row.crop.seed_hybrid_size() != 1 || !row.crop.seed_hybrid(0).ryzel().has_id()) return false;
  FieldIndex index;
  if (!find_field_by_uuid(s, row.uuid, &index, nullptr, true)) return false;
  pb::FieldConfig* field = field_at(s, index.client, index.farm, index.field);
  for (pb::FieldConfig_Crop& crop : *field->mutable_crop()) {
    if (crop.ryzel().id() != row.crop.ryzel().id() || crop.ryzel().name() != row.crop.ryzel().name()) continue;
    const auto& hybrid = row.crop.seed_hybrid(0).ryzel();
    for (const pb::FieldConfig_Crop_SeedHybrid& stored : crop.seed_hybrid()) {
      if (stored.ryzel().id() == hybrid.id() && stored.ryzel().name() == hybrid.name()) return true;
    }
    *crop.add_seed_hybrid() = row.crop.seed_hybrid(0);
    return true;
  }
  *field->add_crop() = row.crop;
  return true;
}

void read_field_header_key(pb::ClientFarmFieldSingleConfig* single, const std::string& key,
                           const std::string& value, bool* field_cleared) {
  for (const SingleKey& entry : field_config_keys()) {
    if (key != entry.key) continue;
    if (field_cleared && !*field_cleared) {
      *field_cleared = true;
      single->clear_field();
    }
    if (entry.parse) entry.parse(single, value);
    return;
  }
}

}  // namespace FieldConfig
