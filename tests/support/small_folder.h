// A really small file system for tests of a full data storage, without
// touching the machine's: a child process (the test run again afresh up to
// the call) mounts a tmpfs of a few kilobytes over a folder inside a mount
// namespace of its own (and a user namespace of its own when it is not
// root), runs the test's body there and ends with the body's code. A
// read-only folder is made the same way. Call these from a test's body.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

enum class SmallFolderRun {
  kPassed,       // the body returned 0
  kUnavailable,  // the kernel refused the namespaces or the mount
  kFailed,       // the body returned another code, or the child died
};

struct SmallFolderResult {
  SmallFolderRun run = SmallFolderRun::kFailed;
  int code = 0;  // the body's code when it failed
};

// Mounts a tmpfs of bytes (rounded up to pages) over the existing folder in
// a child process and returns how body, run there, ended.
SmallFolderResult run_over_small_folder(const std::string& folder, std::size_t bytes, const std::function<int()>& body);

// Makes the existing folder read-only for everyone, root included (a
// read-only bind mount over it), in a child process and returns how body,
// run there, ended.
SmallFolderResult run_over_read_only_folder(const std::string& folder, const std::function<int()>& body);

// Fills the file system holding folder with a file "filler" in it until a
// write fails with ENOSPC; false when anything else happens first.
bool fill_folder(const std::string& folder);
