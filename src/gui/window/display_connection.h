// What happens when the connection to the display is lost.
#pragma once

// Ends the process at once, without static destructors, when the display
// connection breaks: the toolkit's own handler calls exit(), whose
// destructors would run while worker threads still use those objects.
void end_process_when_display_is_lost();
