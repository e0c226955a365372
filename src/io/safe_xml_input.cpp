#include "io/safe_xml_input.h"

#include <libxml/xmlIO.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr char kPrefix[] = "safe:";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
}  // namespace

int safe_input_match(const char* name) {
  return name != nullptr && std::strncmp(name, kPrefix, kPrefixLength) == 0 ? 1 : 0;
}

void* safe_input_open(const char* name) {
  if (!safe_input_match(name)) return nullptr;
  return std::fopen(name + kPrefixLength, "r");
}

int safe_input_read(void* file, char* buffer, int length) {
  if (file == nullptr || buffer == nullptr || length < 0) return -1;
  return static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(file)));
}

int safe_input_close(void* file) {
  if (file == nullptr) return -1;
  std::fclose(static_cast<std::FILE*>(file));
  return 0;
}

bool register_safe_xml_input() {
  static const bool registered =
      xmlRegisterInputCallbacks(safe_input_match, safe_input_open, safe_input_read, safe_input_close) >= 0;
  return registered;
}
