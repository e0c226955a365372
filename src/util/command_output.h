// Running an external program from an argument vector, without a shell.
#pragma once

#include <cstdint>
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

// The same, with no file that the program writes growing past
// max_file_bytes: a write beyond ends the program (-1) without a core file.
int run_command_with_file_limit(const std::vector<std::string>& argv, uint64_t max_file_bytes);

struct CommandOutputCount {
  int status = -1;     // as read_command_output's; -1 also when ended early
  uint64_t bytes = 0;  // more than the limit when ended early
};

// Counts what the program writes to standard output without keeping it,
// and ends the program as soon as more than limit bytes have come.
CommandOutputCount count_command_output(const std::vector<std::string>& argv, uint64_t limit);

// Starts the program and returns at once, without waiting for it; the
// program is never this process's child, so nothing is left to reap.
// False when it could not be started.
bool start_command(const std::vector<std::string>& argv);

// The status of a run that reached its time-out and was ended.
inline constexpr int kCommandTimedOut = -2;

// As read_command_output (output not null) or run_command (null), but the
// program is killed once it has run timeout_ms milliseconds; it then
// returns kCommandTimedOut. Output read up to then stays in *output.
int run_command_within(const std::vector<std::string>& argv, int timeout_ms, std::string* output);
