// The uuid shape check.
#include "config/cff/store/uuid_text.h"

namespace FieldConfig {

bool is_uuid_text(const std::string& text) {
  if (text.empty() || text.size() > kMaxUuidLength) return false;
  bool digit = false;
  for (const char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '-') return false;
    digit = digit || hex;
  }
  return digit;
}

}  // namespace FieldConfig
