// The temporary folder of one test process. It becomes the process's TMPDIR,
// so every temporary file its tests and their child processes make goes
// into it (a death test's child, which ends without running a destructor,
// inherits it); what a test left there is removed when the test ends, and
// the folder with all it holds when the process ends, also when a sanitizer
// ends the process.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

class TestTempFolder {
 public:
  // A new folder "orvane-test-<name>-XXXXXX" in the temporary folder the
  // environment names (TMPDIR, else /tmp); path() is empty when it could not
  // be made, and TMPDIR is then left as it was.
  explicit TestTempFolder(const std::string& name);
  // Removes the folder with its contents and gives TMPDIR back.
  ~TestTempFolder();
  TestTempFolder(const TestTempFolder&) = delete;
  TestTempFolder& operator=(const TestTempFolder&) = delete;

  const std::string& path() const { return path_; }

  // Notes what the folder holds (at a test's start).
  void note_entries();
  // Removes every entry made since the last note; returns how many.
  int remove_new_entries();
  // The folder goes also when a sanitizer ends the process.
  void remove_at_sanitizer_death() const;

 private:
  std::set<std::string> entries() const;

  std::string path_;
  bool had_tmpdir_ = false;
  std::string previous_tmpdir_;
  std::set<std::string> noted_;
};

// True in a build with AddressSanitizer, whose end of a process
// remove_at_sanitizer_death covers.
bool sanitizer_built_in();

// Notes the folder's entries at each test's start and removes what the
// test left at its end.
class TempFolderSweeper final : public testing::EmptyTestEventListener {
 public:
  explicit TempFolderSweeper(TestTempFolder& folder) : folder_(folder) {}
  void OnTestStart(const testing::TestInfo&) override { folder_.note_entries(); }
  void OnTestEnd(const testing::TestInfo&) override { folder_.remove_new_entries(); }

 private:
  TestTempFolder& folder_;
};
