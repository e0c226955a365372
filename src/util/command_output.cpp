// Program launching through GLib without a shell; output read from a pipe.
#include "util/command_output.h"

#include <glib.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::size_t kReadPiece = 1023;
constexpr std::size_t kCountPiece = 16384;
constexpr int kExitPollMs = 20;

// The argument vector as GLib takes it, ending in a null pointer.
std::vector<char*> spawn_arguments(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

// Runs in the child between fork and exec, so only async-signal-safe
// calls: the file size limit, with SIGXFSZ ending the program unrecorded.
void limit_file_size(gpointer max_file_bytes) {
  const rlimit size{static_cast<rlim_t>(*static_cast<const uint64_t*>(max_file_bytes)),
                    static_cast<rlim_t>(*static_cast<const uint64_t*>(max_file_bytes))};
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  ::setrlimit(RLIMIT_FSIZE, &size);
  ::signal(SIGXFSZ, SIG_DFL);
}

// Spawns the program and returns its pid, or 0 when it could not be
// started; out_fd, when given, receives the read end of its standard output.
// max_file_bytes, when given, limits the size of every file it writes.
GPid spawn_child(const std::vector<std::string>& argv, int* out_fd, const uint64_t* max_file_bytes = nullptr) {
  if (argv.empty()) return 0;
  std::vector<char*> args = spawn_arguments(argv);
  GPid pid = 0;
  GError* spawn_error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  const GSpawnChildSetupFunc setup = max_file_bytes != nullptr ? limit_file_size : nullptr;
  if (!g_spawn_async_with_pipes(nullptr, args.data(), nullptr, flags, setup, const_cast<uint64_t*>(max_file_bytes),
                                &pid, nullptr, out_fd, nullptr, &spawn_error)) {
    g_clear_error(&spawn_error);
    return 0;
  }
  return pid;
}

// Waits for the child to end: its exit status, or -1 after a signal.
int wait_for_exit(GPid pid) {
  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  g_spawn_close_pid(pid);
  if (waited != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

int read_command_output(const std::vector<std::string>& argv, std::string& output) {
  int out_fd = -1;
  const GPid pid = spawn_child(argv, &out_fd);
  if (pid == 0) return -1;

  char piece[kReadPiece];
  for (;;) {
    const ssize_t n = ::read(out_fd, piece, sizeof piece);
    if (n > 0) {
      output.append(piece, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out_fd);
  return wait_for_exit(pid);
}

int run_command(const std::vector<std::string>& argv) {
  const GPid pid = spawn_child(argv, nullptr);
  if (pid == 0) return -1;
  return wait_for_exit(pid);
}

int run_command_with_file_limit(const std::vector<std::string>& argv, uint64_t max_file_bytes) {
  const GPid pid = spawn_child(argv, nullptr, &max_file_bytes);
  if (pid == 0) return -1;
  return wait_for_exit(pid);
}

CommandOutputCount count_command_output(const std::vector<std::string>& argv, uint64_t limit) {
  CommandOutputCount count;
  int out_fd = -1;
  const GPid pid = spawn_child(argv, &out_fd);
  if (pid == 0) return count;

  char piece[kCountPiece];
  while (count.bytes <= limit) {
    const ssize_t n = ::read(out_fd, piece, sizeof piece);
    if (n > 0) {
      count.bytes += static_cast<uint64_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  if (count.bytes > limit) ::kill(pid, SIGKILL);
  ::close(out_fd);
  count.status = wait_for_exit(pid);
  if (count.bytes > limit) count.status = -1;
  return count;
}

bool start_command(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args = spawn_arguments(argv);
  GError* spawn_error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program through an
  // intermediate child, so it is reparented and never becomes a zombie here.
  const bool started = g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                                     &spawn_error) != FALSE;
  g_clear_error(&spawn_error);
  return started;
}

namespace {

// Reads the program's output into *output until it closes it or the
// deadline passes; false at the deadline.
bool read_until(int out_fd, gint64 deadline_us, std::string* output) {
  char piece[kReadPiece];
  for (;;) {
    const gint64 left_ms = (deadline_us - g_get_monotonic_time()) / 1000;
    if (left_ms <= 0) return false;
    pollfd ready{out_fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(std::min<gint64>(left_ms, 1000)));
    if (polled < 0 && errno != EINTR) return true;
    if (polled <= 0) continue;
    const ssize_t n = ::read(out_fd, piece, sizeof piece);
    if (n > 0) {
      output->append(piece, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return true;
    }
  }
}

// Waits for the child until the deadline: its status as wait_for_exit
// gives it, or kCommandTimedOut after killing it.
int wait_until_deadline(GPid pid, gint64 deadline_us) {
  for (;;) {
    int status = 0;
    const pid_t waited = ::waitpid(pid, &status, WNOHANG);
    if (waited == pid) {
      g_spawn_close_pid(pid);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (waited < 0 && errno != EINTR) {
      g_spawn_close_pid(pid);
      return -1;
    }
    if (g_get_monotonic_time() >= deadline_us) {
      ::kill(pid, SIGKILL);
      wait_for_exit(pid);
      return kCommandTimedOut;
    }
    g_usleep(kExitPollMs * 1000);
  }
}

}  // namespace

int run_command_within(const std::vector<std::string>& argv, int timeout_ms, std::string* output) {
  int out_fd = -1;
  const GPid pid = spawn_child(argv, output != nullptr ? &out_fd : nullptr);
  if (pid == 0) return -1;
  const gint64 deadline_us = g_get_monotonic_time() + static_cast<gint64>(timeout_ms) * 1000;
  if (output != nullptr) {
    const bool closed = read_until(out_fd, deadline_us, output);
    ::close(out_fd);
    if (!closed) {
      ::kill(pid, SIGKILL);
      wait_for_exit(pid);
      return kCommandTimedOut;
    }
  }
  return wait_until_deadline(pid, deadline_us);
}
