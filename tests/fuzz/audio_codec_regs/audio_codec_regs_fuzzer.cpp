// The audio codec register reader on any bytes: it counts at most one
// register per line, and the count does not depend on where the text is cut
// into lines other than at its line ends.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "dataproc/health_checks/audio_codec_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream whole(text);
  const int count = count_default_cal_registers(whole);
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  if (count < 0 || count > lines) std::abort();

  int by_line = 0;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) {
    std::istringstream one(line);
    by_line += count_default_cal_registers(one);
  }
  if (by_line != count) std::abort();
  return 0;
}
