// The installable source of the system information record.
#include "config_manager/system_info.h"

#include <atomic>

namespace ThreadComm {
namespace {

SystemInfo zero_info() { return {}; }

std::atomic<SystemInfoSource>& source() {
  static std::atomic<SystemInfoSource> installed{&zero_info};
  return installed;
}

}  // namespace

void set_system_info_source(SystemInfoSource installed) { source().store(installed != nullptr ? installed : &zero_info); }

SystemInfo system_info() { return source().load()(); }

}  // namespace ThreadComm
