#include "companion/remote_display.h"

#include <glib.h>

#include <mutex>
#include <utility>

namespace {

struct DisplaySharing {
  std::mutex mutex;
  GThread* server_thread = nullptr;
  GThread* client_thread = nullptr;
  int stop = 0;
  bool client = false;
  bool serving = false;
  bool suppress_live_data = false;
  RemoteDisplaySendHook send_hook;
};

DisplaySharing& display_sharing() {
  static DisplaySharing sharing;
  return sharing;
}

}  // namespace

bool start_remote_display() { return false; }

void remote_display_request_stop() {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  if (sharing.server_thread != nullptr || sharing.client_thread != nullptr) sharing.stop = 1;
}

bool remote_display_is_enabled() {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  return sharing.client;
}

void remote_display_set_enabled(bool on) {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  sharing.client = on;
}

bool remote_display_serving() {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  return sharing.serving;
}

void remote_display_set_serving(bool on) {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  sharing.serving = on;
}

bool remote_display_suppress_live_data() {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  return sharing.suppress_live_data;
}

void remote_display_set_suppress_live_data(bool on) {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  sharing.suppress_live_data = on;
}

void remote_display_send(std::span<const uint8_t> body) {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  if (sharing.send_hook) sharing.send_hook(body);
}

void remote_display_set_send_hook(RemoteDisplaySendHook hook) {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  sharing.send_hook = std::move(hook);
}
