// The display language: its code, the loading of its catalogue and the
// translation of message ids through that catalogue.
#pragma once

#include <string>

class moFileReader;

// The translation of a message id (with a plural id: the form for count),
// or the id itself when the catalogue has none. Never fails; the text lives
// as long as the catalogue (the process) or the id.
const char* translate(const char* message_id, const char* plural_id = nullptr, int count = 1);

// The code in the first line of "./etc/language.txt" (at most 63
// characters), without the white space around it. "en_US" when the file
// cannot be read, holds no code, or holds a code with "/" (a catalogue is
// looked up in the working folder only).
std::string read_language_code();

// Replaces the contents of "./etc/language.txt" with the code, without a
// line end. False when the file could not be opened or written.
bool write_language_code(const std::string& code);

// Loads "<language code>.gmo" from the working folder into the catalogue;
// the result is ignored, a missing catalogue leaves every text in English.
// Called once, by the creation of the catalogue singleton.
void load_translation_catalogue(moFileReader& catalogue);
