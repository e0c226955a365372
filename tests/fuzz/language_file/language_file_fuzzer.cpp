// The language file reader on any bytes: the code it gives is never empty,
// at most 63 characters, without white space around it and without "/".
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "i18n/language.h"

namespace {

constexpr std::size_t kMaxCodeLength = 63;

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::working_scratch_folder("etc").write("etc/language.txt", data, size);
  const std::string code = read_language_code();
  if (code.empty() || code.size() > kMaxCodeLength || code.find('/') != std::string::npos) std::abort();
  if (is_space(code.front()) || is_space(code.back())) std::abort();
  return 0;
}
