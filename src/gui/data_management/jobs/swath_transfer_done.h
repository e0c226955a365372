// The swath coverage export and import in progress, one of each at a time,
// and their ends: the drive let go, the result for the operator, then the
// mapping control thread takes up its maps again. Called on the GTK thread.
#pragma once

#include <cstdint>

// Whether an export (import) runs: set when it starts, cleared at its end.
bool swath_export_in_progress();
bool swath_import_in_progress();
void set_swath_export_in_progress(bool running);
void set_swath_import_in_progress(bool running);

// success: 1 when the export (import) succeeded. Each unmounts the drive the
// job held; the import also removes its work folder "./tmp".
void swath_export_done(int32_t success);
void swath_import_done(int32_t success);

// The mapping control thread flushes and holds the field's swath maps
// closed until the end of the export or import takes them up again.
void hold_swath_maps();

// An export or import that ended before it held the drive or the maps:
// the failure for the operator, the flag cleared.
void swath_export_not_started();
void swath_import_not_started();
