// Writes one fix's rate records into the command being built: the whole
// records for electric drives, the commands, steps and event distances for
// the others.
#pragma once

struct RateCommand;
struct RateRecords;

void write_rate_command(const RateRecords& records, const RateCommand& command);
