// A data file's configuration block read back from any bytes: the section
// rules, long and binary lines and the line cap. The field's texts kept must
// be printable.
#include <cstdlib>
#include <string>

#include "config_manager/config_data.h"
#include "config_manager/fieldmap_config_reader.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool printable(const std::string& text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  ThreadComm::ConfigData config_data;
  std::string message;
  if (ThreadComm::read_fieldmap_config(&config_data, file.path(), &message) != 1) std::abort();
  const auto& single = config_data.selected_field;
  if (!printable(single.client().name()) || !printable(single.farm().name()) || !printable(single.field().name())) {
    std::abort();
  }
  return 0;
}
