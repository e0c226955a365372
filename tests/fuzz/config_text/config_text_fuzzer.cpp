// The configuration text load on any bytes: the line rules, the sections,
// the file version and the client/farm/field sections read into the store.
#include "fuzz/support/config_load.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile text;
  text.assign(data, size);
  fuzz::load_config_set(text.path(), "");
  return 0;
}
