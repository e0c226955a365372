// The process-wide message catalogue and the lookups that translate through
// it. The catalogue of the display's language is loaded on first use and
// never changed afterwards, so the texts returned stay valid for the rest of
// the run and lookups need no lock.
#pragma once

#include "i18n/mo_file_reader.h"

class moFileReaderSingleton : public moFileReader {
 public:
  // The one catalogue; its creation loads the language's catalogue file.
  static moFileReaderSingleton& instance();

 private:
  moFileReaderSingleton();
};

// Plural lookup under the key "message id, zero byte, plural id". Without an
// entry: the message id for count 1, the plural id otherwise. With one: its
// first form for count 1, its second form (or the first when it has only
// one) for any other count.
const char* translate_plural(const char* message_id, const char* plural_id, int count);

// The translation of a zero-terminated text, or the text itself.
const char* translate_chars(const char* text);
