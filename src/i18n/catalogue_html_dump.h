// A stand-alone utility that writes one message catalogue as an HTML page:
// the catalogue header as a table of project information, then every entry.
#pragma once

#include <string>

#include "i18n/mo_file_reader.h"

// Loads catalogue_file and writes the page to output_file (catalogue_file
// with ".html" appended when output_file is empty). Returns the load's
// failure, MO_TABLE_EMPTY for a catalogue without entries, MO_CANNOT_OPEN
// when the output cannot be opened or written, MO_OK otherwise.
MoResult dumpCatalogueHtml(const std::string& catalogue_file, const std::string& output_file,
                           const std::string& style_sheet);
