// The planter feature status on any bytes: the first byte sets up the
// configuration and the module states, the rest is the packet (a shorter
// input fills its start). The rules run on it twice, more than 10 s apart,
// and the SRM seed sensor check reads its row entries. Whatever the bytes,
// each rule asks at most once, only the ten questions are asked, and at
// most the three modules are learned each time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/quiet_system_info_effects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/config_alerts/feature_status_rules.h"
#include "dataproc/system_status/config_alerts/mismatch_notices.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/planter_feature_packets.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static QuietSystemInfoEffects effects;
  set_system_info_effects(&effects);
  system_info() = system_info_data{};
  reset_system_info_publication();
  if (size == 0) return 0;

  const uint8_t setup = data[0];
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(setup & 0x80 ? 60 : 16);
  config.mutable_planter_control()->set_pcs_expected((setup & 0x01) != 0);
  config.mutable_planter_control()->set_cpm_expected((setup & 0x01) != 0);
  config.mutable_sensors()->mutable_seed()->set_sdrm_expected((setup & 0x01) != 0);
  system_info_data& record = system_info();
  record.system_status = 2;
  record.system_mode = static_cast<uint8_t>((setup >> 4) & 0x07);
  record.nbm.entry.periph_state = (setup & 0x02) ? PERIPH_ACTIVE : PERIPH_INACTIVE;
  record.tk_slots[1].periph_state = (setup & 0x04) ? PERIPH_UPDATING : PERIPH_INACTIVE;
  record.rows[9].rum_state = (setup & 0x08) ? 5 : 0;
  record.flags = 1 << 1;  // seed source SRM

  ThreadComm::DcPlanterFeatureStatusPacket packet{};
  std::memcpy(&packet, data + 1, std::min(size - 1, sizeof packet));

  RecordingStatusOutputs outputs;
  FeatureStatusRules rules(outputs);
  constexpr int64_t kStartUs = 1'000'000'000;
  for (const int64_t now_us : {kStartUs, kStartUs + 11'000'000}) {
    const std::size_t calls_before = outputs.calls.size();
    const std::size_t popups_before = outputs.popups.size();
    rules.check_planter_feature_status(packet, config, now_us);
    require(outputs.calls.size() - calls_before <= 6);
    for (std::size_t i = popups_before; i < outputs.popups.size(); ++i) {
      require(outputs.popups[i].number >= STATUS_POPUP_FIRST && outputs.popups[i].number <= STATUS_POPUP_SDRM);
    }
  }
  require(outputs.popups.size() <= 6);
  // Each rule asks at most once.
  std::array<int, 10> asked{};
  for (const Gui::Popup& popup : outputs.popups) ++asked[static_cast<std::size_t>(popup.number - STATUS_POPUP_FIRST)];
  for (const int count : asked) require(count <= 1);

  std::array<uint8_t, kSystemInfoRows> row_flags{};
  static_assert(sizeof packet.rows >= kSystemInfoRows);
  std::memcpy(row_flags.data(), packet.rows, row_flags.size());
  MismatchNotices notices(outputs);
  const std::size_t popups_before = outputs.popups.size();
  notices.check_srm_seed_sensor_config(config, row_flags);
  require(outputs.popups.size() - popups_before <= 1);

  set_system_info_effects(nullptr);
  fuzz::drain_debug_log();
  return 0;
}
