// The configuration manager: one object with a thread of its own that
// serves configuration requests in arrival order.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "thread_comm/pooled_inbox.h"

namespace ThreadComm {

enum ConfigRequestKind : int32_t {
  CONFIG_REQUEST_STOP = 4,
};

struct ConfigRequest {
  int32_t kind;
};

class DUConfigManagerImpl {
 public:
  // Creates the process-wide manager and starts its thread.
  static void start();
  // Posts a stop request and joins the manager's thread.
  static void stop();

 private:
  void run();
  void post(int32_t kind);

  PooledInbox inbox_;
  std::unique_ptr<std::thread> thread_;
};

}  // namespace ThreadComm
