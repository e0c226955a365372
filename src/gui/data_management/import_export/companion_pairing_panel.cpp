/*
 * Keeps the shown pairing key in step with the configuration manager. A press or a popup answer
 * leads to run(), which marks the state busy and sends one command as a data job; the answer
 * updates the shared State and calls changed. The job holds the state weakly, so the panel may go
 * while a command is under way.
 */
#include "gui/data_management/import_export/companion_pairing_panel.h"

#include <utility>

#include "gui/window/data_jobs.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

constexpr std::size_t kPairingKeyDigits = 64;
constexpr std::size_t kPairingGroupDigits = 8;
constexpr std::size_t kPairingGroupsPerLine = 4;

}  // namespace

std::string pairing_key_groups(const std::string& hex) {
  if (hex.size() != kPairingKeyDigits) return hex;
  std::string grouped;
  for (std::size_t at = 0; at < hex.size(); at += kPairingGroupDigits) {
    // A break goes before a group, not after it: at 8, 16 and 24 a space, at 32 a line break. 64
    // digits become two lines of 35 characters.
    if (at > 0) grouped += at % (kPairingGroupDigits * kPairingGroupsPerLine) == 0 ? '\n' : ' ';
    grouped += hex.substr(at, kPairingGroupDigits);
  }
  return grouped;
}

CompanionPairingPanel::CompanionPairingPanel(std::function<void()> changed) : state_(std::make_shared<State>()) {
  state_->changed = std::move(changed);
}

void CompanionPairingPanel::show() {
  // Until the answer comes key_text() is empty and both buttons do nothing, though hex still holds
  // the earlier key.
  state_->known = false;
  run(ThreadComm::PairingKeyCommand::kShow);
}

void CompanionPairingPanel::new_key_pressed() {
  if (state_->busy || !state_->known) return;
  // With no key stored there is no pairing to lose, so the key is made without a question.
  if (state_->hex.empty()) {
    run(ThreadComm::PairingKeyCommand::kMake);
    return;
  }
  ask(kNewKeyTag, "Are you sure that you want to make a new pairing key?  The companion app must then be paired "
                  "again.");
}

void CompanionPairingPanel::clear_key_pressed() {
  if (state_->busy || !state_->known || state_->hex.empty()) return;
  ask(kClearKeyTag, "Are you sure that you want to clear the pairing key?  The companion app must then be paired "
                    "again.");
}

bool CompanionPairingPanel::on_popup_answer(int tag, int button) {
  if (tag != kNewKeyTag && tag != kClearKeyTag) return false;
  // Busy is tested again because a command may have started while the question stood. The tag
  // counts as handled even when the answer is No.
  if (button == 1 && !state_->busy) {
    run(tag == kNewKeyTag ? ThreadComm::PairingKeyCommand::kMake : ThreadComm::PairingKeyCommand::kClear);
  }
  return true;
}

std::string CompanionPairingPanel::key_text() const {
  if (!state_->known) return "";
  return state_->hex.empty() ? std::string(translate("No pairing key")) : pairing_key_groups(state_->hex);
}

void CompanionPairingPanel::ask(int tag, const char* question) {
  Popup popup;
  popup.set_text(TextSpec{0, question, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

void CompanionPairingPanel::run(ThreadComm::PairingKeyCommand command) {
  state_->busy = true;
  const bool started = run_data_job([weak = std::weak_ptr<State>(state_), command]() -> DataJobFinish {
    ThreadComm::PairingKeyAnswer answer = ThreadComm::config_manager_pairing_key(command);
    return [weak, command, answer = std::move(answer)] {
      // From here on the GTK thread runs; a null state means the panel has gone, and the answer is
      // dropped.
      const std::shared_ptr<State> state = weak.lock();
      if (!state) return;
      state->busy = false;
      // A failed show still makes the state known, with the answer's digits. A failed make or
      // clear leaves the old key on show and tells the operator.
      if (answer.ok || command == ThreadComm::PairingKeyCommand::kShow) {
        state->known = true;
        state->hex = answer.hex;
      } else {
        Popup failed;
        failed.set_text(command == ThreadComm::PairingKeyCommand::kMake
                            ? TextSpec{0, "The pairing key could not be made.", nullptr}
                            : TextSpec{0, "The pairing key could not be cleared.", nullptr});
        failed.post();
      }
      if (state->changed) state->changed();
    };
  });
  // Without a job no answer will reset busy, and the buttons would stay dead.
  if (!started) state_->busy = false;
}

}  // namespace Gui
