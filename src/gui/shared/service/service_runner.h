// What the hidden service pages hand off the GTK thread: the programs of
// the display's system image they run (fixed argument vectors, no shell)
// and the jobs that wait for a program, a copy or the configuration
// manager. The machine's runner serves the program; tests install a fake.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Gui {

// How long a service page's program may run before it is ended.
inline constexpr int kServiceProgramTimeoutMs = 60000;

class ServiceRunner {
 public:
  virtual ~ServiceRunner() = default;
  // Runs the program and waits for it, at most kServiceProgramTimeoutMs:
  // its exit status, -1 when it could not be started or was ended by a
  // signal, kCommandTimedOut when it ran too long. What it writes to
  // standard output is appended to *output when output is not null.
  virtual int run(const std::vector<std::string>& argv, std::string* output) = 0;
  // Starts the program and returns at once; false when it could not start.
  virtual bool start(const std::vector<std::string>& argv) = 0;
  // Runs the job once on a thread of its own.
  virtual void run_job(std::function<void()> job) = 0;
};

// The runner in use: the machine's unless a test installed another.
ServiceRunner& service_runner();
// Installs runner; null puts the machine's back. GTK thread only.
void set_service_runner(ServiceRunner* runner);

}  // namespace Gui
