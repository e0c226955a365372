#include "comm/gps/gps_fix.h"
#include "dataproc/planter_control/planter_control_thread.h"

void PlanterControlThread::handle_gps_fix(const Comm::GpsFix& fix) { (void)fix; }
