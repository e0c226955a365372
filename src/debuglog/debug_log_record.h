// The records of the deferred debug log. A line record keeps the caller's
// format pointer, the time and the argument values packed one after another
// (strings copied in place with their zero byte); the writer thread formats
// it later through the record's own print and to_string functions. Each
// string is measured once, when the record is sized, and copied at exactly
// that length, so a string another thread changes meanwhile never writes
// past its place into the next record of the pool block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

enum DebugLogType : int32_t {
  DEBUG_LOG_LINE = 0,
  DEBUG_LOG_DETAILED_ON = 1,
  DEBUG_LOG_DETAILED_OFF = 2,
  DEBUG_LOG_DETAILED_CLOSED = 3,
  DEBUG_LOG_FLUSH = 4,
};

struct DebugLogRecord {
  int32_t type;
};

struct DebugLogLine {
  DebugLogRecord header;
  const char* format;
  void (*print)(std::FILE* file, const DebugLogLine& line);
  std::string (*to_string)(const DebugLogLine& line);
  int64_t time;

  unsigned char* arguments() { return reinterpret_cast<unsigned char*>(this + 1); }
  const unsigned char* arguments() const { return reinterpret_cast<const unsigned char*>(this + 1); }
};

namespace debuglog {

// How one argument is kept in a record: small integers as 32 bits, 64-bit
// integers, floats and doubles as themselves, pointers as pointers, strings
// copied in place.
struct StringArg {};

template <typename T>
struct Stored {
  using D = std::decay_t<T>;
  using type = std::conditional_t<
      std::is_same_v<D, char*> || std::is_same_v<D, const char*>, StringArg,
      std::conditional_t<
          std::is_integral_v<D> || std::is_enum_v<D>,
          std::conditional_t<(sizeof(D) <= 4), std::conditional_t<std::is_unsigned_v<D>, uint32_t, int32_t>,
                             std::conditional_t<std::is_unsigned_v<D>, uint64_t, int64_t>>,
          std::conditional_t<std::is_floating_point_v<D>, std::conditional_t<std::is_same_v<D, float>, float, double>,
                             std::conditional_t<std::is_pointer_v<D>, const void*, void>>>>;
  static_assert(!std::is_void_v<type>, "debug_printf takes numbers, pointers and C strings");
};

template <typename T>
using stored_t = typename Stored<T>::type;

inline const char* string_or_null(const char* text) { return text != nullptr ? text : "(null)"; }

// How many of the stored types are strings.
template <typename... S>
constexpr std::size_t string_count() {
  return (std::size_t{std::is_same_v<S, StringArg>} + ... + 0);
}

// The bytes the value takes in a record; a string's length is also kept at
// *lengths, which moves on.
template <typename S, typename T>
std::size_t packed_size(const T& value, std::size_t*& lengths) {
  if constexpr (std::is_same_v<S, StringArg>) {
    const std::size_t length = std::strlen(string_or_null(value));
    *lengths++ = length;
    return length + 1;
  } else {
    (void)value;
    (void)lengths;
    return sizeof(S);
  }
}

// Stores the value at out and returns the end. A string takes the length
// kept at *lengths (which moves on): a longer text is cut there, a shorter
// one is filled up with blanks.
template <typename S, typename T>
unsigned char* pack(unsigned char* out, const T& value, const std::size_t*& lengths) {
  if constexpr (std::is_same_v<S, StringArg>) {
    const char* text = string_or_null(value);
    const std::size_t length = *lengths++;
    const std::size_t copied = strnlen(text, length);
    std::memcpy(out, text, copied);
    std::memset(out + copied, ' ', length - copied);
    out[length] = '\0';
    return out + length + 1;
  } else {
    (void)lengths;
    const S stored = static_cast<S>(value);
    std::memcpy(out, &stored, sizeof stored);
    return out + sizeof stored;
  }
}

template <typename S>
auto unpack(const unsigned char*& in) {
  if constexpr (std::is_same_v<S, StringArg>) {
    const char* text = reinterpret_cast<const char*>(in);
    in += std::strlen(text) + 1;
    return text;
  } else {
    S value;
    std::memcpy(&value, in, sizeof value);
    in += sizeof value;
    return value;
  }
}

template <typename... S>
auto unpack_all(const DebugLogLine& line) {
  const unsigned char* in = line.arguments();
  // Braced initialisation evaluates left to right, in argument order.
  return std::tuple<decltype(unpack<S>(in))...>{unpack<S>(in)...};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
template <typename... S>
void print_line(std::FILE* file, const DebugLogLine& line) {
  std::apply([&](auto... values) { std::fprintf(file, line.format, line.time, values...); }, unpack_all<S...>(line));
}

template <typename... S>
std::string line_to_string(const DebugLogLine& line) {
  return std::apply(
      [&](auto... values) {
        const int length = std::snprintf(nullptr, 0, line.format, line.time, values...);
        if (length <= 0) return std::string();
        std::string text(static_cast<std::size_t>(length), '\0');
        std::snprintf(text.data(), text.size() + 1, line.format, line.time, values...);
        return text;
      },
      unpack_all<S...>(line));
}
#pragma GCC diagnostic pop

}  // namespace debuglog
