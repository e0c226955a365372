// The display settings as text: the key table of "[Display
// Configuration]", the reader of one key=value line of a load and the
// writers of the section and of the data-log lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "config/text/key_tables/key_tables.h"

struct DisplayConfig;

// One key of the section, in the shape of the other key tables' rows.
struct DisplayConfigKey {
  const char* key;
  bool in_file;      // written into the configuration text
  bool in_data_log;  // written into the data-log block
  // Describes this display unit, never taken from an imported configuration:
  // copies the value across; null for the other keys.
  void (*keep)(DisplayConfig& to, const DisplayConfig& from);
  // Applies a value text to the record; true when the value was taken.
  bool (*parse)(DisplayConfig& config, std::string_view value);
  // Writes the value; null for the keys that are only read.
  void (*print)(std::FILE* file, const DisplayConfig& config);
};

inline bool is_device_local(const DisplayConfigKey& row) { return row.keep != nullptr; }

// The 54 keys in file order.
std::span<const DisplayConfigKey> display_config_keys();

// The row with exactly this key, or null.
const DisplayConfigKey* find_display_config_key(std::string_view key);

// One line of a load, applied to display_config under its mutex. Unknown
// keys change nothing. The first known key of a load (*seen false) first
// returns every setting to its default and sets *seen. With keep_local the
// device-local keys are skipped and keep their values through that reset. A "display_units" name also switches the
// unit system of the value limits.
void read_display_config_key(std::string_view key, std::string_view value, bool* seen, bool keep_local);

// One line applied to the given record with the key's parse alone (no
// lock, defaults or device-local rule). True when a key took the value.
bool apply_display_config_key(DisplayConfig* target, std::string_view key, std::string_view value);

// "[Display Configuration]" and the lines of the keys written into the
// configuration text, from display_config under its mutex.
void write_display_config_section(std::FILE* file);
// The lines of the keys written into the data-log block, without a section
// line, from display_config under its mutex.
void write_display_config_data_log(std::FILE* file);
// The key=value lines of the record for one block.
void write_display_config_lines(std::FILE* file, const DisplayConfig& config, veltrin::config::TextBlock block);

// A decimal integer (veltrin::config::parse_int) stored only when the text
// is not empty, parses and lies within [min, max].
bool parse_int8_in_range(int8_t* target, std::string_view text, int min, int max);
bool parse_int_in_range(int32_t* target, std::string_view text, int min, int max);
