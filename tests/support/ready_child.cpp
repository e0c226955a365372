// Spawning a helper program and reading the reports it writes.
#include "support/ready_child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reads up to the end of the next line; false at the end of the pipe first.
bool read_report_line(int fd, std::string& line) {
  line.clear();
  char byte = 0;
  // Reading one byte at a time leaves whatever follows the newline in the pipe for the next call.
  // Text cut off before its newline stays in line, but the result is false.
  while (read(fd, &byte, 1) == 1) {
    if (byte == '\n') return true;
    line += byte;
  }
  return false;
}

}  // namespace

ReadyChild start_ready_child(const std::vector<std::string>& argv) {
  ReadyChild child;
  if (argv.empty()) return child;
  int out[2];
  if (pipe(out) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  if (posix_spawn(&child.pid, argv[0].c_str(), &actions, nullptr, arguments.data(), environ) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end open, a read would wait for ever instead of seeing the
  // child's end.
  close(out[1]);
  child.reports = out[0];
  if (child.pid > 0 && read_report_line(child.reports, child.last_report)) return child;
  // No whole line came, yet the child may still be running with its output closed; killing it
  // first keeps waitpid from blocking.
  if (child.pid > 0) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  close(child.reports);
  return ReadyChild{};
}

void read_last_report(ReadyChild& child) {
  // A separate string, because read_report_line clears its argument even when no further line
  // comes.
  std::string line;
  while (read_report_line(child.reports, line)) child.last_report = line;
  close(child.reports);
  child.reports = -1;
}
