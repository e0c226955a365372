// The WAV reader on any bytes. A sound it accepts must have a supported
// format and whole frames, and must read back the same from the file the
// recorder's header makes of it.
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<WaveSound> sound = parse_wave(std::span<const uint8_t>(data, size), &error);
  if (!sound) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!is_supported_wave_format(sound->format) || sound->samples.size() % sound->format.block_align() != 0) {
    std::abort();
  }
  std::vector<uint8_t> rewritten = wave_header(sound->format, static_cast<uint32_t>(sound->samples.size()));
  rewritten.insert(rewritten.end(), sound->samples.begin(), sound->samples.end());
  const std::optional<WaveSound> again = parse_wave(rewritten, &error);
  if (!again || !(again->format == sound->format) || again->samples != sound->samples) std::abort();
  return 0;
}
