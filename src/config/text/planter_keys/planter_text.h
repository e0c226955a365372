// The planter family of the configuration text: the key=value lines of
// "[Planter Configuration]", "[Sidedress Configuration]" and the sections
// read with them, and the "[Configuration]" block at the head of data
// files. Readers never fail: an unknown key or an unreadable value changes
// nothing. Writers append to a text that the caller writes out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/text/key_tables/key_tables.h"

namespace veltrin::config {

// One key line of a planter-family section. mode 1: "[Sidedress
// Configuration]" (only its sidedress keys are planter keys there). A
// planter key sets *planter_seen; other sections' keys are offered to their
// tables in order (advanced sets *advanced_argument). A PCS key spelled with
// the older "c_et_" prefix is read as its "c_jc_" key.
void read_planter_config_line(PlanterConfig* config, std::string_view key, std::string_view value, int mode,
                              bool* planter_seen, bool* advanced_argument);

// The section line of the mode, then "key=value" for every planter key
// written into the configuration text.
void write_planter_config_section(std::string* out, const PlanterConfig& config, int mode);

// The section line of one of the other planter-family tables, then
// "key=value" for every row of the table written into block.
void write_key_table_section(std::string* out, KeyTable table, const PlanterConfig& config, TextBlock block);

// One key line of a data file's "[Configuration]" block: a planter-family
// key (in the mode of variable_rate.config_mode), else, with the crop list made
// one active crop, a crop key (an older catalogue's crop id translated),
// else a tank-slot seed-hybrid key.
void read_data_header_line(PlanterConfig* config, std::string_view key, std::string_view value);

struct DisplayUnitIdentity {
  const char* software_version;
  uint32_t hardware_version;
  uint32_t serial_number;
};

// The "[Configuration]" block: the display unit's identity, the field's
// header lines (given whole), the active crop's keys (a default crop when
// the index is past the list), its tank-slot hybrids, every planter key of
// the data log, then the five short sections.
void write_config_header(std::string* out, const PlanterConfig& config, std::string_view field_lines,
                         const DisplayUnitIdentity& identity);

}  // namespace veltrin::config
