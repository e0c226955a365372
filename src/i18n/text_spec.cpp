// Translation of table texts.
#include "i18n/text_spec.h"

#include "i18n/language.h"

const char* TextSpec::translated() const {
  if (plural_id != nullptr) return translate(message_id, plural_id, count);
  if (message_id != nullptr && message_id[0] != '\0') return translate(message_id, nullptr, 1);
  return message_id;
}

const char* TextSpec::untranslated() const {
  return plural_id != nullptr && count != 1 ? plural_id : message_id;
}
