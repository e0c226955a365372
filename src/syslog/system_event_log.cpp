/*
 * Runs the log as a single worker fed by an inbox. The free functions build a request, fill it and
 * post it to the process-wide log; the worker takes the requests in order, runs them against the
 * store and completes them. An asynchronous request is freed by the worker, a synchronous one by
 * its poster, which waits on a completion held on its own stack. syslog_create must come before
 * syslog_start, and the worker must have left its loop before the log is replaced.
 */
#include "syslog/system_event_log.h"

#include <memory>
#include <new>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/csv_export.h"
#include "syslog/event_paging.h"
#include "syslog/event_posting.h"

namespace {

// Packets of the inbox pool are aligned to 8 bytes.
static_assert(alignof(SyslogRequest) <= 8);

std::unique_ptr<SystemEventLog>& instance() {
  static std::unique_ptr<SystemEventLog> log;
  return log;
}

// The log whose worker runs on this thread, if any.
thread_local const SystemEventLog* worker_on_this_thread = nullptr;

// The request was built by placement new in pool memory, so its destructor is run by hand before
// the memory goes back.
void free_request(SyslogRequest* request) {
  request->~SyslogRequest();
  release_packet(request);
}

}  // namespace

// Requests posted after the stop request are still queued here. No worker may be running any more,
// as the inbox and the store go away next.
SystemEventLog::~SystemEventLog() {
  while (void* request = inbox_.pop()) complete_request(static_cast<SyslogRequest*>(request));
}

SyslogRequest* SystemEventLog::new_request(int32_t code) {
  // Building a new object resets the pool memory, so fields that a caller does not fill hold their
  // defaults.
  auto* request = new (inbox_.alloc(sizeof(SyslogRequest))) SyslogRequest{};
  request->code = code;
  return request;
}

// The worker may run and free the request at once, so the caller must not touch it after this
// call.
bool SystemEventLog::syslog_post_request(SyslogRequest* request) {
  if (request->code == SYSLOG_REQUEST_STOP) {
    // Flag and post form one step under the mutex; otherwise a synchronous request could pass the
    // flag check and still land behind the stop, where its poster would wait forever.
    std::lock_guard<std::mutex> lock(stop_mutex_);
    stop_posted_ = true;
    inbox_.post(request);
  } else {
    inbox_.post(request);
  }
  return true;
}

std::optional<int32_t> SystemEventLog::syslog_post_request_and_wait(SyslogRequest* request) {
  SyslogCompletion completion;
  request->completion = &completion;
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(stop_mutex_);
    // Compares with this log rather than testing for just any log thread: only this log's own
    // worker would be waiting for itself.
    if (!stop_posted_ && worker_on_this_thread != this) {
      inbox_.post(request);
      queued = true;
    }
  }
  std::optional<int32_t> result;
  if (queued) {
    std::unique_lock<std::mutex> lock(completion.mutex);
    // The predicate covers spurious wake-ups and a worker that finished before the wait began.
    completion.condition.wait(lock, [&completion] { return completion.done; });
    result = request->result;
  }
  free_request(request);
  return result;
}

void SystemEventLog::syslog_worker() {
  worker_on_this_thread = this;
  store_.syslog_clear();
  // The result is not needed: after a failed load the worker goes on with the entries parsed so
  // far, or with none.
  syslog_load(store_, folder_);
  int64_t now_absolute = 0;
  int64_t now_since_startup = 0;
  const bool absolute_valid = syslog_get_time(&now_absolute, &now_since_startup);
  store_.end_active_events(now_absolute, absolute_valid, now_since_startup);
  // Armed without waiting for an event, so that the entries just ended reach the file even when
  // nothing new is posted.
  save_remaining_us_ = kSyslogSaveDelayUs;
  bool stopping = false;
  while (!stopping) {
    SyslogRequest* request = next_request();
    if (request == nullptr) continue;
    stopping = request->code == SYSLOG_REQUEST_STOP;
    run_request(*request);
    // An armed timer is left alone, so a steady stream of events cannot keep pushing the save
    // back.
    if (request->code == SYSLOG_REQUEST_SEND_EVENT && !save_remaining_us_) save_remaining_us_ = kSyslogSaveDelayUs;
    // The last use of the request: on return it may already be freed, here or by its poster.
    complete_request(request);
  }
  syslog_save(store_, display_unit_, folder_);
  worker_on_this_thread = nullptr;
}

SyslogRequest* SystemEventLog::next_request() {
  if (!save_remaining_us_) return static_cast<SyslogRequest*>(inbox_.pop_wait(Inbox::kWaitForever));
  // With 1500 us left the wait below is (1500 + 999) / 1000 = 2 ms. Only the time really waited is
  // taken off, so a request that arrives after 400 us leaves 1100 us.
  const int64_t waited_from_us = clock_.monotonic_us();
  // Whole milliseconds, rounded up so that a wait never returns before the
  // timer has run out.
  auto* request = static_cast<SyslogRequest*>(inbox_.pop_wait((*save_remaining_us_ + 999) / 1000));
  *save_remaining_us_ -= clock_.monotonic_us() - waited_from_us;
  // This save comes before a request popped in the same call is run, so an event in that request
  // arms the timer anew and goes into the next save.
  if (*save_remaining_us_ <= 0) {
    syslog_save(store_, display_unit_, folder_);
    save_remaining_us_.reset();
  }
  return request;
}

void SystemEventLog::run_request(SyslogRequest& request) {
  // The sync and stop requests do their work by being run in order; any
  // other code is completed without effect.
  switch (request.code) {
    case SYSLOG_REQUEST_TRIM:
      store_.syslog_purge();
      break;
    case SYSLOG_REQUEST_DISPLAY_UNIT_INFO: display_unit_ = request.display_unit; break;
    case SYSLOG_REQUEST_SEND_EVENT:
      store_.syslog_process_event(std::move(request.record));
      break;
    case SYSLOG_REQUEST_FILTER: filter_ = request.filter; break;
    case SYSLOG_REQUEST_CLEAR:
      store_.syslog_clear();
      break;
    case SYSLOG_REQUEST_PAGE:
      syslog_send_page_at_offset(store_, filter_, request.page_offset, request.page_entries);
      break;
    case SYSLOG_REQUEST_LAST_PAGE: syslog_send_last_page(store_, filter_); break;
    case SYSLOG_REQUEST_EVENT: syslog_send_event_page(store_, filter_, request.event_code); break;
    case SYSLOG_REQUEST_EXPORT: request.result = syslog_export_csv(store_, filter_, folder_) ? 1 : 0; break;
    default: break;
  }
}

void SystemEventLog::complete_request(SyslogRequest* request) {
  SyslogCompletion* completion = request->completion;
  if (completion == nullptr) {
    free_request(request);
    return;
  }
  // Notifying under the mutex keeps the completion alive: the poster cannot return from its wait,
  // and so end the completion's life, until the lock is released.
  std::lock_guard<std::mutex> lock(completion->mutex);
  completion->done = true;
  completion->condition.notify_all();
}

SystemEventLog* system_event_log() { return instance().get(); }

void syslog_create(ClockSource& clock, const std::string& folder) {
  // The old log is destroyed before the new one is built; pointers taken from system_event_log()
  // earlier are dangling afterwards.
  instance().reset();
  instance() = std::make_unique<SystemEventLog>(clock, folder);
}

void syslog_start() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Starting\n", get_current_time_us());
  system_event_log()->syslog_worker();
}

gpointer syslog_thread(gpointer) {
  syslog_start();
  return nullptr;
}

bool syslog_request_sync() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Processing events synchronously\n", get_current_time_us());
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  // Nothing sets the result of a sync, so false comes back whether it ran or was refused.
  return log->syslog_post_request_and_wait(log->new_request(SYSLOG_REQUEST_SYNC)).value_or(0) != 0;
}

bool syslog_request_trim() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Forcing trim log\n", get_current_time_us());
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  return log->syslog_post_request(log->new_request(SYSLOG_REQUEST_TRIM));
}

bool syslog_request_display_unit_info(uint32_t hardware_version, uint32_t serial_number) {
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  SyslogRequest* request = log->new_request(SYSLOG_REQUEST_DISPLAY_UNIT_INFO);
  request->display_unit = {hardware_version, serial_number};
  return log->syslog_post_request(request);
}

bool syslog_set_display_unit_info(uint32_t hardware_version, uint32_t serial_number) {
  if (opt::disable_system_log) return true;
  return syslog_request_display_unit_info(hardware_version, serial_number);
}

bool syslog_request_send_event(SyslogEventRecord record) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Sending event %d - %s\n", get_current_time_us(), record.event_code,
                 record.active ? "TRUE" : "FALSE");
  }
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  SyslogRequest* request = log->new_request(SYSLOG_REQUEST_SEND_EVENT);
  request->record = std::move(record);
  return log->syslog_post_request(request);
}

void syslog_request_filter(int32_t system_id, int32_t component_id, int32_t component_index) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Setting filter system %d, component %d\n", get_current_time_us(), system_id,
                 component_id);
  }
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return;
  SyslogRequest* request = log->new_request(SYSLOG_REQUEST_FILTER);
  request->filter = {system_id, component_id, component_index};
  // The worker changes the filter in its turn, so a page request queued earlier still uses the old
  // filter and one queued later uses the new one.
  log->syslog_post_request(request);
}

bool syslog_request_clear() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Clearing log\n", get_current_time_us());
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  return log->syslog_post_request(log->new_request(SYSLOG_REQUEST_CLEAR));
}

bool syslog_request_page(int32_t offset, int32_t entries) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Requesting page offset %d (%d entries)\n", get_current_time_us(), offset, entries);
  }
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  SyslogRequest* request = log->new_request(SYSLOG_REQUEST_PAGE);
  request->page_offset = offset;
  request->page_entries = entries;
  return log->syslog_post_request(request);
}

bool syslog_request_last_page() {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Requesting last page (%d entries)\n", get_current_time_us(),
                 kSyslogLastPageEntries);
  }
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  return log->syslog_post_request(log->new_request(SYSLOG_REQUEST_LAST_PAGE));
}

void syslog_request_event(int32_t event_code) {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Requesting event %d\n", get_current_time_us(), event_code);
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return;
  SyslogRequest* request = log->new_request(SYSLOG_REQUEST_EVENT);
  request->event_code = event_code;
  log->syslog_post_request(request);
}

bool syslog_request_export() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Exporting log\n", get_current_time_us());
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  // A refused request has no result and counts as a failed export.
  return log->syslog_post_request_and_wait(log->new_request(SYSLOG_REQUEST_EXPORT)).value_or(0) != 0;
}

bool syslog_request_stop() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Stopping\n", get_current_time_us());
  SystemEventLog* log = system_event_log();
  if (log == nullptr) return false;
  // Returns once queued. The worker may still have requests to run and the final save to write, so
  // its thread must end before the log is replaced.
  return log->syslog_post_request(log->new_request(SYSLOG_REQUEST_STOP));
}
