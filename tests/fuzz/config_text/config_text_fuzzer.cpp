// The configuration text load on any bytes: the line rules, the sections,
// the file version and the client/farm/field sections read into the store.
// Whatever a load keeps, the field sections it writes must read back into a
// store that writes them the same again. (A field row may create a client or
// farm without a name, which the farm and client sections never take back,
// so those two sections are not compared.)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config_manager/client_farm_field_files.h"
#include "fuzz/support/config_load.h"
#include "fuzz/support/fuzz_support.h"

namespace {

std::string written_field_sections() {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  ThreadComm::client_farm_field_files()->write_text_sections(file);
  std::fclose(file);
  const std::string text(buffer, size);
  std::free(buffer);
  // The section header starts a line; a value may hold the same text.
  const std::size_t farms = text.find("\n[Farm Configurations]");
  return farms == std::string::npos ? text : text.substr(0, farms + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile text;
  text.assign(data, size);
  fuzz::load_config_set(text.path(), "");
  const std::string first = written_field_sections();

  text.assign(reinterpret_cast<const uint8_t*>(first.data()), first.size());
  fuzz::load_config_set(text.path(), "");
  if (written_field_sections() != first) std::abort();
  return 0;
}
