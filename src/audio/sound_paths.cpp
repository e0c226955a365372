/*
 * Judges note paths by their text alone, without looking at the disk; sound names are left to a
 * shared check plus a ban on a leading dot.
 */
#include "audio/sound_paths.h"

#include <cstddef>
#include <vector>

#include "util/file_name_check.h"

namespace {

// The folder that holds the field folders.
constexpr std::string_view kDataFolder = "data";

// The components of path, without empty ones and ".".
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return parts;
}

}  // namespace

bool is_sound_file_name(std::string_view name) { return is_plain_file_name(name) && name.front() != '.'; }

bool is_note_path(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  // Refuses ".." anywhere, so "data/f/a..b.wav" fails too.
  if (path.find("..") != std::string_view::npos) return false;
  const std::vector<std::string_view> parts = components(path);
  // "./data/f/note.wav" splits into data, f and note.wav and passes; "data/note.wav" has only two
  // parts and is refused.
  return parts.size() >= 3 && parts.front() == kDataFolder;
}
