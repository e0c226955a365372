// The slow file work of the screens (exports, imports, listings of a drive,
// reading a prescription): each job runs on a thread of its own, never on
// the GTK thread, and hands back what the screen does with its outcome,
// which then runs on the GTK thread. Tests replace the runner to run the
// jobs at once.
#pragma once

#include <functional>

namespace Gui {

// What runs on the GTK thread once the job has ended; may be empty.
using DataJobFinish = std::function<void()>;
// The work off the GTK thread.
using DataJob = std::function<DataJobFinish()>;
// Throws std::system_error when it cannot start the job.
using DataJobRunner = std::function<void(DataJob job)>;

// Any thread. False when no thread could be started: the job never runs.
bool run_data_job(DataJob job);

// Null restores the default runner (a detached thread per job whose finish
// is posted to the GTK thread).
void set_data_job_runner(DataJobRunner runner);

}  // namespace Gui
