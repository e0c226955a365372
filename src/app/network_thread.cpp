#include "app/network_thread.h"

namespace {
constexpr gulong kTurnPeriodUs = 1000000;
}  // namespace

StopFlag& network_stop_flag() {
  static StopFlag flag;
  return flag;
}

void network_thread_request_stop() { network_stop_flag().request(); }

gpointer network_thread(gpointer) {
  while (!network_stop_flag().requested()) g_usleep(kTurnPeriodUs);
  return nullptr;
}
