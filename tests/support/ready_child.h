// Starting a helper program for a kill test: its standard output goes to a
// pipe on which it reports each unit of work it finished, one line each, and
// the start returns once the first line is in (its sign that it did its
// first unit of work).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ReadyChild {
  pid_t pid = -1;
  int reports = -1;         // the read end of the child's standard output
  std::string last_report;  // the last whole line read, without its newline
};

// argv[0] is the program's path. The child once it reported its first unit;
// pid -1 when it could not start or ended first (it is then reaped).
ReadyChild start_ready_child(const std::vector<std::string>& argv);

// Once the child has ended: reads the rest of its reports, keeps the last
// whole line in last_report and closes the pipe.
void read_last_report(ReadyChild& child);
