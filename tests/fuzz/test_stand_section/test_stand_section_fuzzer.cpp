// The test stand's two section readers on any bytes: the part before the
// first 0 byte as key=value setting lines, the rest as customer lines, both
// split at '\n'. The record and list read must hold their limits, and the
// sections written from them must read back into the same settings (texts
// as the reader makes them of what was written) and an equal list.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "config/test_stand/test_stand_settings.h"
#include "support/written_text.h"
#include "util/config_text_check.h"

namespace {

using veltrin::config::CalvexUltraCustomers;
using veltrin::config::CalvexUltraSettings;

struct TestStandRead {
  CalvexUltraSettings settings;
  CalvexUltraCustomers customers;
};

template <typename Read>
void each_line(std::string_view text, Read read) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    read(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

TestStandRead read_sections(std::string_view settings_text, std::string_view customer_text) {
  TestStandRead read;
  bool settings_seen = false;
  each_line(settings_text, [&](std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    veltrin::config::read_test_stand_setting(&read.settings, line.substr(0, equals), line.substr(equals + 1),
                                             &settings_seen);
  });
  veltrin::config::TestStandCustomerReadState state;
  bool customers_seen = false;
  each_line(customer_text, [&](std::string_view line) {
    veltrin::config::read_test_stand_customer_line(&read.customers, &state, &customers_seen, line, "None");
  });
  return read;
}

template <std::size_t Size>
bool text_reads_back(const std::array<char, Size>& first, const std::array<char, Size>& second) {
  return copy_printable_unquoted(first.data(), Size - 1) == second.data();
}

bool holds_limits(const CalvexUltraCustomers& customers) {
  if (customers.size() > veltrin::config::kTestStandCustomerLimit) return false;
  int selected = 0;
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& entry : customers) {
    if (entry.customer_name[0] == '\0' || entry.customer_name.back() != '\0' || entry.planter_name.back() != '\0') {
      return false;
    }
    if (!is_checked_config_text(entry.customer_name.data(), 30) && entry.customer_name[0] != '"') return false;
    if (!seen.emplace(entry.customer_name.data(), entry.planter_name.data()).second) return false;
    selected += entry.selected;
  }
  return selected <= 1;
}

bool has_quoted_name(const CalvexUltraCustomers& customers) {
  for (const auto& entry : customers) {
    if (entry.customer_name[0] == '"' || entry.planter_name[0] == '"') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const TestStandRead first = read_sections(
      input.substr(0, split), split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  if (!holds_limits(first.customers)) std::abort();

  const std::string text = written_text(
      [&](std::FILE* file) { veltrin::config::write_test_stand_sections(file, first.settings, first.customers); });
  // The section header starts a line; a value may hold the same text.
  const std::size_t customers_at = text.find(std::string("\n") + veltrin::config::kTestStandCustomersSection) + 1;
  const std::string_view written(text);
  const TestStandRead second =
      read_sections(written.substr(0, customers_at), written.substr(written.find('\n', customers_at) + 1));

  CalvexUltraSettings expected = first.settings;
  const CalvexUltraSettings& got = second.settings;
  if (!text_reads_back(expected.memo, got.memo) || !text_reads_back(expected.row, got.row) ||
      !text_reads_back(expected.brush_setting, got.brush_setting) ||
      !text_reads_back(expected.singulator_setting, got.singulator_setting) ||
      !text_reads_back(expected.disk_setting, got.disk_setting) ||
      !text_reads_back(expected.plate_setting, got.plate_setting)) {
    std::abort();
  }
  for (int line = 0; line < veltrin::config::kTestStandHeaderLines; ++line) {
    if (!text_reads_back(expected.header_information[line], got.header_information[line])) std::abort();
  }
  // The offset goes through the adjustment's six decimals: near, or back to
  // the base offset when rounding took the adjustment out of its range.
  if (std::fabs(got.torque_zero_offset - expected.torque_zero_offset) > 1e-4F &&
      got.torque_zero_offset != veltrin::config::kTorqueOffsetBase) {
    std::abort();
  }
  // Six decimals keep what the setting ranges hold to well within a millionth.
  if (std::fabs(got.population_set_point - expected.population_set_point) > 1e-6 ||
      std::fabs(got.row_spacing - expected.row_spacing) > 1e-5F ||
      std::fabs(got.ground_speed_target - expected.ground_speed_target) > 1e-5F ||
      std::fabs(got.vacuum_target - expected.vacuum_target) > 1e-5F) {
    std::abort();
  }
  expected.memo = got.memo;
  expected.row = got.row;
  expected.brush_setting = got.brush_setting;
  expected.singulator_setting = got.singulator_setting;
  expected.disk_setting = got.disk_setting;
  expected.plate_setting = got.plate_setting;
  expected.header_information = got.header_information;
  expected.torque_zero_offset = got.torque_zero_offset;
  expected.population_set_point = got.population_set_point;
  expected.row_spacing = got.row_spacing;
  expected.ground_speed_target = got.ground_speed_target;
  expected.vacuum_target = got.vacuum_target;
  if (!(expected == got)) std::abort();

  if (!holds_limits(second.customers)) std::abort();
  if (!has_quoted_name(first.customers) && !(second.customers == first.customers)) std::abort();
  return 0;
}
