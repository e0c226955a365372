// The lenient number readers of the configuration texts and the other
// line-oriented texts (client/farm/field records, Lintrel test results).
// Pure functions: any thread, no state, no logging.
#pragma once

#include <cstdint>
#include <string_view>

namespace veltrin::config {

// The integer scan behind every integer reader: a '-' before the first
// digit sets *negative; ',' is skipped wherever it stands; before the
// number any other character is skipped, after its start it ends the
// number ("abc12" reads 12, "5-3" 5, "-x5" nothing). *ok is false, and 0
// returned, without a digit or when the magnitude needs more than 64 bits.
uint64_t scan_integer(std::string_view text, bool* ok, bool* negative);

// The scan within the signed 64-bit range; outside it *ok is false and 0
// returned.
int64_t parse_int(std::string_view text, bool* ok);
// parse_int, then its low 32 bits: "4294967297" reads 1 with *ok true.
int32_t parse_int32(std::string_view text, bool* ok);
// The magnitude, or its low 32 bits; any '-' before the number fails,
// "-0" too. "4294967296" reads 0 with *ok true.
uint64_t parse_uint64(std::string_view text, bool* ok);
uint32_t parse_uint32(std::string_view text, bool* ok);

// The same scan with one '.' starting the fraction (".5", "-.5"); a second
// '.' or a '-' after the start ends the number ("1.5.2" reads 1.5, ".-5"
// nothing); no exponent form ("1e5" reads 1). *ok is false, and 0
// returned, without a digit or when the number does not fit a double (too
// large, or too small to be told from 0).
double parse_double(std::string_view text, bool* ok);
// parse_double rounded to float.
float parse_float(std::string_view text, bool* ok);

// The Yes/No convention of the key tables: exactly "Yes" stores 1, any
// other text 0; returns the stored value.
uint8_t parse_yes(uint8_t* target, std::string_view text);

// "Yes" for a non-zero flag, "No" otherwise.
const char* print_yes_no(uint8_t flag);

}  // namespace veltrin::config
