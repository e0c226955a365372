// A service runner for the tests of the hidden service pages: installed
// for its lifetime, it records every program run or started, answers each
// run with the status and output scripted for its program (0 and nothing
// by default), and runs every job at once on the caller's thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/shared/service/service_runner.h"

namespace Gui::test {

class FakeServiceRunner final : public ServiceRunner {
 public:
  struct Answer {
    int status = 0;
    std::string output;
  };

  FakeServiceRunner() { set_service_runner(this); }
  ~FakeServiceRunner() override { set_service_runner(nullptr); }
  FakeServiceRunner(const FakeServiceRunner&) = delete;
  FakeServiceRunner& operator=(const FakeServiceRunner&) = delete;

  int run(const std::vector<std::string>& argv, std::string* output) override {
    ran_.push_back(argv);
    const auto scripted = answers_.find(argv.empty() ? std::string() : argv[0]);
    const Answer answer = scripted != answers_.end() ? scripted->second : Answer{};
    if (output != nullptr) *output += answer.output;
    return answer.status;
  }
  bool start(const std::vector<std::string>& argv) override {
    started_.push_back(argv);
    return start_succeeds_;
  }
  void run_job(std::function<void()> job) override {
    ++jobs_;
    job();
  }

  // The answer of every later run of the program (argv[0]).
  void answer(const std::string& program, int status, std::string output = {}) {
    answers_[program] = Answer{status, std::move(output)};
  }
  void fail_starts() { start_succeeds_ = false; }
  std::vector<std::vector<std::string>> take_ran() { return std::exchange(ran_, {}); }
  std::vector<std::vector<std::string>> take_started() { return std::exchange(started_, {}); }
  int jobs() const { return jobs_; }

 private:
  std::map<std::string, Answer> answers_;
  std::vector<std::vector<std::string>> ran_;
  std::vector<std::vector<std::string>> started_;
  bool start_succeeds_ = true;
  int jobs_ = 0;
};

}  // namespace Gui::test
