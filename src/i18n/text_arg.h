// The text argument that screens, popups and the system event log pass by
// value: either a translatable TextSpec, translated when first shown (or at
// construction), or a plain text shown as it stands. It owns none of its
// texts: ids are static, plain texts belong to the caller, translations to
// the catalogue.
#pragma once

#include "i18n/text_spec.h"

class TextArg {
 public:
  // Tag of the constructor that translates at once.
  struct TranslateNow {};
  static constexpr TranslateNow translate_now{};

  // The one empty text that all empty plain-string arguments share.
  static constexpr char empty_text[] = "";

  // The empty argument: translatable, no ids, no texts.
  TextArg() = default;

  // Translatable; translated when its text is first needed.
  TextArg(const TextSpec& text_spec) : translatable_(true), text_spec_(text_spec) {}  // implicit on purpose

  // Translatable, keeping the translation of this moment as its text.
  TextArg(const TextSpec& text_spec, TranslateNow);

  // A plain text (the pointer is kept, not the characters). A null or empty
  // text gives a translatable argument with an empty TextSpec whose text is
  // null or the shared empty text.
  TextArg(const char* text);  // implicit on purpose

  // The plain text when set, otherwise the translation, computed and kept
  // on the first call. The const form computes it without keeping it.
  const char* text();
  const char* text() const;

  bool translatable() const { return translatable_; }
  const TextSpec& text_spec() const { return text_spec_; }
  const char* plain_text() const { return plain_; }
  const char* translation() const { return translation_; }

  // Plain arguments compare by characters, translatable ones by identity
  // (see text_arg.cpp); a plain and a translatable argument never match.
  bool operator==(const TextArg& other) const;

 private:
  bool translatable_ = true;
  TextSpec text_spec_;
  const char* plain_ = nullptr;
  const char* translation_ = nullptr;
};
