// Which sound names and note paths the audio requests may use.
#include "audio/sound_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both tests run tables of names through a yes-or-no check on the text, one for sounds and one for
// notes. No file is created, so acceptance does not depend on one existing.
TEST(SoundPathsTest, SoundsAreBareFileNames) {
  struct Case {
    std::string name;
    bool accepted;
  };
  // Two dots are refused even inside a name, as in a..b.wav.
  const Case cases[] = {
      {"click.wav", true},
      {"HighClick.wav", true},
      {"Code Blue.wav", true},
      {"", false},
      {".wav", false},
      {".", false},
      {"..", false},
      {"a..b.wav", false},
      {"sub/click.wav", false},
      {"/click.wav", false},
      {"sub\\click.wav", false},
      {std::string("click.wav\0x", 11), false},
      {"click\n.wav", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_sound_file_name(c.name), c.accepted) << c.name;
  }
}

TEST(SoundPathsTest, NotesLieInsideAFieldFolderOfTheDataFolder) {
  struct Case {
    std::string path;
    bool accepted;
  };
  // Empty and single-dot parts are ignored, but a folder below data is required. A parent step is
  // refused even where the path would end up inside again, as in ./data/../data/field/note.wav.
  const Case cases[] = {
      {"./data/0f1e2d3c/note_2024_05_01_000.wav", true},
      {"data/field/note.wav", true},
      {"./data//field/./note.wav", true},
      {"./data/field/sub/note.wav", true},
      {"./data/note.wav", false},
      {"./data/field", false},
      {"data", false},
      {"", false},
      {"note.wav", false},
      {"./sounds/click.wav", false},
      {"./datafield/x/note.wav", false},
      {"/data/field/note.wav", false},
      {"./data/field/../../note.wav", false},
      {"./data/../data/field/note.wav", false},
      {"./data/field\\note.wav", false},
      {std::string("./data/field/note.wav\0.x", 24), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_note_path(c.path), c.accepted) << c.path;
  }
}

}  // namespace
