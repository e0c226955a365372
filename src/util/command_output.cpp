// Program launching through GLib without a shell; output read from a pipe.
#include "util/command_output.h"

#include <glib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kReadPiece = 1023;

}  // namespace

int read_command_output(const std::vector<std::string>& argv, std::string& output) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  GPid pid = 0;
  int out_fd = -1;
  GError* spawn_error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  if (!g_spawn_async_with_pipes(nullptr, args.data(), nullptr, flags, nullptr, nullptr, &pid, nullptr, &out_fd,
                                nullptr, &spawn_error)) {
    g_clear_error(&spawn_error);
    return -1;
  }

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

  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  g_spawn_close_pid(pid);
  if (waited != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
