// The catalogue search on any index bytes: the input is queries separated
// by line ends, a NUL, then a search tree whose root is its first byte and
// whose postings name up to 64 records. The queries are set one after the
// other on one search, as typing edits them; each result must list
// positions of the records, ascending, until a node is reported damaged.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/catalogues/catalogue_search.h"

using veltrin::config::CatalogueSearch;
using veltrin::config::SearchIndex;

namespace {

constexpr uint32_t kFuzzedRecordCount = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto* end_of_queries = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  if (end_of_queries == nullptr) return 0;
  const std::string queries(reinterpret_cast<const char*>(data), static_cast<size_t>(end_of_queries - data));
  const size_t tree_size = size - static_cast<size_t>(end_of_queries - data) - 1;
  auto tree = std::make_unique<uint8_t[]>(tree_size);
  if (tree_size > 0) std::memcpy(tree.get(), end_of_queries + 1, tree_size);
  SearchIndex index(tree.get(), tree_size, kFuzzedRecordCount);
  CatalogueSearch search(&index);
  if (!search.set_root(0)) return 0;
  std::vector<uint32_t> positions;
  bool too_many = false;
  size_t start = 0;
  while (start <= queries.size()) {
    size_t stop = queries.find('\n', start);
    if (stop == std::string::npos) stop = queries.size();
    if (!search.set_query(queries.substr(start, stop - start).c_str())) return 0;
    search.matches(&positions, &too_many);
    if (too_many && !positions.empty()) std::abort();
    for (size_t i = 0; i < positions.size(); ++i) {
      if (positions[i] >= kFuzzedRecordCount || (i > 0 && positions[i] <= positions[i - 1])) std::abort();
    }
    start = stop + 1;
  }
  return 0;
}
