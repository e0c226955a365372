// Running an external program from an argument vector, without a shell.
#pragma once

#include <string>
#include <vector>

// Starts argv[0] (searched on PATH) with the given argument vector; no shell
// takes part, so no argument is interpreted. Appends everything the program
// writes to standard output to output and returns its exit status once it
// has ended; -1 when it could not be started or was ended by a signal.
int read_command_output(const std::vector<std::string>& argv, std::string& output);

// The same without collecting anything: the program writes to this
// process's standard output and error. Returns its exit status once it has
// ended; -1 when it could not be started or was ended by a signal.
int run_command(const std::vector<std::string>& argv);

// Starts the program and returns at once, without waiting for it; the
// program is never this process's child, so nothing is left to reap.
// False when it could not be started.
bool start_command(const std::vector<std::string>& argv);
