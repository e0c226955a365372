#include "syslog/system_event_log.h"

#include <memory>

#include "app/options.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

std::unique_ptr<SystemEventLog>& instance() {
  static std::unique_ptr<SystemEventLog> log;
  return log;
}

}  // namespace

bool SystemEventLog::post_request(int32_t code) {
  auto* request = static_cast<SyslogRequest*>(inbox_.alloc(sizeof(SyslogRequest)));
  request->code = code;
  inbox_.post(request);
  return true;
}

void SystemEventLog::run_worker() {
  bool stopping = false;
  while (!stopping) {
    auto* request = static_cast<SyslogRequest*>(inbox_.pop_wait(Inbox::kWaitForever));
    stopping = request->code == SYSLOG_REQUEST_STOP;
    release_packet(request);
  }
}

SystemEventLog* system_event_log() { return instance().get(); }

void syslog_create() {
  instance().reset();
  instance() = std::make_unique<SystemEventLog>();
}

gpointer syslog_thread(gpointer) {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Starting\n", get_current_time_us());
  system_event_log()->run_worker();
  return nullptr;
}

bool syslog_request_stop() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Stopping\n", get_current_time_us());
  return system_event_log()->post_request(SYSLOG_REQUEST_STOP);
}
