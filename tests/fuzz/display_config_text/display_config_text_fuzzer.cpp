// The display settings reader on any bytes: each line is split at its first
// "=" and offered as a key and value, the first byte choosing whether the
// device-local keys are kept. What the reader kept, written and read back,
// must write the same text again.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

#include "config/display/display_config.h"
#include "config/display/display_config_text.h"

namespace {

void read_lines(std::string_view text, bool keep_local) {
  bool seen = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      read_display_config_key(line.substr(0, equals), line.substr(equals + 1), &seen, keep_local);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::string written_section() {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write_display_config_section(file);
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

std::string read_and_written(std::string_view text, bool keep_local) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  read_lines(text, keep_local);
  return written_section();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool keep_local = (data[0] & 1) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string first = read_and_written(input, keep_local);
  const std::string second = read_and_written(first, false);
  if (read_and_written(second, false) != second) std::abort();
  return 0;
}
