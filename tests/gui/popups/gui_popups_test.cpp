// The popup windows of the GUI links, on a real display: requests posted
// from another thread, shown one at a time, answered through their
// buttons, and the switch of screens refused while one is up. Skipped
// without a display; CTest runs them under Xvfb.
#include "gui/popups/gui_popups.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/test_display.h"

namespace {

// The texts of the widgets inside `widget`: labels, then the buttons from
// the left.
void collect_texts(GtkWidget* widget, std::vector<std::string>* texts, std::vector<GtkWidget*>* buttons) {
  if (GTK_IS_BUTTON(widget)) {
    buttons->push_back(widget);
    return;
  }
  if (GTK_IS_LABEL(widget)) {
    texts->push_back(gtk_label_get_text(GTK_LABEL(widget)));
    return;
  }
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr; child = child->next) {
    collect_texts(GTK_WIDGET(child->data), texts, buttons);
  }
  g_list_free(children);
}

class GuiPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!init_test_display()) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    if (GtkWidget* dialog = shown()) gtk_widget_destroy(dialog);
    run_pending();
  }

  static void run_pending() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  // The popup window on screen, or null.
  static GtkWidget* shown() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window != nullptr; window = window->next) {
      if (GTK_IS_DIALOG(window->data) && gtk_widget_get_visible(GTK_WIDGET(window->data))) {
        found = GTK_WIDGET(window->data);
      }
    }
    g_list_free(windows);
    return found;
  }

  static std::vector<std::string> shown_texts() {
    std::vector<std::string> texts;
    std::vector<GtkWidget*> buttons;
    if (GtkWidget* dialog = shown()) collect_texts(dialog, &texts, &buttons);
    std::sort(buttons.begin(), buttons.end(),
              [](GtkWidget* left, GtkWidget* right) { return left->allocation.x < right->allocation.x; });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (i > 0 && buttons[i]->allocation.x == buttons[i - 1]->allocation.x) texts.push_back("buttons overlap");
      texts.push_back(std::string("button ") + gtk_button_get_label(GTK_BUTTON(buttons[i])));
    }
    return texts;
  }

  GuiPopup popup(int32_t id, const char* message) {
    GuiPopup request;
    request.id_kind = GUI_POPUP_ID_BY_CALLER;
    request.id = id;
    request.message = message;
    request.width = 340;
    request.height = 260;
    request.set_buttons("Yes", "No", TextArg());
    request.callback = [this, message](int32_t button) { answers_.push_back(message + std::to_string(button)); };
    return request;
  }

  void post_from_another_thread(std::vector<GuiPopup> requests) {
    std::thread poster([this, &requests] {
      for (GuiPopup& request : requests) popups_.post_popup(std::move(request));
    });
    poster.join();
    run_pending();
  }

  GuiPopups popups_;
  std::vector<std::string> answers_;
};

TEST_F(GuiPopupsTest, ShowsOnePopupAtATimeAndRunsTheAnswerAfterItHasGone) {
  post_from_another_thread({popup(1, "one "), popup(2, "two ")});
  EXPECT_EQ(shown_texts(), (std::vector<std::string>{"one ", "button Yes", "button No"}));
  gint width = 0;
  gint height = 0;
  gtk_widget_get_size_request(shown(), &width, &height);
  EXPECT_EQ(width, 340);
  EXPECT_EQ(height, 260);
  EXPECT_FALSE(popups_.show_window(40, 0, 0, true, -1));

  gtk_dialog_response(GTK_DIALOG(shown()), 2);
  run_pending();
  EXPECT_EQ(answers_, std::vector<std::string>{"one 2"});
  EXPECT_EQ(shown_texts().front(), "two ");

  gtk_dialog_response(GTK_DIALOG(shown()), 1);
  run_pending();
  EXPECT_EQ(answers_, (std::vector<std::string>{"one 2", "two 1"}));
  EXPECT_EQ(shown(), nullptr);
  EXPECT_TRUE(popups_.show_window(40, 0, 0, true, -1));
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{40, 0, 0, -1}));
}

TEST_F(GuiPopupsTest, ALaterRequestForThePopupOnScreenChangesItsContent) {
  post_from_another_thread({popup(5, "first ")});
  GuiPopup withdrawal = popup(5, "second ");
  withdrawal.show = false;
  post_from_another_thread({std::move(withdrawal)});
  EXPECT_EQ(shown_texts().front(), "second ");
  gtk_dialog_response(GTK_DIALOG(shown()), 1);
  run_pending();
  EXPECT_EQ(answers_, std::vector<std::string>{"second 1"});
}

TEST_F(GuiPopupsTest, RequestsWithoutAnIdEachGetOneOfTheirOwn) {
  GuiPopup first = popup(0, "first ");
  GuiPopup second = popup(0, "second ");
  first.id_kind = GUI_POPUP_ID_UNPOSTED;
  second.id_kind = GUI_POPUP_ID_UNPOSTED;
  post_from_another_thread({std::move(first), std::move(second)});
  gtk_dialog_response(GTK_DIALOG(shown()), 1);
  run_pending();
  EXPECT_EQ(shown_texts().front(), "second ");
}

TEST_F(GuiPopupsTest, JumpsFromAnotherThreadSwitchOnTheGuiThreadUnlessAPopupIsUp) {
  std::thread([this] { popups_.jump_to_window(5, 12, 0); }).join();
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{}));
  run_pending();
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{5, 12, 0, -1}));
  EXPECT_EQ(popups_.windows().history().size(), 1u);

  post_from_another_thread({popup(1, "one ")});
  std::thread([this] { popups_.jump_to_window(0, 0, 0); }).join();
  run_pending();
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{5, 12, 0, -1}));  // refused and dropped
  gtk_dialog_response(GTK_DIALOG(shown()), 1);
  run_pending();
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{5, 12, 0, -1}));
}

TEST_F(GuiPopupsTest, SwitchedOffJumpsReachOnlyTheSystemStatusWindow) {
  const ScopedOption off(opt::disable_jump_to_window, 1);
  popups_.jump_to_window(76, 0, 0);
  run_pending();
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{}));
  popups_.jump_to_window(88, 0, 0);
  run_pending();
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{88, 0, 0, -1}));
}

TEST_F(GuiPopupsTest, SystemStatusRequestJumpsToDiagnosticsUnlessADiagnosticsOrLogWindowIsCurrent) {
  EXPECT_EQ(popups_.current_window_id(), -1) << "before the first switch";
  struct Case {
    int32_t current;
    int32_t after;
  };
  for (const Case c :
       {Case{0, 88}, Case{87, 88}, Case{88, 88}, Case{95, 95}, Case{107, 107}, Case{108, 88}, Case{157, 157}}) {
    SCOPED_TRACE(c.current);
    ASSERT_TRUE(popups_.show_window(c.current, 3, 0, false, -1));
    EXPECT_EQ(popups_.current_window_id(), c.current);
    std::thread([this] { popups_.show_system_status_window(); }).join();
    run_pending();
    EXPECT_EQ(popups_.current_window_id(), c.after);
    EXPECT_EQ(popups_.windows().current().param1, c.after == c.current ? 3 : 0) << "no jump when it stays";
  }
}

TEST_F(GuiPopupsTest, SystemStatusRequestTracesTheCurrentWindowAndTheJump) {
  const ScopedOption trace(opt::d_window, 1);
  take_log_line_texts();
  ASSERT_TRUE(popups_.show_window(12, 0, 0, false, -1));
  popups_.show_system_status_window();
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"show_system_status_window current=12 DIAG_FIRST=88 DIAG_LAST=107 LOG=157",
                                      "show_system_status_window jump_to_window(DIAG=88)"}));
  run_pending();
  popups_.show_system_status_window();
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"show_system_status_window current=88 DIAG_FIRST=88 DIAG_LAST=107 LOG=157"});
}

}  // namespace
