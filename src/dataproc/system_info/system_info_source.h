// The configuration manager's view of the system information record, taken
// from the shared copy. Any thread.
#pragma once

#include "config_manager/system_info.h"

ThreadComm::SystemInfo system_info_source();
