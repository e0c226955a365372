#include "config_manager/companion_comm.h"

#include <atomic>

namespace ThreadComm {
namespace {

std::atomic<bool> comm_active{true};

}  // namespace

bool companion_comm_active() { return comm_active.load(std::memory_order_relaxed); }

void set_companion_comm_active(bool active) { comm_active.store(active, std::memory_order_relaxed); }

}  // namespace ThreadComm
