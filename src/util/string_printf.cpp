// Sizing loop of vstring_printf: guess, then format again at the exact size.
#include "util/string_printf.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::size_t kInitialSize = 100;

// vsnprintf reports encoding errors with a negative result. Doubling the
// buffer is tried up to this size and then given up.
constexpr std::size_t kEncodingRetryLimit = 64 * 1024;

}  // namespace

void vstring_printf(std::string* out, const char* format, va_list args) {
  if (out == nullptr) return;
  if (format == nullptr) {
    out->clear();
    return;
  }
  std::string work(kInitialSize, '\0');
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(work.data(), work.size(), format, copy);
    va_end(copy);
    if (needed < 0) {
      if (work.size() >= kEncodingRetryLimit) {
        out->clear();
        return;
      }
      work.resize(work.size() * 2);
      continue;
    }
    const auto length = static_cast<std::size_t>(needed);
    if (length < work.size()) {
      work.resize(length);
      *out = std::move(work);
      return;
    }
    work.resize(length + 1);
  }
}

void string_printf(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vstring_printf(out, format, args);
  va_end(args);
}

void string_appendf(std::string* out, const char* format, ...) {
  if (out == nullptr) return;
  std::string piece;
  va_list args;
  va_start(args, format);
  vstring_printf(&piece, format, args);
  va_end(args);
  *out += piece;
}
