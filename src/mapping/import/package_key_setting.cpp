#include "mapping/import/package_key_setting.h"

#include <array>
#include <mutex>

#include "config/display/display_config.h"
#include "util/hex_bytes.h"

namespace veltrin::mapping {

PackageKey package_key_of(const DisplayConfig& settings) {
  std::array<uint8_t, PackageKey::kBytes> key{};
  if (settings.terravo_package_iv.size() != PackageKey::kBytes ||
      !parse_hex_digits(settings.terravo_package_key, key)) {
    return {};
  }
  return {std::string(key.begin(), key.end()), settings.terravo_package_iv};
}

PackageKey package_key_setting() {
  std::lock_guard lock(display_config_mutex);
  return package_key_of(display_config);
}

}  // namespace veltrin::mapping
