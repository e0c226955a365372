/*
 * Holds the one process-wide link to the screen, guarded by a mutex. A logging link stands in
 * whenever no other is installed, so callers need no null test.
 */
#include "comm/link/comm_ui_link.h"

#include <mutex>
#include <utility>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

class LoggingUiLink final : public CommUiLink {
 public:
  void withdraw_popup(int /*popup_id*/) override {}
  void show_message(const std::string& text) override {
    debug_printf(DLOG_TS "COMM: %s\n", get_current_time_us(), text.c_str());
  }
};

std::mutex& ui_link_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<CommUiLink>& installed_ui_link() {
  static std::unique_ptr<CommUiLink> link = std::make_unique<LoggingUiLink>();
  return link;
}

}  // namespace

// The lock covers only the lookup. set_comm_ui_link destroys the link it replaces, so the
// reference must not be used beyond that.
CommUiLink& comm_ui_link() {
  std::lock_guard<std::mutex> lock(ui_link_mutex());
  return *installed_ui_link();
}

void set_comm_ui_link(std::unique_ptr<CommUiLink> link) {
  std::lock_guard<std::mutex> lock(ui_link_mutex());
  installed_ui_link() = link ? std::move(link) : std::make_unique<LoggingUiLink>();
}

}  // namespace Comm
