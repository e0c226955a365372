#include "config/modules/srm_periph_table.h"

#include <cinttypes>
#include <cstdlib>
#include <vector>

#include "config/text/column_tables/column_map.h"
#include "util/string_printf.h"

namespace veltrin::config {

namespace {

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
  return text;
}

// The line's cells, trimmed, at most kSrmPeriphMaxColumns of them; text
// beyond the last of them is dropped.
std::vector<std::string_view> srm_periph_columns(std::string_view line) {
  std::vector<std::string_view> columns = split_cells(line);
  if (columns.size() > static_cast<std::size_t>(kSrmPeriphMaxColumns)) columns.resize(kSrmPeriphMaxColumns);
  for (std::string_view& column : columns) column = trimmed(column);
  return columns;
}

// The standard unsigned conversion, base 10: 0 for text that is no number.
uint64_t unsigned_value(std::string_view text) {
  const std::string terminated(text);
  return std::strtoull(terminated.c_str(), nullptr, 10);
}

void read_key(uint64_t* entry, int key, std::string_view text) {
  const uint64_t value = unsigned_value(text);
  *entry |= kSrmPeriphPresent;
  switch (key) {
    case 0:
      *entry = (*entry & ~kSrmPeriphSerialMask) | (value & kSrmPeriphSerialMask);
      break;
    case 1:
      *entry = (value & 1) != 0 ? *entry | kSrmPeriphKdose1Expected : *entry & ~kSrmPeriphKdose1Expected;
      break;
    default:
      *entry = (value & 1) != 0 ? *entry | kSrmPeriphKdose2Expected : *entry & ~kSrmPeriphKdose2Expected;
      break;
  }
}

int64_t key_value(uint64_t entry, int key) {
  switch (key) {
    case 0:
      return static_cast<int64_t>(entry & kSrmPeriphSerialMask);
    case 1:
      return (entry & kSrmPeriphKdose1Expected) != 0 ? 1 : 0;
    default:
      return (entry & kSrmPeriphKdose2Expected) != 0 ? 1 : 0;
  }
}

bool is_present(uint64_t entry) { return (entry & kSrmPeriphPresent) != 0; }

int bit(uint64_t entry, int position) { return static_cast<int>((entry >> position) & 1); }

}  // namespace

void read_srm_periph_line(SrmPeripheralTable& table, SrmPeriphReadState& state, bool* section_seen,
                          std::string_view line) {
  if (!*section_seen) {
    table.fill(0);
    state = SrmPeriphReadState{};
    *section_seen = true;
  }
  uint64_t scratch = 0;
  uint64_t* target = &scratch;
  for (uint64_t& entry : table) {
    if (!is_present(entry)) {
      target = &entry;
      break;
    }
  }
  const std::vector<std::string_view> columns = srm_periph_columns(line);
  if (!state.header_read) {
    for (int key = 0; key < kSrmPeriphKeyCount; ++key) {
      for (std::size_t column = 0; column < columns.size() && state.columns[key] == -1; ++column) {
        if (columns[column] == kSrmPeriphKeys[key]) state.columns[key] = static_cast<int>(column);
      }
      if (state.columns[key] != -1) ++state.matched_keys;
    }
    state.header_columns = static_cast<int>(columns.size());
    state.header_read = true;
    return;
  }
  if (state.matched_keys == 0 || static_cast<int>(columns.size()) != state.header_columns) return;
  for (int key = 0; key < kSrmPeriphKeyCount; ++key) {
    if (state.columns[key] != -1) read_key(target, key, columns[state.columns[key]]);
  }
}

void write_srm_periph_section(std::FILE* file, const SrmPeripheralTable& table) {
  std::fprintf(file, "%s\n", kSrmPeriphSection);
  bool header_written = false;
  for (const uint64_t entry : table) {
    if (!is_present(entry)) continue;
    if (!header_written) {
      std::fprintf(file, "%s\t%s\t%s\n", kSrmPeriphKeys[0], kSrmPeriphKeys[1], kSrmPeriphKeys[2]);
      header_written = true;
    }
    std::fprintf(file, "%" PRId64 "\t%" PRId64 "\t%" PRId64 "\n", key_value(entry, 0), key_value(entry, 1),
                 key_value(entry, 2));
  }
}

void srm_periph_merge(SrmPeripheralTable* destination, const SrmPeripheralTable& source) {
  for (int i = 0; i < kSrmPeriphEntries; ++i) {
    uint64_t& slot = (*destination)[i];
    if (!is_present(slot) && is_present(source[i]))
      slot = source[i] & ~(kSrmPeriphDaisyChain | kSrmPeriphDiscoveryState);
  }
}

std::string srm_periph_text(const SrmPeripheralTable& table) {
  std::string text;
  for (const uint64_t entry : table) {
    text += "{";
    if (!is_present(entry)) {
      text += "MISSING";
    } else {
      string_appendf(&text, "serial=%llu, daisy_chain=%d, KV=%d, SS=%d, ED=%d%d%d",
                     static_cast<unsigned long long>(entry & kSrmPeriphSerialMask), bit(entry, 49),
                     static_cast<int>((entry >> kSrmPeriphKvShift) & 0x3),
                     static_cast<int>((entry >> kSrmPeriphSsShift) & 0xF), bit(entry, kSrmPeriphEdShift),
                     bit(entry, kSrmPeriphEdShift + 1), bit(entry, kSrmPeriphEdShift + 2));
    }
    text += "}, ";
  }
  return text;
}

}  // namespace veltrin::config
