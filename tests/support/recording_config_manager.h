// Test helper: a configuration manager, registered for its lifetime, that
// serves a configuration the test sets and keeps every change set it is
// handed instead of applying it, and the failures reported to it. The
// verdict callbacks of the change sets it keeps stay unanswered until the
// test accepts them, unless it has it refuse every commit with a sentence.
// Client/farm/field store edits are kept unrun.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_manager_impl.h"

class RecordingConfigManager final : public veltrin::config::PlanterConfigManager {
 public:
  using PlanterConfig = veltrin::config::PlanterConfig;

  explicit RecordingConfigManager(const PlanterConfig& current)
      : current_(std::make_shared<const PlanterConfig>(current),
                 std::make_shared<const veltrin::config::CTDependencyList>()) {}

  void queue_changes(std::shared_ptr<const PlanterConfig> changes, std::shared_ptr<const veltrin::config::WhiteOutList>,
                     veltrin::config::CommitCallback on_verdict) override {
    std::string refusal;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queued_.push_back(*changes);
      refusal = refusal_;
    }
    if (!on_verdict) return;
    if (refusal.empty()) {
      const std::lock_guard<std::mutex> lock(mutex_);
      verdicts_.push_back(std::move(on_verdict));
      return;
    }
    veltrin::config::CommitVerdict verdict;
    verdict.commit = veltrin::config::ValidationResult::failure(refusal);
    on_verdict(verdict);
  }
  // From now on every change handed over is refused with the sentence, its
  // verdict answered at once; an empty sentence drops the verdicts again.
  void refuse_commits(std::string sentence) {
    const std::lock_guard<std::mutex> lock(mutex_);
    refusal_ = std::move(sentence);
  }
  // Answers the verdicts kept since the last call: applied and saved.
  void accept_kept_commits() {
    std::vector<veltrin::config::CommitCallback> kept;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      kept = std::exchange(verdicts_, {});
    }
    for (const veltrin::config::CommitCallback& answer : kept) answer(veltrin::config::CommitVerdict{});
  }
  void before_validate(veltrin::config::CTPlanterConfig&) override {}
  void set_config(veltrin::config::ConfigRef config) override { current_ = std::move(config); }
  veltrin::config::ConfigRef thread_config() override { return current_; }
  void validate(const veltrin::config::CTMessage&, const veltrin::config::ValidationResult& result) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    reported_.push_back(result.message);
  }

  void edit_store(veltrin::config::StoreEdit edit) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    store_edits_.push_back(std::move(edit));
  }

  // The store edits handed over since the last call.
  std::vector<veltrin::config::StoreEdit> take_store_edits() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(store_edits_, {});
  }
  // The changes handed over since the last call.
  std::vector<PlanterConfig> take_queued() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(queued_, {});
  }
  // The messages of the failures reported since the last call.
  std::vector<std::string> take_reported() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(reported_, {});
  }

 private:
  veltrin::config::ConfigRef current_;
  mutable std::mutex mutex_;
  std::vector<PlanterConfig> queued_;
  std::vector<std::string> reported_;
  std::vector<veltrin::config::StoreEdit> store_edits_;
  std::vector<veltrin::config::CommitCallback> verdicts_;
  std::string refusal_;
};

// Registers a RecordingConfigManager for a scope and puts the manager
// registered before back after.
class ScopedConfigManager {
 public:
  explicit ScopedConfigManager(const veltrin::config::PlanterConfig& current = veltrin::config::PlanterConfig())
      : previous_(veltrin::config::registered_config_manager()),
        manager_(std::make_shared<RecordingConfigManager>(current)) {
    veltrin::config::register_config_manager(manager_);
  }
  ~ScopedConfigManager() { veltrin::config::register_config_manager(previous_); }
  ScopedConfigManager(const ScopedConfigManager&) = delete;
  ScopedConfigManager& operator=(const ScopedConfigManager&) = delete;

  RecordingConfigManager& operator*() const { return *manager_; }
  RecordingConfigManager* operator->() const { return manager_.get(); }

 private:
  std::shared_ptr<veltrin::config::PlanterConfigManager> previous_;
  std::shared_ptr<RecordingConfigManager> manager_;
};
