// The "[SRM Peripherals]" section reader on any bytes, split into lines at
// '\n'. Whatever the lines leave present must be written and read back into
// the same present entries (packed into the lowest positions, the bits the
// section does not carry cleared).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/modules/srm_periph_table.h"
#include "support/written_text.h"

namespace {

using veltrin::config::SrmPeripheralTable;

SrmPeripheralTable read_lines(std::string_view text) {
  SrmPeripheralTable table{};
  veltrin::config::SrmPeriphReadState state;
  bool seen = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    veltrin::config::read_srm_periph_line(table, state, &seen, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const SrmPeripheralTable first = read_lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string text =
      written_text([&](std::FILE* file) { veltrin::config::write_srm_periph_section(file, first); });
  const SrmPeripheralTable second = read_lines(std::string_view(text).substr(text.find('\n') + 1));
  constexpr uint64_t kCarried = veltrin::config::kSrmPeriphSerialMask | veltrin::config::kSrmPeriphPresent |
                                veltrin::config::kSrmPeriphKdose1Expected | veltrin::config::kSrmPeriphKdose2Expected;
  std::size_t next = 0;
  for (const uint64_t entry : first) {
    if ((entry & veltrin::config::kSrmPeriphPresent) == 0) continue;
    if (second[next++] != (entry & kCarried)) std::abort();
  }
  for (; next < second.size(); ++next) {
    if (second[next] != 0) std::abort();
  }
  return 0;
}
