// The ends of the swath coverage export and import: the result for the
// operator, then the mapping control thread takes up its maps again.
// GTK thread only.
#pragma once

#include <cstdint>

// success: 1 when the export (import) succeeded.
void swath_export_done(int32_t success);
void swath_import_done(int32_t success);
