// The planter data file of a configuration set on any bytes: the load takes
// the configuration they parse to, or the defaults when they do not parse.
// Whatever it took must serialise and parse back the same.
#include <cstdlib>
#include <string>

#include "PlanterConfig.pb.h"
#include "fuzz/support/config_load.h"
#include "fuzz/support/fuzz_support.h"
#include "proto/bounded_parse.h"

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
  static fuzz::MemoryFile planter;
  planter.assign(data, size);
  const veltrin::config::PlanterConfig loaded = fuzz::load_config_set(text_file().path(), "", planter.path());
  const std::string bytes = loaded.SerializePartialAsString();
  veltrin::config::PlanterConfig again;
  if (!veltrin::protobuf::parse_bounded(bytes.data(), bytes.size(), &again)) std::abort();
  if (again.SerializePartialAsString() != bytes) std::abort();
  return 0;
}
