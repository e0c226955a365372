// Construction, text and equality of text arguments.
#include "i18n/text_arg.h"

#include <cstring>

TextArg::TextArg(const TextSpec& text_spec, TranslateNow) : translatable_(true), text_spec_(text_spec) {
  plain_ = text_spec_.translated();
  translation_ = plain_;
}

TextArg::TextArg(const char* text) {
  if (text == nullptr || text[0] == '\0') {
    translatable_ = true;
    plain_ = text == nullptr ? nullptr : empty_text;
  } else {
    translatable_ = false;
    plain_ = text;
  }
  translation_ = plain_;
}

const char* TextArg::text() {
  if (plain_ != nullptr) return plain_;
  if (translation_ == nullptr) translation_ = text_spec_.translated();
  return translation_;
}

const char* TextArg::text() const {
  if (plain_ != nullptr) return plain_;
  return translation_ != nullptr ? translation_ : text_spec_.translated();
}

bool TextArg::operator==(const TextArg& other) const {
  if (translatable_ != other.translatable_) return false;
  if (!translatable_) {
    if (plain_ == nullptr || other.plain_ == nullptr) return plain_ == other.plain_;
    return std::strcmp(plain_, other.plain_) == 0;
  }
  // Translatable: the same kept text, or, without one, the same TextSpec.
  if (plain_ != nullptr) return plain_ == other.plain_;
  return text_spec_ == other.text_spec_;
}
