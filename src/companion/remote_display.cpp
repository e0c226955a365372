#include "companion/remote_display.h"

#include <glib.h>

#include <mutex>

namespace {

struct DisplaySharing {
  std::mutex mutex;
  GThread* server_thread = nullptr;
  GThread* client_thread = nullptr;
  int stop = 0;
};

DisplaySharing& display_sharing() {
  static DisplaySharing sharing;
  return sharing;
}

}  // namespace

void remote_display_request_stop() {
  DisplaySharing& sharing = display_sharing();
  std::lock_guard<std::mutex> lock(sharing.mutex);
  if (sharing.server_thread != nullptr || sharing.client_thread != nullptr) sharing.stop = 1;
}

