// The questions put to the operator when the planter configuration and the
// modules disagree: open the planter configuration window, or assume that a
// module that was never found is not installed. Each question is one popup
// with its own id, built on first use and posted again each time it is
// asked; its "Yes" runs on the GUI thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class StatusOutputs;
namespace Gui {
struct Popup;
}  // namespace Gui

// In the order of the popup ids of StatusPopupId.
enum class MismatchQuestion : int32_t {
  kDownForceWithNimbrel,  // Kalvorn configured, Nimbrel present, no Kalvorn found
  kDownForceOther,        // Kalvorn found, something else configured
  kDriveWithTk,           // kRotor configured, none found, connectors present
  kDriveWithTkAndRum,     // the same with row unit modules present
  kDriveOther,            // kRotor found, something else configured
  kInsecticideMissing,    // kRotor insecticide configured, none found
  kInsecticideOther,      // kRotor insecticide found, something else configured
  kPcs,                   // the modules expected but not found
  kCpm,
  kSdrm,
};
inline constexpr int kMismatchQuestionCount = 10;

// The planter configuration window that the hardware questions open.
inline constexpr int32_t kPlanterConfigurationWindow = 21;

class MismatchQuestions {
 public:
  // outputs must outlive every popup posted: the answers of the module
  // questions clear the module's expected flag through it.
  explicit MismatchQuestions(StatusOutputs& outputs);
  ~MismatchQuestions();
  MismatchQuestions(const MismatchQuestions&) = delete;
  MismatchQuestions& operator=(const MismatchQuestions&) = delete;

  void ask(MismatchQuestion question);

 private:
  StatusOutputs& outputs_;
  std::array<std::unique_ptr<Gui::Popup>, kMismatchQuestionCount> popups_;
};
