// The lenient number readers of the configuration texts and the other
// line-oriented texts (client/farm/field records, Lintrel test results).
// Pure functions: any thread, no state, no logging.
#pragma once

#include <cstdint>
#include <string_view>

namespace veltrin::config {

// Characters before the first digit are skipped; a '-' just before that
// digit makes the number negative; ',' between digits is skipped; the
// first other character ends the number ("12abc" reads 12, "1,000" 1000).
// *ok is false, and 0 returned, when no digit is read or the number lies
// outside the signed 64-bit range.
int64_t parse_int(std::string_view text, bool* ok);

// The same scan with one '.' starting the fraction (".5" and "x-7.25y"
// read); no exponent form. *ok is false, and 0 returned, without a digit
// or when the number does not fit a double (too large, or too small to be
// told from 0).
double parse_double(std::string_view text, bool* ok);

// The Yes/No convention of the key tables: exactly "Yes" stores 1, any
// other text 0; returns the stored value.
uint8_t parse_yes(uint8_t* target, std::string_view text);

// "Yes" for a non-zero flag, "No" otherwise.
const char* yes_no_text(uint8_t flag);

}  // namespace veltrin::config
