/*
 * Turns a file name into an UpdateImage when it matches one of two patterns and suits the running
 * version, and puts such images in order. parse_update_image_name() trims the name, refuses path
 * parts, tries the full/inc pattern and then the gen1 one, builds the display name and last asks
 * update_image_applies(). The patterns and the running version are function-local statics, built
 * on first use and then kept. compare_update_images() looks at the display names alone, so the
 * wording chosen while parsing also decides the order.
 */
#include "dataproc/software_update/update_image_name.h"

#include <glib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/software_update/software_update_log.h"
#include "debuglog/debug_log.h"
#include "options/version.h"
#include "platform/clock.h"
#include "util/string_utils.h"

namespace {

// Whole match and four groups.
constexpr int kUpdateImageNameMatches = 5;

struct UpdateRegexFree {
  void operator()(GRegex* regex) const { g_regex_unref(regex); }
};
using UpdateRegexPointer = std::unique_ptr<GRegex, UpdateRegexFree>;

GRegex* compile_image_pattern(const char* pattern) {
  return g_regex_new(pattern, G_REGEX_OPTIMIZE, static_cast<GRegexMatchFlags>(0), nullptr);
}

GRegex* full_image_pattern() {
  static const UpdateRegexPointer regex(
      compile_image_pattern("^Orvane_update_(\\d+)\\.(\\d+)\\.(\\d+)_(full|inc)[ \\(\\)0-9]*.img$"));
  return regex.get();
}

GRegex* harvest_image_pattern() {
  static const UpdateRegexPointer regex(
      compile_image_pattern("^Dadizor_(\\d+)\\.(\\d+)\\.(\\d+)_(gen1[ \\(\\)0-9]*.img)$"));
  return regex.get();
}

struct UpdateMatchFree {
  void operator()(GMatchInfo* match) const { g_match_info_free(match); }
};

// The groups 1 to 4 of a match of five or more; empty when it does not match.
std::vector<std::string> image_name_groups(GRegex* regex, const std::string& name) {
  GMatchInfo* raw = nullptr;
  const bool matched = g_regex_match(regex, name.c_str(), static_cast<GRegexMatchFlags>(0), &raw) != 0;
  // GLib sets the match info even when nothing matched, so it gets its owner before the early
  // return below.
  const std::unique_ptr<GMatchInfo, UpdateMatchFree> match(raw);
  std::vector<std::string> groups;
  if (!matched || g_match_info_get_match_count(match.get()) < kUpdateImageNameMatches) return groups;
  for (int group = 1; group < kUpdateImageNameMatches; ++group) {
    gchar* text = g_match_info_fetch(match.get(), group);
    groups.emplace_back(text != nullptr ? text : "");
    g_free(text);
  }
  return groups;
}

bool update_name_holds_path_parts(const std::string& name) {
  return name.find('/') != std::string::npos || name.find("..") != std::string::npos;
}

// The rank of one character of a name; 0 is its end.
int update_name_rank(unsigned char c) {
  if (c == 0) return 0;
  // Digits rank above every other byte: letters keep their ASCII codes (65 to 122) and the rest
  // fall between 257 and 511.
  if (g_ascii_isdigit(c)) return 512;
  if (g_ascii_isalpha(c)) return c;
  return 256 + c;
}

// Compares the digit runs at *a and *b (leading zeros skipped), moving both
// past them: negative when a's number is the smaller, 0 when equal.
int compare_update_digit_runs(const char** a, const char** b) {
  while (**a == '0') ++*a;
  while (**b == '0') ++*b;
  const char* a_end = *a;
  const char* b_end = *b;
  while (g_ascii_isdigit(*a_end)) ++a_end;
  while (g_ascii_isdigit(*b_end)) ++b_end;
  int result = 0;
  // Without leading zeros the longer run is the larger number, so nothing is converted and long
  // runs cannot overflow: 10 against 9 is settled by length, 12 against 15 by the digits.
  if (a_end - *a != b_end - *b) {
    result = a_end - *a < b_end - *b ? -1 : 1;
  } else {
    for (const char *x = *a, *y = *b; x < a_end && result == 0; ++x, ++y) {
      if (*x != *y) result = *x < *y ? -1 : 1;
    }
  }
  *a = a_end;
  *b = b_end;
  return result;
}

}  // namespace

SoftwareVersion parse_software_version(const char* text) {
  gchar** parts = g_strsplit(text, ".", -1);
  SoftwareVersion version;
  // With fewer than three parts the -1 defaults stay, which is_set() reports as not set; parts
  // after the third are ignored.
  if (g_strv_length(parts) >= 3) {
    version.major = std::atoi(parts[0]);
    version.minor = std::atoi(parts[1]);
    version.patch = std::atoi(parts[2]);
  }
  g_strfreev(parts);
  return version;
}

const SoftwareVersion& running_software_version() {
  static const SoftwareVersion version = parse_software_version(kOrvVersion);
  return version;
}

bool update_image_applies(const UpdateImage& image, const SoftwareVersion& running) {
  if (!image.incremental) return true;
  // On 3.10.1 an incremental 3.10.2 applies, but 3.11.0 and a repeated 3.10.1 do not.
  return running.is_set() && image.major == running.major && image.minor == running.minor &&
         image.patch > running.patch;
}

bool parse_update_image_name(const std::string& file_name, UpdateImage* image) {
  const std::string name = StringUtils::trim(file_name);
  if (update_name_holds_path_parts(name)) return false;
  std::vector<std::string> groups = image_name_groups(full_image_pattern(), name);
  const bool harvest = groups.empty();
  if (harvest) groups = image_name_groups(harvest_image_pattern(), name);
  if (groups.empty()) return false;

  UpdateImage found;
  found.file_name = name;
  found.major = std::atoi(groups[0].c_str());
  found.minor = std::atoi(groups[1].c_str());
  found.patch = std::atoi(groups[2].c_str());
  found.harvest = harvest;
  found.incremental = !harvest && groups[3] == "inc";
  const std::string version = groups[0] + "." + groups[1] + "." + groups[2] + " ";
  if (harvest) {
    found.display_name = "Kestrion - " + version;
  } else {
    found.display_name = version + (found.incremental ? "Incremental" : "Full");
  }
  // *image is still untouched here, so a refused name leaves the caller's object as it was.
  if (!update_image_applies(found, running_software_version())) {
    if (software_update_log_on()) {
      debug_printf(DLOG_TS "SoftwareUpdate: Update %s not applcable\n", get_current_time_us(),
                   found.display_name.c_str());
    }
    return false;
  }
  if (software_update_log_on()) {
    debug_printf(DLOG_TS "SoftwareUpdate: Found update %s\n", get_current_time_us(), found.display_name.c_str());
  }
  *image = std::move(found);
  return true;
}

bool compare_update_images(const UpdateImage& a, const UpdateImage& b) {
  const char* x = a.display_name.c_str();
  const char* y = b.display_name.c_str();
  for (;;) {
    if (g_ascii_isdigit(*x) && g_ascii_isdigit(*y)) {
      const int numbers = compare_update_digit_runs(&x, &y);
      if (numbers != 0) return numbers < 0;
      // Equal numbers, such as 02 and 2, leave both pointers behind their digits, so the loop
      // still advances.
      continue;
    }
    const int x_rank = update_name_rank(static_cast<unsigned char>(*x));
    const int y_rank = update_name_rank(static_cast<unsigned char>(*y));
    // The higher rank comes first: 'I' (73) against 'F' (70) puts "3.10.2 Incremental" before
    // "3.10.2 Full".
    if (x_rank != y_rank) return x_rank > y_rank;
    // Both names ended together; equal names must give false in either order for a sort to work.
    if (x_rank == 0) return false;
    ++x;
    ++y;
  }
}
