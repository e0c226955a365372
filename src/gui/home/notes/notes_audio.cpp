#include "gui/home/notes/notes_audio.h"

#include <mutex>

namespace Gui {

namespace {

std::mutex notes_audio_mutex;
bool notes_audio_finished = false;  // guarded by notes_audio_mutex

}  // namespace

void on_notes_audio_done(int) {
  const std::lock_guard lock(notes_audio_mutex);
  notes_audio_finished = true;
}

bool take_notes_audio_finished() {
  const std::lock_guard lock(notes_audio_mutex);
  const bool finished = notes_audio_finished;
  notes_audio_finished = false;
  return finished;
}

}  // namespace Gui
