#include "companion/remote_display.h"

#include <arpa/inet.h>

#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "companion/display_sharing/link_state.h"
#include "companion/display_sharing/remote_queue.h"
#include "companion/display_sharing/role_threads.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/threading/background_jobs.h"

namespace {

// Guarded by the link mutex: which role runs and whether it should stop.
struct LinkState {
  std::mutex mutex;
  bool server_running = false;
  bool client_running = false;
  bool stop = false;
};

// Guarded by the endpoint mutex.
struct Endpoint {
  std::mutex mutex;
  int port = 0;
  std::string server_host;
  std::string local_address;
};

// Never destroyed: a role's thread may still run while the process ends.
LinkState& link_state() {
  static LinkState* state = new LinkState;
  return *state;
}

Endpoint& endpoint() {
  static Endpoint* state = new Endpoint;
  return *state;
}

bool valid_port(int port) { return port >= 1 && port <= 65535; }

enum class Role { kNone, kSharer, kViewer };

// The port and host to use, stored under the endpoint mutex; the role they give.
Role choose_endpoint(int port, const char* host) {
  Endpoint& end = endpoint();
  std::lock_guard<std::mutex> lock(end.mutex);
  if (valid_port(port)) {
    end.server_host = host != nullptr ? host : "";
  } else {
    end.server_host = remote_display_is_valid_host(opt::rdh) ? opt::rdh : "";
    port = opt::rdp;
  }
  end.port = port;
  if (!valid_port(port)) return Role::kNone;
  return end.server_host.empty() ? Role::kSharer : Role::kViewer;
}

}  // namespace

int start_remote_display(int port, const char* host) {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.server_running || state.client_running) return 0;
  const Role role = choose_endpoint(port, host);
  if (role == Role::kNone) return 0;
  const bool viewer = role == Role::kViewer;
  try {
    // Nobody joins a role's thread: it ends by itself after a stop, and the
    // program's end waits for its ticket.
    std::thread([body = viewer ? &remote_display_client_thread : &remote_display_server_thread,
                 ticket = threading::BackgroundJobTicket()] { body(); })
        .detach();
  } catch (const std::system_error& error) {
    std::fprintf(stderr, viewer ? "Failed to create remote display client thread: %s\n"
                                : "Failed to create remote display server thread: %s\n",
                 error.what());
    return 0;
  }
  (viewer ? state.client_running : state.server_running) = true;
  if (viewer) {
    debug_printf(DLOG_TS "Started remote display client thread\n", get_current_time_us());
  } else {
    debug_printf(DLOG_TS "Started remote display server thread\n", get_current_time_us());
  }
  return 1;
}

void remote_display_request_stop() {
  LinkState& state = link_state();
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.server_running && !state.client_running) return;
    state.stop = true;
  }
  remote_queue_wake();
}

void remote_display_force_stop() {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.stop = true;
}

bool remote_display_stop_requested() {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.stop;
}

void remote_display_thread_closed() {
  {
    LinkState& state = link_state();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.stop = false;
    state.server_running = false;
    state.client_running = false;
  }
  debug_printf(DLOG_TS "Remote display thread closed\n", get_current_time_us());
}

bool remote_display_is_active() {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.server_running || state.client_running;
}

bool display_sharing_is_enabled() {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.server_running;
}

bool remote_display_is_enabled() {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.client_running;
}

void remote_display_set_enabled(bool on) {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.client_running = on;
}

void remote_display_set_serving(bool on) {
  LinkState& state = link_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.server_running = on;
}

uint16_t remote_display_get_port() {
  Endpoint& end = endpoint();
  std::lock_guard<std::mutex> lock(end.mutex);
  return static_cast<uint16_t>(end.port);
}

std::string remote_display_get_server_host() {
  Endpoint& end = endpoint();
  std::lock_guard<std::mutex> lock(end.mutex);
  return end.server_host;
}

std::string remote_display_get_local_address() {
  Endpoint& end = endpoint();
  std::lock_guard<std::mutex> lock(end.mutex);
  return end.local_address;
}

void remote_display_set_local_address(const std::string& address) {
  Endpoint& end = endpoint();
  std::lock_guard<std::mutex> lock(end.mutex);
  end.local_address = address;
}

bool remote_display_is_valid_host(const char* text) {
  in_addr address{};
  return text != nullptr && inet_pton(AF_INET, text, &address) == 1 && address.s_addr != INADDR_NONE;
}
