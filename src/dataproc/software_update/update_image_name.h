// The update images of the USB drive: what a file name tells of an image,
// whether an incremental image applies to the running software, and the
// natural order in which the list shows them.
#pragma once

#include <string>

struct SoftwareVersion {
  int major = -1;  // -1: not set
  int minor = -1;
  int patch = -1;

  bool is_set() const { return major >= 0; }
};

struct UpdateImage {
  std::string file_name;     // trimmed
  std::string display_name;  // the text of the list
  int major = 0;
  int minor = 0;
  int patch = 0;
  bool harvest = false;      // an image of the yield-monitor software
  bool incremental = false;  // an incremental rather than a full image
};

// Three numbers separated by "." (read with atoi); not set with fewer parts.
SoftwareVersion parse_software_version(const char* text);

// The running program's version, parsed once.
const SoftwareVersion& running_software_version();

// An incremental image applies when the running version is set, its major
// and minor equal the image's and its patch is lower. Full and yield-monitor
// images always apply.
bool update_image_applies(const UpdateImage& image, const SoftwareVersion& running);

// Fills *image from a file name of either image pattern (surrounding white
// space ignored) that applies to the running version; false otherwise, and
// always for a name holding "/" or "..".
bool parse_update_image_name(const std::string& file_name, UpdateImage* image);

// Natural order of the display names: true when a comes before b.
bool compare_update_images(const UpdateImage& a, const UpdateImage& b);
