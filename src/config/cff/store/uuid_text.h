// The shape a field's uuid must have before the store takes it from
// outside: it names the field's data folder under "./data", so only hex
// digits and '-' may reach a path.
#pragma once

#include <cstddef>
#include <string>

namespace FieldConfig {

constexpr std::size_t kMaxUuidLength = 64;

// 1 to 64 characters, hex digits and '-' only, at least one hex digit.
bool is_uuid_text(const std::string& text);

}  // namespace FieldConfig
