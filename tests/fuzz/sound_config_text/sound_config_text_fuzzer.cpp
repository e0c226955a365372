// The "[Sound Configuration]" reader on any bytes, split into key=value
// lines at '\n' and the first '='. The record read must be valid, and the
// section written from it must read back into the same record.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/display/sound_config.h"
#include "support/written_text.h"

namespace {

using veltrin::config::SoundConfig;

SoundConfig read_lines(std::string_view text) {
  SoundConfig config;
  bool seen = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      veltrin::config::read_sound_setting(&config, line.substr(0, equals), line.substr(equals + 1), &seen);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const SoundConfig first = read_lines(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!veltrin::config::sound_config_is_valid(first)) std::abort();
  const std::string text = written_text([&](std::FILE* file) { veltrin::config::write_sound_section(file, first); });
  if (!(read_lines(text) == first)) std::abort();
  return 0;
}
