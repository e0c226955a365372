// The configuration text load on any bytes: the line rules, the sections,
// the file version and the client/farm/field sections read into the store.
// Whatever a load keeps, the field sections it writes, once reloaded, must
// read back into a store that writes them the same again. (A field row may create a client or
// farm without a name, which the farm and client sections never take back,
// so those two sections are not compared.)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config_manager/client_farm_field_files.h"
#include "fuzz/support/config_load.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// The cells of a tab-separated line.
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells(1);
  for (char c : line) {
    if (c == '\t') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// The text with every cell of the "field_last_modified" column emptied: a
// load stamps the fields it merges with the wall clock, so times differ.
std::string without_modified_times(const std::string& text) {
  std::string out;
  std::size_t column = std::string::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> cells = cells_of(text.substr(start, end - start));
    if (cells[0] == "field_selected") {
      column = std::find(cells.begin(), cells.end(), "field_last_modified") - cells.begin();
    } else if (column < cells.size()) {
      cells[column].clear();
    }
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i == 0 ? "" : "\t") + cells[i];
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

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
  return without_modified_times(farms == std::string::npos ? text : text.substr(0, farms + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile text;
  text.assign(data, size);
  fuzz::load_config_set(text.path(), "");
  // A versionless text is an old one, so its load may add the demo fields
  // once; from the second load on, the written sections must stay the same.
  std::string written = written_field_sections();
  for (int load = 0; load < 2; ++load) {
    text.assign(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    fuzz::load_config_set(text.path(), "");
    const std::string again = written_field_sections();
    if (load == 1 && again != written) std::abort();
    written = again;
  }
  return 0;
}
