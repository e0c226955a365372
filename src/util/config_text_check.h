// Checks and copies of configuration texts and numbers that come from
// files, screens or peers: texts printable ASCII only, bounded, never
// wrapped in double quotes; numbers within their bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// True when text is present, at most max_length bytes, every byte is 0x20
// to 0x7E, and it is not two or more bytes with '"' first and last.
bool is_checked_config_text(const char* text, std::size_t max_length);

// Assigns candidate to *target (only when it differs) when it passes
// is_checked_config_text; false with *target unchanged otherwise.
bool assign_checked_string(std::string* target, const char* candidate, std::size_t max_length);

// The same test, copying into a fixed buffer that holds max_length bytes
// and a terminator; a buffer smaller than that refuses. True after
// copying or when the buffer already held the text.
bool assign_checked_text(std::span<char> destination, const char* source, std::size_t max_length);

// The leading run of printable ASCII of source, at most n bytes; when that
// run is two or more bytes with '"' first and last, without the quotes.
std::string copy_printable_unquoted(std::string_view source, std::size_t n);

// The part after the last '/' when something follows it, else the whole
// text; empty for a null or empty text.
std::string file_basename(const char* text);

// The number assignments: each stores value in *destination (only when it
// differs) and answers true when the value passes its bound; false, with
// *destination untouched, otherwise or when destination is null. NaN never
// passes.
bool assign_checked_int(int32_t* destination, int32_t value, int32_t maximum);
bool assign_checked_short(int16_t* destination, int16_t value, int32_t minimum, int32_t maximum);
bool assign_checked_byte(uint8_t* destination, uint8_t value, int32_t maximum);
bool assign_checked_float(float* destination, float value, float maximum);
bool assign_checked_double(double* destination, double value, double maximum);
// Always stores; false only for a null destination.
bool assign_int(int32_t* destination, int32_t value);

// Edits a number text in place: every character other than a digit, ",",
// "." or "-" becomes a blank, blanks at either end go, and commas are
// deleted ("1,234.5 kg" becomes "1234.5").
void sanitize_number_text(std::string& text);
