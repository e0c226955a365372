// A translatable text as tables store it: the English message id (a static
// text), an optional plural id and the count that picks the plural form.
// Plain constant data; it owns none of its texts.
#pragma once

#include <cstdint>

struct TextSpec {
  int32_t count = 0;
  const char* message_id = nullptr;
  const char* plural_id = nullptr;

  // The translation for the display language. A null or empty message id
  // without a plural id comes back as it is, without a lookup.
  const char* translated() const;

  // The English text: the plural id when one is set and count is not 1,
  // otherwise the message id.
  const char* untranslated() const;

  // Count and both ids equal, the ids compared as pointers.
  bool operator==(const TextSpec& other) const = default;
};
