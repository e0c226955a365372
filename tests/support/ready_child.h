// Starting a helper program for a kill test: its standard output goes to a
// pipe, and the start returns once the program wrote its first byte there
// (its sign that it did its first unit of work).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// argv[0] is the program's path. The child's id once it wrote its first
// byte; -1 when it could not start or ended first (it is then reaped).
pid_t start_ready_child(const std::vector<std::string>& argv);
