// The message catalogue reader and the catalogue page writer on any bytes:
// every entry a load accepts must be found again by its source text.
#include <cstdlib>

#include "fuzz/support/fuzz_support.h"
#include "i18n/catalogue_html_dump.h"
#include "i18n/mo_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);

  moFileReader catalogue;
  if (catalogue.load(file.path()) == MO_OK) {
    for (const auto& [source, translation] : catalogue.entries()) {
      const MoText found = catalogue.lookup(source.data(), source.size());
      if (found.text != translation.data() || found.length != translation.size()) std::abort();
    }
  }
  dumpCatalogueHtml(file.path(), "/dev/null", "");
  return 0;
}
