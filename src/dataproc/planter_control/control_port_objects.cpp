#include "dataproc/planter_control/control_port_objects.h"

#include "dataproc/planter_control/planter_control_thread.h"

ControlPortObjects::ControlPortObjects(PlanterControlThread& thread)
    : rate(thread.clock), vr_report(thread.autoload, thread.check_strip, thread.inputs.gyro), thread_(thread) {
  thread.ports = PlanterControlPorts{.rate = &rate, .swath_mode = &swath_mode, .vr_report = &vr_report};
}

ControlPortObjects::~ControlPortObjects() { thread_.ports = PlanterControlPorts{}; }
