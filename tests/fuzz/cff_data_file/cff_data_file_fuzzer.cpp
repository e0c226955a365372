// The client/farm/field data file of a configuration set on any bytes: the
// tree it parses to is merged into the store within the store's limits.
#include "fuzz/support/config_load.h"
#include "fuzz/support/fuzz_support.h"

namespace {

const char kText[] = "[Trelix Orvane Configuration]\ndisplay_unit_software_version=9.0.0\n";

fuzz::MemoryFile& text_file() {
  static fuzz::MemoryFile file;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  text_file().assign(reinterpret_cast<const uint8_t*>(kText), sizeof kText - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile tree;
  tree.assign(data, size);
  fuzz::load_config_set(text_file().path(), tree.path());
  return 0;
}
