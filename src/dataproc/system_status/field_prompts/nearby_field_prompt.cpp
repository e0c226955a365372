/*
 * Offers the operator a switch to the nearest known field after a long enough stretch without
 * seeds. prompt() arms, disarms and starts a search; search() picks the closest entrance, and
 * offer() remembers that candidate and posts the question. The popup's callback only sends the
 * button on as a command, and switch_to_nearby_field() then acts on the remembered candidate. The
 * outcome reaches the next prompt() through the shared prompt state, which is used under
 * nearby_field_mutex, as the candidate is.
 */
#include "dataproc/system_status/field_prompts/nearby_field_prompt.h"

#include <cmath>

#include "ClientFarmFieldConfig.pb.h"
#include "packets/gps_status_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/field_prompts/field_prompt_services.h"
#include "dataproc/system_status/field_prompts/nearby_field_prompt_state.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace {

constexpr float kNearbyArmingDistanceFt = 2640.0f;
constexpr int64_t kNearbySearchPeriodUs = 3'000'000;
constexpr double kNearbyFeetPerCircle = 131481144.0;  // feet around the earth
constexpr double kNearbyPi = 3.1415926536;
// Compared with squared distances, which saves a square root: 200 * 200 = 40,000.
constexpr float kNearbySquaredFt2 = 40000.0f;  // 200 ft
constexpr int32_t kNearbyNormalMode = 0;
constexpr int32_t kNearbySystemReady = 2;
constexpr int32_t kNearbyYesButton = 1;

// Squared distance in square feet from the position to the field's entrance.
float nearby_squared_distance_ft2(const gps_status& position, const veltrin::protobuf::FieldConfig& field) {
  // A degree of latitude is 131,481,144 / 360, about 365,225 ft. An entrance 0.0005 degrees to the
  // north is thus about 183 ft away, or 33,347 square feet, and within the limit; at 0.001 degrees
  // it is outside.
  const double dy = (position.latitude - field.entrance_latitude()) * kNearbyFeetPerCircle / 360.0;
  // Degrees of longitude shrink with the cosine of the latitude: at 60 degrees one is half as long
  // as at the equator.
  const double dx = std::cos(position.latitude * kNearbyPi / 180.0) * kNearbyFeetPerCircle *
                    (position.longitude - field.entrance_longitude()) / 360.0;
  return static_cast<float>(dx * dx + dy * dy);
}

// A field with neither number nor name gives an empty text.
std::string nearby_question_text(const std::string& number, const std::string& name) {
  std::string text;
  if (!number.empty() && !name.empty()) {
    string_printf(&text, "Do you want to switch to field %s - \"%s\"?", number.c_str(), name.c_str());
  } else if (!number.empty()) {
    string_printf(&text, "Do you want to switch to field %s?", number.c_str());
  } else if (!name.empty()) {
    string_printf(&text, "Do you want to switch to field \"%s\"?", name.c_str());
  }
  return text;
}

}  // namespace

NearbyFieldPrompt::NearbyFieldPrompt(FieldPromptServices& services, StatusOutputs& outputs)
    : services_(services), outputs_(outputs) {
  const std::lock_guard<std::mutex> lock(nearby_field_mutex());
  nearby_field_prompt_state() = kNearbyPromptNone;
}

void NearbyFieldPrompt::prompt(float* distance_without_seeds, int64_t now_us) {
  const system_info_data& info = system_info();
  if (info.system_mode != kNearbyNormalMode || distance_without_seeds == nullptr) return;
  // Held to the end of the call, so search() and offer() must not lock it again: std::mutex is not
  // recursive.
  const std::lock_guard<std::mutex> lock(nearby_field_mutex());
  int32_t& prompt_state = nearby_field_prompt_state();
  // Happens once per stretch without seeds. Clearing the declined set lets fields turned down
  // earlier be offered again.
  if (armed_ == 0 && *distance_without_seeds >= kNearbyArmingDistanceFt) {
    outputs_.request_field_selection_prompt();
    services_.clear_declined_fields();
    armed_ = 1;
  }
  // Done before the search, so that a call which disarms does not search as well. With the
  // distance back at 0, arming again takes another full 2,640 ft.
  if ((armed_ != 0 && (info.planting_now() == 1 || prompt_state == kNearbyPromptSwitched)) ||
      (armed_ == 0 && prompt_state == kNearbyPromptSwitched)) {
    *distance_without_seeds = 0.0f;
    armed_ = 0;
    prompt_state = kNearbyPromptNone;
  }
  // The first time comparison lets a search run at once when the clock has gone backwards, instead
  // of waiting for it to catch up.
  if (armed_ != 0 && info.system_status == kNearbySystemReady && prompt_state == kNearbyPromptNone &&
      !services_.snapshot_acquiring() &&
      (now_us < last_search_us_ || now_us - last_search_us_ > kNearbySearchPeriodUs)) {
    search(now_us);
  }
}

void NearbyFieldPrompt::search(int64_t now_us) {
  const gps_status position = services_.speed_record();
  const veltrin::protobuf::ClientFarmFieldConfig fields = services_.nearby_fields();
  Candidate chosen;
  float chosen_ft2 = 0.0f;
  for (const auto& client : fields.client()) {
    for (const auto& farm : client.farm()) {
      for (const veltrin::protobuf::FieldConfig& field : farm.field()) {
        // A coordinate of exactly 0 counts as no entrance recorded.
        if (field.deleted() || field.entrance_longitude() == 0.0 || field.entrance_latitude() == 0.0) continue;
        const float ft2 = nearby_squared_distance_ft2(position, field);
        // An empty uuid means that nothing is chosen yet, so the first usable field is taken at
        // any distance; on a tie the earlier field stays.
        if (chosen.uuid.empty() || ft2 < chosen_ft2) {
          chosen = {field.uuid(), field.name(), field.number()};
          chosen_ft2 = ft2;
        }
      }
    }
  }
  if (!chosen.uuid.empty() && chosen_ft2 <= kNearbySquaredFt2) offer(chosen, chosen_ft2);
  // Set even when nothing was offered, so that a fruitless search also waits out the period.
  last_search_us_ = now_us;
}

void NearbyFieldPrompt::offer(const Candidate& candidate, float squared_distance_ft2) {
  // Kept for the answer, which brings back only the button.
  candidate_ = candidate;
  Gui::Popup popup;
  popup.set_text(nearby_question_text(candidate.number, candidate.name).c_str());
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  // The answer comes on the GTK thread: it is handed to this thread.
  popup.callback = [](int32_t button) {
    auto* answer = new_data_proc_command_packet<DataProcValuesPacket<1>>();
    answer->type = PROC_CMD_ANSWER_NEARBY_FIELD;
    answer->values = {button};
    ThreadComm::data_proc_in_post(answer);
  };
  outputs_.post_popup(popup);
  debug_printf(DLOG_TS "Presented nearby field:  %s, %.0f\n", get_current_time_us(), candidate.name.c_str(),
               static_cast<double>(squared_distance_ft2));
  // Keeps prompt() from searching again while the question is open.
  nearby_field_prompt_state() = kNearbyPromptShown;
}

void NearbyFieldPrompt::switch_to_nearby_field(int32_t button) {
  const std::lock_guard<std::mutex> lock(nearby_field_mutex());
  int32_t& prompt_state = nearby_field_prompt_state();
  // The GUI thread reads the published copy of the record.
  if (button != kNearbyYesButton || system_info_shared_copy().system_status != kNearbySystemReady ||
      services_.snapshot_acquiring()) {
    prompt_state = kNearbyPromptNone;
  } else {
    debug_printf(DLOG_TS "Switching to field %s\n", get_current_time_us(), candidate_.name.c_str());
    prompt_state = services_.select_field_by_uuid(candidate_.uuid) == 1 ? kNearbyPromptSwitched : kNearbyPromptNone;
  }
  // Declined whatever the answer, even after a switch, so the same field is not offered again
  // until the next arming clears the set. After a "No" the prompt stays armed and can still offer
  // another field.
  services_.decline_field(candidate_.uuid);
}
