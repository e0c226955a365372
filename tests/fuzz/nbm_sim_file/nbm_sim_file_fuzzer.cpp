// The down-force module's simulation files with any text: the input's first
// byte is the answer buffer's size (to 504) and the second the mode; the
// rest is every mode's file. Each read answers at most the buffer's size,
// or -1, and the reads end with the files.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/drivers/nbm_sim.h"
#include "comm/periph/rs485_periph.h"
#include "fuzz/support/fuzz_support.h"

namespace {

const fuzz::ScratchFolder& folder() {
  static const fuzz::ScratchFolder scratch;
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const auto room = provider.ConsumeIntegralInRange<std::size_t>(0, Comm::kRs485ReadSize);
  const int mode = provider.ConsumeIntegralInRange<int>(-1, Comm::kNbmSimModeCount);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  std::vector<uint8_t> out(room);
  const int count = Comm::parse_nbm_sim_line(text, out, 0);
  if (count < -1 || count > static_cast<int>(room)) std::abort();

  for (const char* name : {"off", "standard", "light", "heavy"}) {
    folder().write(std::string("sim_fuzz_nbm_") + name + ".txt", reinterpret_cast<const uint8_t*>(text.data()),
                   text.size());
  }
  Comm::NbmSimFiles files;
  files.set_base_name("fuzz", folder().path());
  files.set_mode(mode, 0);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::size_t reads = 0;
  while (files.available()) {
    const int answer = files.read(out, 0);
    if (answer < -1 || answer > static_cast<int>(room)) std::abort();
    if (++reads > lines + 1) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
