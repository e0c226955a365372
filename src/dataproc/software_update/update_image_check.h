// Checking one member of an update image, a tar archive, against the MD5
// digest of a check line ("<digest>  <member name>").
#pragma once

#include <string>

inline constexpr std::size_t kCheckLineFieldLimit = 99;

struct UpdateCheckLine {
  std::string md5;     // 32 hexadecimal digits, lower case
  std::string member;  // the member's name in the archive
};

// Exactly two fields separated by white space, each of 1 to 99 characters,
// the first 32 hexadecimal digits (kept in lower case).
bool parse_update_check_line(const std::string& line, UpdateCheckLine* check);

// Extracts the member with `tar` (fixed argument vector, no shell) and
// compares the MD5 digest of its bytes with the line's; false also when the
// line is damaged or tar fails.
bool verify_update_image(const std::string& image_path, const std::string& check_line);
