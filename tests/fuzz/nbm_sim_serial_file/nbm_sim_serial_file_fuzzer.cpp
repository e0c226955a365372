// The simulated Nimbrel module's serial number file with any bytes. The
// reader gives either the fallback or a three-byte number whose written form
// is the very file it was read from.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comm/sim/nbm_sim_serial_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Beyond three bytes, so no file can hold it.
constexpr uint32_t kNbmSerialFuzzFallback = 0xFFFF'FFFF;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  const uint32_t serial = Comm::read_nbm_sim_serial(file.path(), kNbmSerialFuzzFallback);
  if (serial == kNbmSerialFuzzFallback) return 0;
  if (serial > 0xFF'FFFF) std::abort();
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%u\n", static_cast<unsigned>(serial));
  if (length < 0 || std::string(text, static_cast<std::size_t>(length)) != std::string(data, data + size)) std::abort();
  return 0;
}
