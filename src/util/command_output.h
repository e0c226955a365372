// Running an external program and collecting what it writes.
#pragma once

#include <string>
#include <vector>

// Starts argv[0] (searched on PATH) with the given argument vector; no shell
// takes part, so no argument is interpreted. Appends everything the program
// writes to standard output to output and returns its exit status once it
// has ended; -1 when it could not be started or was ended by a signal.
int read_command_output(const std::vector<std::string>& argv, std::string& output);
