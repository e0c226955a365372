#include "support/test_display.h"

#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The Xvfb server of this process; ended when the process exits.
class OwnXvfb {
 public:
  bool start() {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    // Everything the child uses is made before the fork: a forked copy of a
    // threaded process may not allocate until it has started Xvfb.
    const std::string fd = std::to_string(pipe_fds[1]);
    const char* const argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                                "640x576x24", "-nolisten",  "tcp",      nullptr};
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      close(pipe_fds[0]);
      close(pipe_fds[1]);
      return false;
    }
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      close(pipe_fds[0]);
      execvp(argv[0], const_cast<char* const*>(argv));
      _exit(127);
    }
    close(pipe_fds[1]);
    // Xvfb writes the display number and a line feed once it takes clients.
    std::string number;
    char c = 0;
    while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

  ~OwnXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace

bool init_test_display() {
  static OwnXvfb own_xvfb;
  static const bool ready = [] {
    const char* display = std::getenv("DISPLAY");
    if ((display == nullptr || display[0] == '\0') && !own_xvfb.start()) return false;
    if (gtk_init_check(nullptr, nullptr) == FALSE) return false;
    // As the program sets them: no tooltips, whose delay would outlive a test.
    g_object_set(gtk_settings_get_default(), "gtk-enable-tooltips", FALSE, nullptr);
    return true;
  }();
  return ready;
}
