/*
 * Splits a check line into a digest and a member name, has tar write that member to its standard
 * output, and compares the MD5 of the captured bytes. Nothing is unpacked to disk, but the whole
 * member is held in memory.
 */
#include "dataproc/software_update/update_image_check.h"

#include <glib.h>

#include <vector>

#include "dataproc/software_update/update_digest.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/command_output.h"

namespace {

constexpr std::size_t kCheckLineMd5Digits = 32;

bool is_check_line_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool parse_update_check_line(const std::string& line, UpdateCheckLine* check) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  // Leading, repeated and trailing blanks yield no field, and a name containing a blank makes
  // three fields and is refused.
  while (at < line.size()) {
    while (at < line.size() && is_check_line_blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !is_check_line_blank(line[at])) ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  if (fields.size() != 2 || fields[0].size() != kCheckLineMd5Digits || fields[1].size() > kCheckLineFieldLimit)
    return false;
  // Lower case matches what md5_hex produces, so "9A" in the line equals "9a" in the digest.
  for (char& c : fields[0]) {
    if (!g_ascii_isxdigit(c)) return false;
    c = g_ascii_tolower(c);
  }
  // Reached only after the checks pass; a refused line leaves *check untouched.
  check->md5 = std::move(fields[0]);
  check->member = std::move(fields[1]);
  return true;
}

bool verify_update_image(const std::string& image_path, const std::string& check_line) {
  UpdateCheckLine check;
  if (!parse_update_check_line(check_line, &check)) {
    debug_printf(DLOG_TS "SoftwareUpdate: Damaged check line\n", get_current_time_us());
    return false;
  }
  std::string member;
  // The "--" ends tar's options, so a member name starting with a dash is taken as a name.
  const int status = read_command_output({"tar", "-x", "-O", "-f", image_path, "--", check.member}, member);
  if (status != 0) {
    debug_printf(DLOG_TS "SoftwareUpdate: tar could not extract %s (status %d)\n", get_current_time_us(),
                 check.member.c_str(), status);
    return false;
  }
  const std::string digest = md5_hex(member);
  if (digest != check.md5) {
    debug_printf(DLOG_TS "SoftwareUpdate: MD5 of %s is %s, expected %s\n", get_current_time_us(), check.member.c_str(),
                 digest.c_str(), check.md5.c_str());
    return false;
  }
  return true;
}
