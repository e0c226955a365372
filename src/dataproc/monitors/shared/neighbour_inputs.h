// What the objects the data processing thread feeds take, declared ahead:
// a DC packet body, the configuration, the system information record and
// the lift state.
#pragma once

namespace ThreadComm {
struct DcBodyHeader;
}
namespace veltrin::config {
class ConfigRef;
}
struct system_info_data;
struct PlanterLiftState;
