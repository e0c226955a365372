// printf-style formatting into a std::string, used wherever text is built.
#pragma once

#include <cstdarg>
#include <string>

// Formats with the C library's printf rules and replaces the whole content
// of *out with the result. Texts under 100 characters are formatted once,
// longer ones twice. On an encoding error that no buffer size cures, *out
// is left empty.
[[gnu::format(printf, 2, 3)]] void string_printf(std::string* out, const char* format, ...);

// The same with an argument list; args itself is not consumed.
[[gnu::format(printf, 2, 0)]] void vstring_printf(std::string* out, const char* format, va_list args);

// Formats as string_printf does and appends the result to *out.
[[gnu::format(printf, 2, 3)]] void string_appendf(std::string* out, const char* format, ...);
