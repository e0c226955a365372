// The manager's lifecycle, its request queue and loop, the synchronous
// requests, each thread's snapshot and the change-set layer's hooks. The
// work of loads and saves is in manager/config_manager_load.cpp and
// manager/config_manager_save.cpp.
#include "config_manager/config_manager.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "PlanterConfigMsg.pb.h"
#include "companion/protobuf_utils.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_changes.h"
#include "config/ct/ct_message.h"
#include "config_manager/config_saver.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

using veltrin::config::ValidationResult;

const char kManagerNotAvailable[] = "The configuration manager is not available.";

// Companion message of each committed change (PlanterConfigChanges).
constexpr uint32_t kCompanionPlanterConfigChangesId = 0xE0010002;

// The one manager of the process. The mutex guards the pointer only, not the manager's own state.
struct ProcessManager {
  std::mutex mutex;
  std::shared_ptr<DUConfigManagerImpl> manager;
};

ProcessManager& process_manager() {
  static ProcessManager instance;
  return instance;
}

int32_t reply_kind_for(int32_t request_kind) {
  switch (request_kind) {
    case CONFIG_REQUEST_LOAD:
      return CONFIG_REPLY_LOAD;
    case CONFIG_REQUEST_REPLACE:
      return CONFIG_REPLY_REPLACE;
    case CONFIG_REQUEST_MODIFY:
      return CONFIG_REPLY_MODIFY;
    // Every other kind, a stop or a store edit included, is answered as a save.
    default:
      return CONFIG_REPLY_SAVE;
  }
}

// Deletes the snapshot kept in a thread's slot; the slot's constructor receives it as its clean-up
// function.
void delete_thread_config(void* value) { delete static_cast<veltrin::config::ConfigRef*>(value); }

// Posts a request and sleeps until the manager answers. It owns the request until post takes it,
// and owns the reply it gets back. With take_config, a configuration in the reply also becomes the
// calling thread's snapshot.
ValidationResult request_and_wait(ConfigRequest* request, bool take_config) {
  const std::shared_ptr<DUConfigManagerImpl> manager = DUConfigManagerImpl::instance();
  // The manager thread serves the inbox, so waiting here on that thread would wait for itself for
  // ever.
  if (!manager || manager->on_manager_thread()) {
    if (manager)
      debug_printf(DLOG_TS "CONFIG: Synchronous request on the manager thread refused\n", get_current_time_us());
    delete_config_request(request);
    return ValidationResult::failure(translate(kManagerNotAvailable));
  }
  // Shared between this call and the request, so the queue lives as long as either one needs it.
  auto queue = std::make_shared<Inbox>();
  request->reply = queue;
  // post deletes a request it refuses, so the request must not be touched after this line in
  // either case.
  if (!manager->post(request)) return ValidationResult::failure(translate(kManagerNotAvailable));
  // There is no time limit. The wait also ends at shut-down, because close_inbox answers the
  // requests still queued.
  auto* reply = static_cast<ConfigReply*>(queue->pop_wait(Inbox::kWaitForever));
  if (take_config && !reply->config.empty()) manager->set_thread_config(reply->config);
  ValidationResult result{reply->ok, reply->message};
  delete_config_reply(reply);
  return result;
}

}  // namespace

// Both configurations start as the default one, so readers find something usable before the first
// load.
DUConfigManagerImpl::DUConfigManagerImpl()
    : tls_(&delete_thread_config), in_force_(ConfigRef::make_default()), distributed_(ConfigRef::make_default()) {}

DUConfigManagerImpl::~DUConfigManagerImpl() {
  // Snapshots other threads still hold in this slot go with their threads'
  // ends only while the slot lives; the calling thread's goes now.
  delete tls_.get();
  tls_.set(nullptr);
}

void DUConfigManagerImpl::start() {
  // An earlier manager is stopped and joined first, so two manager threads never run side by side
  // through this call.
  stop();
  auto manager = std::make_shared<DUConfigManagerImpl>();
  {
    ProcessManager& process = process_manager();
    std::lock_guard<std::mutex> lock(process.mutex);
    process.manager = manager;
  }
  // Registered before the thread starts, so the change-set layer already knows the manager when
  // the first request is served.
  veltrin::config::register_config_manager(manager);
  manager->start_thread(manager);
}

void DUConfigManagerImpl::stop() {
  // The stopped manager stays in its place. Later posts still reach it and are refused through
  // closed_.
  if (const std::shared_ptr<DUConfigManagerImpl> manager = instance()) manager->stop_thread();
}

std::shared_ptr<DUConfigManagerImpl> DUConfigManagerImpl::instance() {
  ProcessManager& process = process_manager();
  std::lock_guard<std::mutex> lock(process.mutex);
  // Returns a shared copy taken under the lock, so the caller's manager stays alive even if start
  // puts another in its place.
  return process.manager;
}

void DUConfigManagerImpl::start_thread(const std::shared_ptr<DUConfigManagerImpl>& self) {
  closed_.store(false);
  // The thread holds its own share of the manager, so the object can't be destroyed while run is
  // still using it.
  thread_ = std::make_unique<std::thread>([self] { self->run(); });
}

void DUConfigManagerImpl::stop_thread() {
  // A second stop finds no thread and does nothing.
  if (!thread_) return;
  // The stop travels through the inbox like any other request, so a request being served is
  // finished first. join then waits until close_inbox has answered what is left.
  post(new_config_request(CONFIG_REQUEST_STOP));
  thread_->join();
  thread_.reset();
}

// Takes ownership of the request in both cases: the manager thread deletes it after serving, or it
// is deleted here when the inbox is closed.
bool DUConfigManagerImpl::post(ConfigRequest* request) {
  // Counted before closed_ is read. If close_inbox sets closed_ just after the test below, it sees
  // a count of 1 and waits until the request is in the inbox, where the drain finds it. Testing
  // first and counting afterwards could leave a request that nobody answers.
  posting_.fetch_add(1);
  if (closed_.load()) {
    posting_.fetch_sub(1);
    delete_config_request(request);
    return false;
  }
  inbox_.post(request);
  posting_.fetch_sub(1);
  return true;
}

bool DUConfigManagerImpl::on_manager_thread() const { return thread_id_.load() == std::this_thread::get_id(); }

void DUConfigManagerImpl::run() {
  thread_id_.store(std::this_thread::get_id());
  bool running = true;
  while (running) {
    auto* request = static_cast<ConfigRequest*>(inbox_.pop_wait(Inbox::kWaitForever));
    // The request is deleted right after it is served, so anything that must outlive this step has
    // to be copied or shared by then.
    running = serve(request);
    delete_config_request(request);
  }
  // Done on the manager thread as its last act, so no request is being served while the rest are
  // refused.
  close_inbox();
}

void DUConfigManagerImpl::close_inbox() {
  // Set before the count is read; the other order would let a new sender slip in between.
  closed_.store(true);
  // A sender that saw the manager open finishes its post before the drain.
  while (posting_.load() != 0) std::this_thread::yield();
  while (auto* request = static_cast<ConfigRequest*>(inbox_.pop())) {
    const ValidationResult refused = ValidationResult::failure(translate(kManagerNotAvailable));
    if (request->kind == CONFIG_REQUEST_MODIFY || request->kind == CONFIG_REQUEST_REPLACE) {
      debug_printf(DLOG_TS "CONFIG: Configuration change after shut-down not applied\n", get_current_time_us());
    }
    // Whoever waits for a verdict is told here and whoever waits on a queue is told below, so
    // neither is left waiting.
    if (request->on_verdict) request->on_verdict({refused, ValidationResult::success()});
    reply(*request, reply_kind_for(request->kind), refused, false);
    delete_config_request(request);
  }
}

bool DUConfigManagerImpl::serve(ConfigRequest* request) {
  switch (request->kind) {
    case CONFIG_REQUEST_MODIFY: {
      // Reset first, so the result of an earlier request's save can't be taken for this one's.
      applied_save_ = ValidationResult::success();
      const ValidationResult result = veltrin::config::apply_changes(request->changes, request->white_outs, 0);
      ValidationResult saved;
      if (result.ok) {
        saved = applied_save_;
        report_save_failure(saved);
      } else {
        debug_printf(DLOG_TS "CONFIG: Config modify failed: %s\n", get_current_time_us(), result.message.c_str());
      }
      if (request->on_verdict) {
        veltrin::config::CommitVerdict verdict{result, saved};
        // The sequence is given only for a change that was applied; after a refusal the member
        // would still belong to an earlier one.
        if (result.ok) verdict.applied_sequence = applied_sequence_;
        request->on_verdict(verdict);
      }
      // The configuration goes with the reply even when the change was refused.
      reply(*request, CONFIG_REPLY_MODIFY, result, true);
      return true;
    }
    case CONFIG_REQUEST_LOAD:
      serve_load(request);
      return true;
    case CONFIG_REQUEST_SAVE: {
      // What is saved is the manager thread's own snapshot, not that of the thread that asked.
      const ValidationResult saved = save(thread_config());
      // Nobody hears the result of a save posted without a reply queue.
      if (!request->reply) report_save_failure(saved);
      reply(*request, CONFIG_REPLY_SAVE, saved, false);
      return true;
    }
    case CONFIG_REQUEST_REPLACE: {
      if (opt::d_config_changes || opt::d_detailed_log) {
        debug_printf(DLOG_TS "CONFIG: Replacing config with: %s\n", get_current_time_us(),
                     request->config->DebugString().c_str());
      }
      const bool had_loaded = has_loaded_;
      const bool was_from_demo = from_demo_files_;
      // The two flags are set before the configuration is applied and put back if it is refused. A
      // refused replacement during a demo, for example, leaves from_demo_files_ true as before.
      has_loaded_ = true;
      from_demo_files_ = false;
      applied_save_ = ValidationResult::success();
      const ValidationResult result = apply_full(request->config, 0);
      if (result.ok) {
        report_save_failure(applied_save_);
      } else {
        has_loaded_ = had_loaded;
        from_demo_files_ = was_from_demo;
      }
      reply(*request, CONFIG_REPLY_REPLACE, result, true);
      return true;
    }
    case CONFIG_REQUEST_EDIT_STORE: {
      {
        // The saves the edit asks for are noted, not waited for: this
        // thread cannot wait on itself, and it saves right after the edit.
        const ConfigSaver edit_saves;
        // The edit runs on the manager thread, so it never overlaps a load, a save or another edit
        // served here.
        request->store_edit();
        // Cleared because the save after this block covers whatever the edit asked for.
        ConfigSaver::thread_state().pending = false;
      }
      // The edit heard its saves succeed: a failure is reported as after a commit.
      report_save_failure(save(thread_config()));
      // A selection the edit changed is announced once the save has sent its configuration.
      ConfigSaver::announce_deferred_selection();
      return true;
    }
    case CONFIG_REQUEST_STOP:
      // Ends the loop in run, which then closes the inbox.
      return false;
    default:
      return true;
  }
}

void DUConfigManagerImpl::reply(const ConfigRequest& request, int32_t kind, const ValidationResult& result,
                                bool with_config) {
  // Requests posted without a queue, such as those of config_post_save, get no answer.
  if (!request.reply) return;
  ConfigReply* answer = new_config_reply(kind);
  answer->ok = result.ok;
  answer->message = result.message;
  // Left empty unless asked for; request_and_wait then keeps the caller's snapshot as it is.
  if (with_config) answer->config = thread_config();
  // The receiver takes over the reply and deletes it, as request_and_wait does.
  request.reply->post(answer);
}

// Returns without waiting for the change to be applied. The verdict normally comes later on the
// manager thread, but when the request is refused the callback runs at once on the calling thread,
// so it must cope with both.
void DUConfigManagerImpl::queue_changes(std::shared_ptr<const PlanterConfig> changes,
                                        std::shared_ptr<const veltrin::config::WhiteOutList> white_outs,
                                        veltrin::config::CommitCallback on_verdict) {
  if (opt::d_config_changes) {
    debug_printf(DLOG_TS "CONFIG: Config change: %s\n%s\n", get_current_time_us(), changes->DebugString().c_str(), "");
  }
  ConfigRequest* request = new_config_request(CONFIG_REQUEST_MODIFY);
  request->changes = std::move(changes);
  request->white_outs = std::move(white_outs);
  // Copied rather than moved, because the callback is needed again below if the post fails.
  request->on_verdict = on_verdict;
  if (!post(request)) {
    debug_printf(DLOG_TS "CONFIG: Config change not applied: the configuration manager is not running\n",
                 get_current_time_us());
    if (on_verdict)
      on_verdict({ValidationResult::failure(translate(kManagerNotAvailable)), ValidationResult::success()});
  }
}

void DUConfigManagerImpl::edit_store(veltrin::config::StoreEdit edit) {
  ConfigRequest* request = new_config_request(CONFIG_REQUEST_EDIT_STORE);
  request->store_edit = std::move(edit);
  // The edit has no callback, so a refusal shows only in the log.
  if (!post(request)) {
    debug_printf(DLOG_TS "CONFIG: Client/farm/field edit not applied: the configuration manager is not running\n",
                 get_current_time_us());
  }
}

void DUConfigManagerImpl::replace(std::shared_ptr<const PlanterConfig> config) {
  // A null configuration is ignored, which lets serve use the pointer without testing it.
  if (config == nullptr) return;
  if (opt::d_config_changes) {
    debug_printf(DLOG_TS "CONFIG: Replacing config: %s\n%s\n", get_current_time_us(), config->DebugString().c_str(),
                 "");
  }
  ConfigRequest* request = new_config_request(CONFIG_REQUEST_REPLACE);
  request->config = std::move(config);
  if (!post(request)) {
    debug_printf(DLOG_TS "CONFIG: Config replacement not applied: the configuration manager is not running\n",
                 get_current_time_us());
  }
}

void DUConfigManagerImpl::publish_changes(std::shared_ptr<const PlanterConfig> changes,
                                          std::shared_ptr<const veltrin::config::WhiteOutList> white_outs) {
  if (publishing_suppressed_) return;
  // A list with no entries is treated like no list, so the message is then built from the changes
  // alone.
  const bool has_white_outs = white_outs != nullptr && white_outs->white_out_size() > 0;
  const veltrin::config::PlanterConfigChanges message =
      veltrin::config::make_config_changes(*changes, has_white_outs ? white_outs.get() : nullptr);
  veltrin::protobuf::utils::ProtobufUtils::sendMessage(kCompanionPlanterConfigChangesId, message);
}

// Each thread has its own snapshot, created as the default configuration at first use. It changes
// only through set_thread_config, so a thread keeps a steady view while the manager moves on.
veltrin::config::ConfigRef DUConfigManagerImpl::thread_config() {
  ConfigRef* held = tls_.get();
  if (held == nullptr) {
    held = new ConfigRef(ConfigRef::make_default());
    // If the slot can't take the pointer, the caller gets a copy and the allocation is freed; the
    // next call tries again.
    if (!tls_.set(held)) {
      ConfigRef fallback = *held;
      delete held;
      return fallback;
    }
  }
  return *held;
}

void DUConfigManagerImpl::set_thread_config(ConfigRef config) {
  ConfigRef* previous = tls_.get();
  auto* next = new ConfigRef(std::move(config));
  // The new snapshot is stored before the old one is deleted, so the slot never points to freed
  // memory. If storing fails, the thread keeps the old snapshot.
  if (!tls_.set(next)) {
    delete next;
    return;
  }
  delete previous;
}

veltrin::config::ConfigRef DUConfigManagerImpl::config_in_force() {
  // The copy is made under the lock, so a reader never sees the reference while it is being
  // exchanged.
  std::lock_guard<std::mutex> lock(in_force_mutex_);
  return in_force_;
}

// Makes no check itself: it logs a result already reached. The whole overlay is printed only with
// the detailed or change logging switched on.
void DUConfigManagerImpl::validate(const veltrin::config::CTMessage& tree, const ValidationResult& result) {
  const google::protobuf::Message* overlay = tree.overlay_message();
  if ((opt::d_detailed_log || opt::d_config_changes) && overlay != nullptr) {
    debug_printf(DLOG_TS "CONFIG: validate() failed: %s: %s\n", get_current_time_us(), overlay->DebugString().c_str(),
                 result.message.c_str());
  } else {
    debug_printf(DLOG_TS "CONFIG: validate() failed: %s\n", get_current_time_us(), result.message.c_str());
  }
}

ValidationResult config_request_load(const ConfigLoadSpec& load_request) {
  ConfigRequest* request = new_config_request(CONFIG_REQUEST_LOAD);
  // Copied into the request, so it does not depend on the caller's object.
  request->load_request = load_request;
  // With true, the calling thread sees the loaded configuration in its snapshot as soon as this
  // returns.
  return request_and_wait(request, true);
}

veltrin::config::ConfigRef config_in_force() {
  const std::shared_ptr<DUConfigManagerImpl> manager = DUConfigManagerImpl::instance();
  // Without a manager the current ConfigRef is used instead, so callers get a configuration in
  // either case.
  return manager ? manager->config_in_force() : veltrin::config::ConfigRef::current();
}

// A save changes no configuration, so the caller's snapshot is left alone.
ValidationResult config_request_save() { return request_and_wait(new_config_request(CONFIG_REQUEST_SAVE), false); }

// True means the save was queued, not that it succeeded. No reply queue is set, so serve reports a
// failure itself. As it doesn't wait, the manager thread may call it too.
bool config_post_save() {
  const std::shared_ptr<DUConfigManagerImpl> manager = DUConfigManagerImpl::instance();
  return manager && manager->post(new_config_request(CONFIG_REQUEST_SAVE));
}

}  // namespace ThreadComm
