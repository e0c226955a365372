// The companion app's pairing on the web setup screen: the stored pairing
// key, shown for the dealer to type into the tablet, a new key made and
// the key cleared. While a key is stored, both ask first, since either
// unpairs the tablet. The configuration manager's pairing key command runs
// as a data job, off the GTK thread; its answer comes back on the GTK
// thread. The key is never logged. GTK thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config_manager/pairing_key_request.h"

namespace Gui {

// The 64 hexadecimal digits in 8 groups of 8, four groups a line; other
// texts as they are.
std::string pairing_key_groups(const std::string& hex);

class CompanionPairingPanel {
 public:
  // Popup tags of the two questions.
  static constexpr int kNewKeyTag = 20;
  static constexpr int kClearKeyTag = 21;

  // changed runs on the GTK thread after each answer of the command.
  explicit CompanionPairingPanel(std::function<void()> changed);

  // Asks for the stored key.
  void show();
  void new_key_pressed();
  void clear_key_pressed();
  // The answer of one of the panel's questions; false for another tag.
  bool on_popup_answer(int tag, int button);

  // Whether an answer has come since show().
  bool known() const { return state_->known; }
  // The stored key's digits; empty when none is stored.
  const std::string& hex() const { return state_->hex; }
  // What the key box shows: the grouped key, "No pairing key", or nothing
  // before the first answer.
  std::string key_text() const;

 private:
  // What an answer changes; an answer that comes after the panel has gone
  // finds none.
  struct State {
    std::function<void()> changed;
    bool known = false;
    // A command runs: presses wait for its answer.
    bool busy = false;
    std::string hex;
  };

  void run(ThreadComm::PairingKeyCommand command);
  void ask(int tag, const char* question);

  std::shared_ptr<State> state_;
};

}  // namespace Gui
