/*
 * Sets or removes a field's two product prescriptions and works out which rate modes change with
 * them. Both setters take the same path: FieldEdit looks up the field, its texts and then its
 * match with the other prescriptions are checked, and only then are name and attributes written.
 * The name being replaced decides the mode switch, so it is read before it is overwritten.
 * Switched modes go into the store's outbox, and the save comes last and gives the result.
 */
#include "config/cff/field_setters/cff_product_prescription_setters.h"

#include "config/cff/field_setters/cff_field_edit.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/prescriptions/cff_prescriptions.h"

namespace FieldConfig {
namespace {

// The labels and refusal of one kind of product prescription.
struct ProductTexts {
  // The two labels are handed to refuse_value, whereas not_seeding_prescription is a whole message
  // handed to refuse.
  const char* name_label;
  const char* attribute_label;
  const char* not_seeding_prescription;
};

constexpr ProductTexts kKdoseTexts{
    "kDose prescription, check that the prescription name is less than 63 characters",
    "kDose prescription, check that the prescription attribute is less than 63 characters",
    "Error:  The system currently only supports kDose HD variable rate control if the kDose HD prescription is the "
    "same as the seeding prescription."};

constexpr ProductTexts kInsecticideTexts{
    "kRotor Insecticide prescription, check that the prescription name is less than 63 characters",
    "kRotor Insecticide prescription, check that the prescription attribute is less than 63 characters",
    "Error:  The system currently only supports kRotor Insecticide variable rate control if the kRotor Insecticide "
    "prescription is the same as the seeding prescription."};

// 0 after refusing the name or an attribute (the message into *error), else 1.
int32_t check_texts(const std::string& name, const std::vector<std::string>& attributes, const ProductTexts& texts,
                    std::string* error) {
  // The first text that fails ends the check, so *error gets one message even if several texts are
  // too long.
  if (!is_checked_prescription_text(name, kPrescriptionTextMaxLength)) return refuse_value(error, texts.name_label);
  for (const std::string& attribute : attributes) {
    if (!is_checked_prescription_text(attribute, kPrescriptionTextMaxLength)) {
      return refuse_value(error, texts.attribute_label);
    }
  }
  return 1;
}

// Automatic when a prescription is assigned where none was, manual when the
// one there is removed, else unchanged.
int32_t switched_mode(const std::string& before, const std::string& after) {
  // From none to "A" gives automatic, from "A" to none gives manual; from "A" to "B" the mode
  // stays as it is.
  if (before.empty()) return after.empty() ? kRateModeUnchanged : kRateModeAutomatic;
  return after.empty() ? kRateModeManual : kRateModeUnchanged;
}

void store_attributes(google::protobuf::RepeatedPtrField<std::string>* list,
                      const std::vector<std::string>& attributes) {
  // Clearing first makes this a replacement: three old entries and two new ones leave two.
  list->Clear();
  for (const std::string& attribute : attributes) list->Add()->assign(attribute);
}

// Hands the selected field's switched modes on after the lock.
void hand_on_modes(FieldEdit& edit, const PrescriptionModeChange& change) {
  // Only the selected field drives the rates, so an edit of another field queues nothing.
  if (!change.switches_any() || edit.index() != edit.store().selected) return;
  // The change is captured by value because the callback runs after the setter's local copy may be
  // gone.
  edit.store().outbox.push_back([change](CffLinks& links) { links.prescription_modes_changed(change); });
}

}  // namespace

int32_t set_field_kdose_prescription(const std::string& uuid, const std::string& name,
                                     const std::vector<std::string>& attributes, std::string* error,
                                     bool* insecticide_removed) {
  // Reset before any refusal can return, so the caller never reads a stale flag.
  if (insecticide_removed != nullptr) *insecticide_removed = false;
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  // Both checks come before the first write, so a refusal leaves the field as it was.
  if (check_texts(name, attributes, kKdoseTexts, error) == 0) return 0;
  if (!kdose_prescription_is_allowed(*field, name)) return refuse(error, kKdoseTexts.not_seeding_prescription);
  PrescriptionModeChange change;
  // Must precede set_kdose_prescription_name, or the old name would be lost and the two names
  // would always be equal.
  change.kdose_mode = switched_mode(field->kdose_prescription_name(), name);
  field->set_kdose_prescription_name(name);
  store_attributes(field->mutable_kdose_prescription_attribute(), attributes);
  edit.changed(true);
  // Runs after the new kDose name is stored, since the insecticide prescription is measured
  // against it. A false result means it was dropped; its mode switch joins the same change, so
  // both go out in one callback.
  if (!drop_mismatched_insecticide_prescription(edit.store(), field, now_seconds(), &change.insecticide_mode) &&
      insecticide_removed != nullptr) {
    *insecticide_removed = true;
  }
  edit.announce(true);
  hand_on_modes(edit, change);
  return edit.save();
}

int32_t set_field_insecticide_prescription(const std::string& uuid, const std::string& name,
                                           const std::vector<std::string>& attributes, std::string* error) {
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  if (check_texts(name, attributes, kInsecticideTexts, error) == 0) return 0;
  // Checked against the field's stored prescriptions; unlike the kDose setter, this one drops no
  // other prescription afterwards.
  if (!insecticide_prescription_is_allowed(*field, name)) {
    return refuse(error, kInsecticideTexts.not_seeding_prescription);
  }
  PrescriptionModeChange change;
  change.insecticide_mode = switched_mode(field->insecticide_prescription_name(), name);
  field->set_insecticide_prescription_name(name);
  store_attributes(field->mutable_insecticide_prescription_attribute(), attributes);
  edit.changed(true);
  edit.announce(true);
  hand_on_modes(edit, change);
  return edit.save();
}

}  // namespace FieldConfig
