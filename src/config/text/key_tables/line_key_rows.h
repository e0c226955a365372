// Row shapes of the key=value tables, for the files that list them.
#pragma once

#include "config/text/key_tables/key_tables.h"

namespace veltrin::config::line_rows {

// {key, sidedress_readable, in_file, in_data_log, has_parse, has_print}
constexpr LineKey usual(const char* key) { return {key, false, true, true, true, true}; }
// Also taken from "[Sidedress Configuration]".
constexpr LineKey sidedress(const char* key) { return {key, true, true, true, true, true}; }
constexpr LineKey file_only(const char* key) { return {key, false, true, false, true, true}; }
constexpr LineKey data_log_only(const char* key) { return {key, false, false, true, true, true}; }
// Taken from older texts, never written.
constexpr LineKey read_only(const char* key) { return {key, false, false, false, true, false}; }
// Written, and consumed without effect when read.
constexpr LineKey write_only(const char* key) { return {key, false, true, true, false, true}; }

}  // namespace veltrin::config::line_rows
