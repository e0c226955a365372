// The one-shot jobs on field-map files (packing and unpacking), each on a
// thread of its own. Their waits end early when the jobs are stopped, and
// stop_field_map_jobs, called at the data processing shut-down, joins every
// job thread, so no job touches files while the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Runs body once on a new thread. False when the jobs are being stopped,
// or, after printing "Failed to create thread: %s\n", when no thread could
// be made; body is not run then.
bool start_field_map_job(const std::string &name, std::function<void()> body);

// Waits up to the given time; false when the jobs are being stopped, at
// once or while waiting.
bool field_map_job_wait(int64_t microseconds);

// True while stop_field_map_jobs runs: a job ends at its next check.
bool field_map_jobs_stopping();

// Wakes every wait and joins every job thread; jobs may start again after.
void stop_field_map_jobs();
