/*
 * Supplies the runner that service pages use for programs and background jobs. Callers ask
 * service_runner() each time and get the installed runner, or else the machine's, which passes
 * programs to the command helpers and wraps a job as a Runnable for a new thread.
 */
#include "gui/shared/service/service_runner.h"

#include <utility>

#include "util/command_output.h"
#include "util/threading/runner.h"

namespace Gui {
namespace {

class ServiceJob final : public threading::Runnable {
 public:
  explicit ServiceJob(std::function<void()> job) : job_(std::move(job)) {}
  void run() override { job_(); }

 private:
  std::function<void()> job_;
};

class MachineServiceRunner final : public ServiceRunner {
 public:
  int run(const std::vector<std::string>& argv, std::string* output) override {
    return run_command_within(argv, kServiceProgramTimeoutMs, output);
  }
  bool start(const std::vector<std::string>& argv) override { return start_command(argv); }
  void run_job(std::function<void()> job) override {
    threading::Runner runner(new ServiceJob(std::move(job)));
    runner.create_thread();
  }
};

// Not owned: whoever installs a runner keeps it alive until it is replaced or reset to null.
ServiceRunner* installed_runner = nullptr;

}  // namespace

ServiceRunner& service_runner() {
  static MachineServiceRunner machine;
  return installed_runner != nullptr ? *installed_runner : machine;
}

void set_service_runner(ServiceRunner* runner) { installed_runner = runner; }

}  // namespace Gui
