#include "gui/data_management/jobs/folder_picker.h"

#include <gtk/gtk.h>

#include <utility>

namespace Gui {

namespace {

FolderChooser& folder_chooser() {
  static FolderChooser chooser;
  return chooser;
}

void folder_dialog_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* chosen = static_cast<FolderChosen*>(data);
  std::string folder;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      folder = name;
      g_free(name);
    }
  }
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (!folder.empty()) (*chosen)(folder);
  delete chosen;
}

// Not modal: the main loop runs on while the dialog is open.
void toolkit_folder_chooser(const std::string& title, FolderChosen chosen) {
  GtkWidget* dialog =
      gtk_file_chooser_dialog_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, GTK_STOCK_CANCEL,
                                  GTK_RESPONSE_CANCEL, GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  g_signal_connect(dialog, "response", G_CALLBACK(folder_dialog_response), new FolderChosen(std::move(chosen)));
  gtk_widget_show(dialog);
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
