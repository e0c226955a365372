// The notes screen's link with the audio thread: the completion report of
// a recording or a playback sets a process-wide flag under its own mutex,
// which the screen takes on the GTK thread.
#pragma once

namespace Gui {

// The audio thread's callback of the notes' recordings and playbacks.
void on_notes_audio_done(int result);
// Whether a report came since the last call; clears it.
bool take_notes_audio_finished();

}  // namespace Gui
