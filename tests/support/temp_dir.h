// A temporary folder for one test, removed with everything in it at the end.
// ScopedWorkingDir makes it the working folder while the test runs, for code
// that uses paths relative to the program's working folder.
#pragma once

#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const std::string& path);
  ~ScopedWorkingDir();
  ScopedWorkingDir(const ScopedWorkingDir&) = delete;
  ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

 private:
  std::string previous_;
};

// Whole content of a file, or an empty string when it cannot be read.
std::string read_file_text(const std::string& path);
void write_file_text(const std::string& path, const std::string& text);

// Every file and folder below root as paths relative to it, sorted; links
// are listed, never followed.
std::vector<std::string> folder_tree(const std::string& root);
