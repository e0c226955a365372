/*
 * Turns a mismatch question into a Yes/No popup and posts it through the status outputs. A table
 * gives the text of each question and what "Yes" does: either the expected flag of a module is
 * cleared or the planter configuration window opens. A popup is built the first time its question
 * is asked, kept in popups_ and posted again on later requests. Nothing here limits repeats;
 * FeatureStatusRules does that with its shown flags before it calls ask().
 */
#include "dataproc/system_status/config_alerts/mismatch_questions.h"

#include <optional>

#include "dataproc/system_status/status_outputs.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "packets/gui_links.h"
#include "packets/gui_popup.h"

namespace {

struct QuestionRow {
  const char* text;
  // The module whose expected flag "Yes" clears; none: "Yes" opens the
  // planter configuration window.
  std::optional<ExpectedModule> module;
};

// Rows are found by the numeric value of MismatchQuestion, so their order must follow that
// enumeration. A row out of place would show the wrong text and could clear the expected flag of
// the wrong module.
const std::array<QuestionRow, kMismatchQuestionCount> kQuestionRows = {{
    {"The Down Force System is set as Kalvorn, but Nimbrel is present without any detected Kalvorn.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"Kalvorn hardware is present, but the Down Force System is set as something else.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"The System Drive Type is kRotor but no kRotors are detected, and TKs are present.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"The System Drive Type is kRotor but no kRotors are detected, and TKs and RUMs are present.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"kRotor hardware is present, but the System Drive Type is set to something else.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"The Insecticide System is set as kRotor Insecticide, but no kRotor Insecticide drives are present.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"kRotor Insecticide hardware is present, but the Insecticide System is set as something else.\n\n"
     "Do you want to go to the planter configuration screen?",
     std::nullopt},
    {"The system was unable to detect the Planter Control System.  Do you want the system to assume that a Planter "
     "Control System is not installed?",
     ExpectedModule::kPcs},
    {"The system was unable to detect the Central Planter Module.  Do you want the system to assume that a Central "
     "Planter Module is not installed?",
     ExpectedModule::kCpm},
    {"The system was unable to detect the Seed Data Repeater Module.  Do you want the system to assume that a Seed "
     "Data Repeater Module is not installed?",
     ExpectedModule::kSdrm},
}};

constexpr int32_t kYesButton = 1;

Gui::Popup make_question(const QuestionRow& row, int index, StatusOutputs* outputs) {
  Gui::Popup popup;
  popup.group = kStatusPopupGroup;
  // Each question gets its own number within the status group: index 2 becomes STATUS_POPUP_FIRST
  // + 2.
  popup.number = STATUS_POPUP_FIRST + index;
  popup.set_text(TextSpec{0, row.text, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  if (row.module.has_value()) {
    // The callback runs after this function has returned, so it holds its own copy of the module.
    // It holds only a pointer to the outputs, which must therefore outlive the popup.
    popup.callback = [outputs, module = *row.module](int32_t button) {
      if (button == kYesButton) outputs->set_expected(module, false);
    };
  } else {
    popup.callback = [](int32_t button) {
      GuiLinks* links = gui_links();
      // The links are fetched when the button is pressed, not when the popup is built, and without
      // them "Yes" does nothing. "No" has no effect in either callback.
      if (button == kYesButton && links != nullptr) links->show_window(kPlanterConfigurationWindow, 0, 0, true, -1);
    };
  }
  return popup;
}

}  // namespace

MismatchQuestions::MismatchQuestions(StatusOutputs& outputs) : outputs_(outputs) {}

// Defined where Gui::Popup is a complete type, which destroying the popups held by unique_ptr
// requires.
MismatchQuestions::~MismatchQuestions() = default;

void MismatchQuestions::ask(MismatchQuestion question) {
  const int index = static_cast<int>(question);
  // at() checks the index before it is used unchecked on the table below; a value outside popups_
  // throws.
  std::unique_ptr<Gui::Popup>& popup = popups_.at(static_cast<std::size_t>(index));
  if (popup == nullptr) {
    popup =
        std::make_unique<Gui::Popup>(make_question(kQuestionRows[static_cast<std::size_t>(index)], index, &outputs_));
  }
  outputs_.post_popup(*popup);
}
