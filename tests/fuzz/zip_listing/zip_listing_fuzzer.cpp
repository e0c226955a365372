// The archive listing check on any two listings (the names, a zero byte,
// the modes): a listing it passes has one mode line per name, each a plain
// file or folder, and names that stay inside the target; one it refuses
// names what it refused; a size read from a mode line is that line's
// decimal field.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "io/zip_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::vector<std::string> names = veltrin::io::output_lines(input.substr(0, split));
  const std::vector<std::string> modes =
      veltrin::io::output_lines(split < input.size() ? input.substr(split + 1) : std::string());
  for (const std::string& line : modes) {
    const std::optional<uint64_t> listed = veltrin::io::listed_size(line, 3);
    if (listed && line.find(std::to_string(*listed)) == std::string::npos) std::abort();
  }
  std::string refused;
  if (!veltrin::io::listing_is_safe(names, modes, &refused)) {
    if (refused != "(listing)" && std::find(names.begin(), names.end(), refused) == names.end()) std::abort();
    return 0;
  }
  if (names.size() != modes.size() || !refused.empty()) std::abort();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (modes[i].empty() || (modes[i][0] != '-' && modes[i][0] != 'd')) std::abort();
    const std::string& name = names[i];
    if (name.empty() || name[0] == '/' || name == ".." || name.starts_with("../") ||
        name.find("/../") != std::string::npos || name.ends_with("/..")) {
      std::abort();
    }
  }
  return 0;
}
