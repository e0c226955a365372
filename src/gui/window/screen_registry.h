// The static table of the program's 202 windows: each window id's name
// (for trace lines), title (the main window's title while it is shown),
// jump flag (whether an automatic jump may leave it) and screen class.
#pragma once

#include "i18n/text_spec.h"

namespace Gui {

struct ScreenRegistryRow {
  int id;
  const char* name;
  TextSpec title;  // English; shown translated
  int jump;
  // The class of the window's screen object; null for window 1, which
  // shows window 0's object, and window 4, which has none.
  const char* screen_class;
};

// Row id of the table (0..201); callers check the range first.
const ScreenRegistryRow& screen_registry_row(int id);
// The name, or "" outside 0..201.
const char* screen_name(int id);
// The translated title, or "" outside 0..201.
const char* screen_title(int id);
// The id of the first row whose id differs from its index, or -1.
int first_misnumbered_screen_row();

}  // namespace Gui
