// Small tmpfs folders in a child process of the test.
#include "support/small_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// The child's exit code when the namespaces or the mount were refused.
constexpr int kUnavailableExit = 121;

bool write_proc_file(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// A mount namespace of the process's own; a user namespace first when the
// process may not mount, mapping its user and group to root there.
bool enter_own_mount_namespace() {
  if (::geteuid() == 0) return ::unshare(CLONE_NEWNS) == 0;
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return write_proc_file("/proc/self/setgroups", "deny") &&
         write_proc_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         write_proc_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

bool mount_small_tmpfs(const std::string& folder, std::size_t bytes) {
  if (!enter_own_mount_namespace()) return false;
  // Nothing mounted here reaches the machine's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

bool mount_read_only_over(const std::string& folder) {
  if (!enter_own_mount_namespace()) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Runs body, once prepare has succeeded, in a process started afresh that
// runs the calling test up to here (a forked copy of a threaded test process
// can block for ever on a lock another thread held at the fork). Call it
// from a test's body.
SmallFolderResult run_in_child(const std::function<bool()>& prepare, const std::function<int()>& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int status = -1;
  const auto ended = [&status](int exit_status) {
    status = exit_status;
    return true;
  };
  EXPECT_EXIT(std::_Exit(prepare() ? body() : kUnavailableExit), ended, "");
  if (status == -1 || !WIFEXITED(status)) return {};
  const int code = WEXITSTATUS(status);
  if (code == 0) return {SmallFolderRun::kPassed, 0};
  if (code == kUnavailableExit) return {SmallFolderRun::kUnavailable, code};
  return {SmallFolderRun::kFailed, code};
}

}  // namespace

SmallFolderResult run_over_small_folder(const std::string& folder, std::size_t bytes,
                                        const std::function<int()>& body) {
  return run_in_child([&] { return mount_small_tmpfs(folder, bytes); }, body);
}

SmallFolderResult run_over_read_only_folder(const std::string& folder, const std::function<int()>& body) {
  return run_in_child([&] { return mount_read_only_over(folder); }, body);
}

bool fill_folder(const std::string& folder) {
  const std::string path = folder + "/filler";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::array<char, 4096> block{};
  ssize_t written = 0;
  do {
    written = ::write(fd, block.data(), block.size());
  } while (written > 0 || (written < 0 && errno == EINTR));
  const bool full = written < 0 && errno == ENOSPC;
  return ::close(fd) == 0 && full;
}
