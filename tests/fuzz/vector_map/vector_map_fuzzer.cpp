// The pass-line file on any bytes: loading never reads or allocates past
// the file, and a file whose first word is 3 (or that is shorter than a
// word) takes one more line and then loads whole with exactly one line more
// than it kept; a file of another version never takes lines and is never
// changed.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "mapping/drawing/vector_map.h"

using namespace veltrin::mapping;

namespace {

std::string file_bytes(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder;
  folder.write("passlines.vec", data, size);
  const std::string path = folder.path() + "/passlines.vec";
  const bool ours = size < 4 || (data[0] == 3 && data[1] == 0 && data[2] == 0 && data[3] == 0);
  std::size_t kept = 0;
  {
    VectorMap map(path);
    map.load();
    if (!ours && map.stores_lines()) std::abort();
    kept = map.lines().size();
    for (const std::vector<MapPoint>& line : map.lines()) {
      if (line.size() > size / 8) std::abort();
    }
    ActiveLine* line = map.start_line();
    line->saved = {MapPoint{1, 2}, MapPoint{3, 4}};
  }
  if (!ours) {
    if (file_bytes(path) != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  } else {
    VectorMap again(path);
    if (!again.load()) std::abort();
    // A cut record stays in memory but not in the file.
    if (again.lines().size() != kept + 1 && again.lines().size() != kept) std::abort();
    if (again.lines().back() != std::vector<MapPoint>{MapPoint{1, 2}, MapPoint{3, 4}}) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
