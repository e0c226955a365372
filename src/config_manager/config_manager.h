// The configuration manager: one object with a thread of its own that owns
// the planter configuration in force. Every change, load, save and
// replacement is a request in its inbox, served one after the other in
// arrival order on its thread; each thread of the program reads its own
// snapshot of the configuration through thread-local storage.
//
// Lifecycle: not started (no manager; ConfigRef::current gives empty
// defaults) -> running -> stopped. Once stopped, a request fails at once:
// waiting callers get a failure reply, queued changes are logged as lost.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/change_set/config_data_snapshot.h"
#include "config/change_set/config_manager_impl.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "config/change_set/validation_result.h"
#include "config_manager/config_requests.h"
#include "thread_comm/inbox.h"
#include "util/thread_local_accessor.h"

namespace ThreadComm {

class DUConfigManagerImpl : public veltrin::config::PlanterConfigManager {
 public:
  using PlanterConfig = veltrin::config::PlanterConfig;
  using ConfigRef = veltrin::config::ConfigRef;
  using ValidationResult = veltrin::config::ValidationResult;

  DUConfigManagerImpl();
  ~DUConfigManagerImpl() override;
  DUConfigManagerImpl(const DUConfigManagerImpl&) = delete;
  DUConfigManagerImpl& operator=(const DUConfigManagerImpl&) = delete;

  // Creates the process-wide manager, registers it with the change-set
  // layer and starts its thread.
  static void start();
  // Stops the process-wide manager's thread after the requests before it.
  static void stop();
  // The process-wide manager, or null before start().
  static std::shared_ptr<DUConfigManagerImpl> instance();

  // The change-set layer's calls.
  void queue_changes(std::shared_ptr<const PlanterConfig> changes,
                     std::shared_ptr<const veltrin::config::WhiteOutList> white_outs,
                     veltrin::config::CommitCallback on_verdict) override;
  void before_validate(veltrin::config::CTPlanterConfig& tree) override;
  void publish_changes(std::shared_ptr<const PlanterConfig> changes,
                       std::shared_ptr<const veltrin::config::WhiteOutList> white_outs) override;
  void set_config(ConfigRef config) override;
  ConfigRef thread_config() override;
  void validate(const veltrin::config::CTMessage& tree, const ValidationResult& result) override;
  void edit_store(veltrin::config::StoreEdit edit) override;

  // A whole configuration from the companion application; not waited for.
  void replace(std::shared_ptr<const PlanterConfig> config);
  // Makes the snapshot the calling thread's configuration.
  void set_thread_config(ConfigRef config);
  // The configuration in force: the one the manager thread made current last.
  ConfigRef config_in_force() override;

  // Queues a request; false (and the request freed) once the manager has
  // stopped or before it started.
  bool post(ConfigRequest* request);
  bool on_manager_thread() const;

  // The work of the requests, on the manager thread.
  ValidationResult load(const ConfigLoadSpec& load_request, PlanterConfig* target);
  ValidationResult apply_full(std::shared_ptr<const PlanterConfig> config, int mode);
  ValidationResult save(ConfigRef config);
  void distribute(const ConfigRef& config);

 private:
  void start_thread(const std::shared_ptr<DUConfigManagerImpl>& self);
  void stop_thread();
  void run();
  // Serves one request; false for the stop request.
  bool serve(ConfigRequest* request);
  void serve_load(ConfigRequest* request);
  void reply(const ConfigRequest& request, int32_t kind, const ValidationResult& result, bool with_config);
  // Fails the requests left in the inbox once the loop has ended.
  void close_inbox();
  bool may_write_working_set(std::string* reason) const;
  // A commit or replacement is in force but not on the disk: the system
  // event and the operator's popup say so.
  void report_save_failure(const ValidationResult& saved);
  // Hands the display settings on to the threads the first time and
  // whenever they changed.
  void hand_on_display_settings();
  // The configuration about to be made current with its sequence number:
  // the next one when it differs from the one distributed last, else that
  // one's, as the threads' copies change only when it differs.
  ConfigRef numbered(const ConfigRef& config);

  Inbox inbox_;
  std::unique_ptr<std::thread> thread_;
  std::atomic<std::thread::id> thread_id_{};
  std::atomic<bool> closed_{true};
  std::atomic<int> posting_{0};
  veltrin::thread::ThreadLocalAccessor<ConfigRef> tls_;

  bool publishing_suppressed_ = false;
  bool loaded_from_data_file_ = false;
  bool just_loaded_ = false;
  // A configuration has been loaded or replaced as a whole since start.
  bool has_loaded_ = false;
  // The configuration in force came from the demo or simulation files.
  bool from_demo_files_ = false;

  mutable std::mutex in_force_mutex_;
  ConfigRef in_force_;
  // The snapshot as last saved.
  ConfigData current_;
  ConfigRef distributed_;
  std::unique_ptr<std::string> distributed_bytes_;
  // The display settings as last handed on; none were before the first.
  DisplayConfig display_settings_;
  bool display_settings_handed_on_ = false;
  // The result of the save that followed the last configuration made current.
  ValidationResult applied_save_;
  // The sequence number of the last configuration made current.
  uint64_t applied_sequence_ = 0;
};

// Synchronous load and save: post the request and wait for the manager's
// reply. A load also makes the loaded configuration the calling thread's.
// Both fail at once when no manager runs or when called on its thread.
veltrin::config::ValidationResult config_request_load(const ConfigLoadSpec& load_request);
veltrin::config::ValidationResult config_request_save();
// A save nobody waits for, for a thread that must not stand behind the disk;
// any thread. The manager logs and shows its failure as after a commit.
// False when no manager runs to take it.
bool config_post_save();

// What backups and exports write: the manager's configuration in force, or
// the calling thread's when no manager runs. A thread's own snapshot may lag
// behind the configuration in force until it takes its next packet.
veltrin::config::ConfigRef config_in_force();

}  // namespace ThreadComm
