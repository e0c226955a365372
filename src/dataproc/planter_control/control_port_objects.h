// The rate control, the swath control mode and the variable-rate report of
// one planter control thread, installed as its ports for as long as they
// live.
#pragma once

#include "dataproc/rate_control/rate_control.h"
#include "dataproc/swath/swath_mode.h"
#include "dataproc/vr_mode/vr_report.h"

class PlanterControlThread;

class ControlPortObjects {
 public:
  explicit ControlPortObjects(PlanterControlThread& thread);
  ~ControlPortObjects();
  ControlPortObjects(const ControlPortObjects&) = delete;
  ControlPortObjects& operator=(const ControlPortObjects&) = delete;

  RateControl rate;
  SwathMode swath_mode;
  VrReport vr_report;

 private:
  PlanterControlThread& thread_;
};
