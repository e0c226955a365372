#include "dataproc/health_checks/kdose/kdose_diagnostic_tables.h"

#include "SystemLog.pb.h"
#include "dataproc/health_checks/result_value_forms.h"

namespace {

using veltrin::protobuf::SystemLog;

template <auto Count>
constexpr KDoseEncoderCount encoder_count(int32_t event_code) {
  return {event_code,
          [](const KDoseModuleStatus& module) { return result_value_forms::AnyInt32::print(module.*Count); }};
}

constexpr int32_t kEncoderFaultEvents[] = {
    SystemLog::EVENT_CODE_KDOSE_TOTAL_FLOW_TURBINE_OUT, SystemLog::EVENT_CODE_KDOSE_LOW_FLOW_TURBINE_OUT,
    SystemLog::EVENT_CODE_KDOSE_LOW_FLOW_TURBINE_OVERSPEED_1, SystemLog::EVENT_CODE_KDOSE_LOW_FLOW_TURBINE_OVERSPEED_2};

constexpr KDoseEncoderCount kEncoderCounts[] = {
    encoder_count<&KDoseModuleStatus::low_flow_count>(SystemLog::EVENT_CODE_KDOSE_LOW_FLOW_TURBINE_OUT),
    encoder_count<&KDoseModuleStatus::total_flow_count>(SystemLog::EVENT_CODE_KDOSE_TOTAL_FLOW_TURBINE_OUT),
};

}  // namespace

constexpr std::span<const int32_t> kdose_encoder_fault_events{kEncoderFaultEvents};
constexpr std::span<const KDoseEncoderCount> kdose_encoder_counts{kEncoderCounts};
