#include "gui/data_management/jobs/folder_picker.h"

#include <gtk/gtk.h>

#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

FolderChooser& folder_chooser() {
  static FolderChooser chooser;
  return chooser;
}

// What the toolkit's dialog hands on when it is answered.
struct OpenPicker {
  std::string title;
  FolderChosen chosen;
};

// With d_window, the opening and the answer of the toolkit's dialog, which
// takes input the main window never sees.
void log_picker(const std::string& title, const char* what) {
  if (opt::d_window == 0) return;
  debug_printf(DLOG_TS "Folder picker: \"%s\" %s\n", get_current_time_us(), title.c_str(), what);
}

void folder_dialog_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* open = static_cast<OpenPicker*>(data);
  std::string folder;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      folder = name;
      g_free(name);
    }
  }
  gtk_widget_destroy(GTK_WIDGET(dialog));
  log_picker(open->title, folder.empty() ? "cancelled" : ("chose " + folder).c_str());
  if (!folder.empty()) open->chosen(folder);
  delete open;
}

// Not modal: the main loop runs on while the dialog is open.
void toolkit_folder_chooser(const std::string& title, FolderChosen chosen) {
  GtkWidget* dialog =
      gtk_file_chooser_dialog_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, GTK_STOCK_CANCEL,
                                  GTK_RESPONSE_CANCEL, GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  auto* open = new OpenPicker{title, std::move(chosen)};
  g_signal_connect(dialog, "response", G_CALLBACK(folder_dialog_response), open);
  gtk_widget_show(dialog);
  log_picker(title, "opened");
}

}  // namespace

void choose_folder(const std::string& title, FolderChosen chosen) {
  if (folder_chooser()) {
    folder_chooser()(title, std::move(chosen));
  } else {
    toolkit_folder_chooser(title, std::move(chosen));
  }
}

void set_folder_chooser(FolderChooser chooser) { folder_chooser() = std::move(chooser); }

}  // namespace Gui
