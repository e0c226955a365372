#include "gui/planter_setup/hidden/diagnostic_test_values.h"

#include <algorithm>

#include "SystemLog.pb.h"

namespace Gui {

int kept_missing_system_type(int entered) {
  return entered < kNoForcedMissingSystem || entered > kLastForcedMissingSystemType ? kNoForcedMissingSystem : entered;
}

int kept_event_code(int entered) {
  return entered < 0 || !veltrin::protobuf::SystemLog_EventCode_IsValid(entered) ? 0 : entered;
}

int kept_event_period(int entered) {
  if (entered <= 0) return 0;
  return std::clamp(entered, kFirstForcedEventPeriod, kLastForcedEventPeriod);
}

int kept_fake_srms(int entered) { return entered < 0 ? 0 : std::min(entered, kMostFakeSrms); }

}  // namespace Gui
