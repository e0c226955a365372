/*
 * Redirects TMPDIR to a fresh folder for the object's lifetime and clears that folder at two
 * levels. Between tests, note_entries takes a snapshot of names and remove_new_entries deletes
 * what is not in it; at the end the destructor restores TMPDIR and deletes the rest. An empty
 * path_ marks a folder that was never made.
 */
#include "support/test_temp_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_TEST_SANITIZED 1
#endif
#endif
#ifdef ORV_TEST_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

#ifdef ORV_TEST_SANITIZED
// The folder a sanitizer's end of the process removes, and the process;
// a forked child that inherits the callback leaves its parent's folder.
char dying_folder[4096];
pid_t dying_process = -1;

void remove_dying_folder() {
  if (getpid() != dying_process) return;
  std::error_code ignored;
  std::filesystem::remove_all(dying_folder, ignored);
}
#endif

}  // namespace

TestTempFolder::TestTempFolder(const std::string& name) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (base / ("orvane-test-" + name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  // Copied before setenv below replaces the value that the pointer refers to.
  if (const char* tmpdir = std::getenv("TMPDIR")) {
    had_tmpdir_ = true;
    previous_tmpdir_ = tmpdir;
  }
  setenv("TMPDIR", path_.c_str(), 1);
}

TestTempFolder::~TestTempFolder() {
  // The constructor gave up before it touched TMPDIR, so there is nothing to restore.
  if (path_.empty()) return;
  if (had_tmpdir_) {
    setenv("TMPDIR", previous_tmpdir_.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> TestTempFolder::entries() const {
  std::set<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
    names.insert(it->path().filename().string());
  }
  return names;
}

void TestTempFolder::note_entries() { noted_ = entries(); }

int TestTempFolder::remove_new_entries() {
  int removed = 0;
  // entries() returns a finished set, so deleting inside the loop does not disturb a directory
  // iteration.
  for (const std::string& name : entries()) {
    // Names alone decide: a noted entry that a test changed or replaced under its old name stays.
    if (noted_.count(name) != 0) continue;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_) / name, ignored);
    ++removed;
  }
  return removed;
}

void TestTempFolder::remove_at_sanitizer_death() const {
#ifdef ORV_TEST_SANITIZED
  // The terminator must fit too: 4095 characters are the longest path taken.
  if (path_.size() >= sizeof dying_folder) return;
  // The callback takes no argument, so it finds the path in static storage.
  std::memcpy(dying_folder, path_.c_str(), path_.size() + 1);
  dying_process = getpid();
  __sanitizer_set_death_callback(&remove_dying_folder);
#endif
}

bool sanitizer_built_in() {
#ifdef ORV_TEST_SANITIZED
  return true;
#else
  return false;
#endif
}
