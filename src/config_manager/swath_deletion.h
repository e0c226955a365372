// The operator's request to delete the swath coverage of the selected field.
#pragma once

// Tells the mapping control thread (its packet 13), then publishes a
// DeleteSwathEvent for the companion link.
void delete_selected_swath();
