// The GTK widget helpers on a real display: palette backgrounds applied
// once, the toplevel lookup, markup set only on change and escaped spans,
// and the arrow and scroll timers driven by calling their timeouts.
#include "gui/widgets/widget_helpers.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "gui/widgets/palette.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {
namespace {

// The types of the audio packets posted since the last call.
std::vector<int32_t> take_audio_types() {
  // Empties the whole audio inbox, so a test that calls this twice sees in the second result only
  // what was posted in between. The type is read before the packet is released.
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::audio_in_pop()) {
    types.push_back(static_cast<AudioPacket*>(packet)->type);
    release_packet(packet);
  }
  return types;
}

// The button sits in a box in a window because the timer helpers keep their source ids on the
// toplevel they find from the widget, not on the widget itself. The window is never shown and no
// test here turns the main loop, so the tests call the timeouts by hand.
class WidgetHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from here with window_ still null. GoogleTest runs TearDown even then,
    // which is why that starts with a null check.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    box_ = gtk_vbox_new(FALSE, 0);
    button_ = gtk_button_new_with_label("Up");
    gtk_container_add(GTK_CONTAINER(window_), box_);
    gtk_container_add(GTK_CONTAINER(box_), button_);
    // The list is static and outlives each fixture object, so calls recorded by an earlier test
    // have to be dropped here.
    scroll_calls_.clear();
    take_audio_types();
  }
  void TearDown() override {
    if (window_ == nullptr) return;
    // Both timers are stopped while the window still exists, since their ids are found through it.
    // Stopping is allowed when nothing is armed, so this suits the tests that start no timer too.
    stop_arrow_repeat(button_);
    stop_scroll_repeat(button_);
    gtk_widget_destroy(window_);
    take_audio_types();
  }

  // A key that was never set, or was cleared, reads as a null pointer and so as 0, which GLib
  // never hands out as a source id.
  static guint kept_id(GtkWidget* widget, const char* key) {
    return GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), key));
  }
  // Milliseconds until the armed source kept under key fires; -1 for none.
  int64_t ms_to_fire(const char* key) const {
    GSource* source = g_main_context_find_source_by_id(nullptr, kept_id(window_, key));
    if (source == nullptr) return -1;
    // Both times are microseconds on the monotonic clock. A 500 ms timer looked at 3 ms after
    // arming gives (500000 - 3000) / 1000 = 497.
    return (g_source_get_ready_time(source) - g_get_monotonic_time()) / 1000;
  }
  // The helper takes a plain function pointer, so the callback has no fixture object to write to
  // and records into the static list.
  static void on_scroll(GtkWidget* widget) { scroll_calls_.push_back(widget); }

  GtkWidget* window_ = nullptr;
  GtkWidget* box_ = nullptr;
  GtkWidget* button_ = nullptr;
  static std::vector<GtkWidget*> scroll_calls_;
};

std::vector<GtkWidget*> WidgetHelpersTest::scroll_calls_;

// These must be the very strings the helpers store their ids under; with any other text kept_id
// would read 0 and the timer tests would fail.
constexpr char kArrowTimeoutKey[] = "arrow_button_press_timeout_id";
constexpr char kScrollTimeoutKey[] = "scroll_button_press_timeout_id";

TEST_F(WidgetHelpersTest, BackgroundsComeFromThePaletteInSixteenBits) {
  struct Case {
    int index;
    guint16 red, green, blue;
  };
  // Index 0 is expected as 1, 1, 1 and not as zeros, which tells a black that was applied from a
  // style nobody touched.
  const Case cases[] = {{0, 1, 1, 1}, {1, 65535, 65535, 65535}, {3, 32767, 32767, 32767}, {10, 65535, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    GtkWidget* label = gtk_label_new("x");
    // The label goes into no container, so the test takes over its floating reference and frees it
    // with the unref at the end of the round.
    g_object_ref_sink(label);
    set_widget_background(label, c.index);
    GtkRcStyle* style = gtk_widget_get_modifier_style(label);
    for (int state = GTK_STATE_NORMAL; state <= GTK_STATE_INSENSITIVE; ++state) {
      EXPECT_EQ(style->bg[state].red, c.red) << state;
      EXPECT_EQ(style->bg[state].green, c.green) << state;
      EXPECT_EQ(style->bg[state].blue, c.blue) << state;
      // GTK uses a modifier style's background only where this flag is set, so the colour values
      // alone would not prove that anything shows.
      EXPECT_TRUE(style->color_flags[state] & GTK_RC_BG) << state;
    }
    g_object_unref(label);
  }
}

TEST_F(WidgetHelpersTest, TheSameBackgroundTwiceIsAppliedOnce) {
  set_widget_background(button_, 0);
  // Applying copies the modifier style, so an unchanged one was not applied.
  GtkRcStyle* applied = gtk_widget_get_modifier_style(button_);
  set_widget_background(button_, 0);
  EXPECT_EQ(gtk_widget_get_modifier_style(button_), applied);
  set_widget_background(button_, 5);
  // The old style may be gone by now, so applied is only compared as an address and must not be
  // read.
  EXPECT_NE(gtk_widget_get_modifier_style(button_), applied);
  EXPECT_EQ(gtk_widget_get_modifier_style(button_)->bg[GTK_STATE_NORMAL].green, 65535);
  // An index with no palette entry must leave the widget as it was, here with the green of index
  // 5.
  set_widget_background(button_, 31);
  EXPECT_EQ(gtk_widget_get_modifier_style(button_)->bg[GTK_STATE_NORMAL].green, 65535) << "outside the palette";
}

TEST_F(WidgetHelpersTest, StatusBackgroundsFollowTheButtonStyle) {
  constexpr int kNone = -1;
  struct Case {
    int style;
    int blink;
    int first;
    int second;
  };
  // Each row gives style, blink, then the palette index expected on the first and second widget.
  // Blink matters for styles 3 and 5: style 3 turns the first widget from 5 to 8 while the second
  // stays at 5.
  const Case cases[] = {
      {0, 0, 5, 5},         {1, 1, 5, 5},          {3, 0, 5, 5},          {3, 1, 8, 5},
      {4, 0, 8, 8},         {5, 0, 5, 5},          {5, 1, 10, 5},         {6, 0, 10, 10},
      {7, 1, 10, 10},       {8, 0, 0, 0},          {11, 0, 0, 0},         {9, 0, 14, 14},
      {2, 0, kNone, kNone}, {10, 0, kNone, kNone}, {12, 0, kNone, kNone}, {13, 1, kNone, kNone},
  };
  const auto normal_bg = [](GtkWidget* widget) {
    const GdkColor color = gtk_widget_get_modifier_style(widget)->bg[GTK_STATE_NORMAL];
    return std::vector<int>{color.red, color.green, color.blue};
  };
  // Untouched widgets keep the zero colour of a fresh modifier style.
  const auto expected = [](int index) {
    if (index == kNone) return std::vector<int>{0, 0, 0};
    if (index == 0) return std::vector<int>{1, 1, 1};
    const RgbColor color = palette_color(index);
    // The cast cuts the fraction off as the helper must: a component of 0.5 gives 32767.5 and so
    // 32767, the value index 3 has in the sixteen-bit test.
    return std::vector<int>{static_cast<int>(color.red * 65535), static_cast<int>(color.green * 65535),
                            static_cast<int>(color.blue * 65535)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " blink " << c.blink);
    GtkWidget* first = g_object_ref_sink(gtk_label_new("a"));
    GtkWidget* second = g_object_ref_sink(gtk_label_new("b"));
    GtkWidget* single = g_object_ref_sink(gtk_label_new("c"));
    set_widget_pair_status_background(first, second, c.style, c.blink);
    set_widget_status_background(single, c.style, c.blink);
    EXPECT_EQ(normal_bg(first), expected(c.first));
    EXPECT_EQ(normal_bg(second), expected(c.second));
    // A single widget takes the colour the first of a pair would get, blink included.
    EXPECT_EQ(normal_bg(single), expected(c.first));
    for (GtkWidget* widget : {first, second, single}) g_object_unref(widget);
  }
}

TEST_F(WidgetHelpersTest, TheToplevelIsFoundThroughParentsMenusAndGladeParents) {
  EXPECT_EQ(find_toplevel_widget(button_), window_);
  EXPECT_EQ(find_toplevel_widget(window_), window_);

  GtkWidget* menu = gtk_menu_new();
  GtkWidget* item = gtk_menu_item_new_with_label("Item");
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  // A menu has a popup window of its own as parent, so going up from the item by parents alone
  // would end there. Only the attachment to the button leads on to window_.
  gtk_menu_attach_to_widget(GTK_MENU(menu), button_, nullptr);
  EXPECT_EQ(find_toplevel_widget(item), window_);

  GtkWidget* dialog_label = g_object_ref_sink(gtk_label_new("Alone"));
  // With neither a parent nor the key set, the search ends where it began and returns the widget
  // itself.
  EXPECT_EQ(find_toplevel_widget(dialog_label), dialog_label);
  // The key points at the box, not at the window, so the search has to go on through the box's
  // parent after following it.
  g_object_set_data(G_OBJECT(dialog_label), "GladeParentKey", box_);
  EXPECT_EQ(find_toplevel_widget(dialog_label), window_);
  g_object_unref(dialog_label);
  gtk_widget_destroy(menu);
}

TEST_F(WidgetHelpersTest, TheSameMarkupTwiceIsSetOnce) {
  GtkWidget* label = gtk_label_new("");
  gtk_container_add(GTK_CONTAINER(box_), label);
  int notified = 0;
  // GTK notifies at every set, even of an equal text, so the count shows whether the helper
  // reached the label at all. The swapped connection passes the counter as first argument, and the
  // plus turns the lambda into the function pointer the cast needs.
  g_signal_connect_swapped(label, "notify::label", G_CALLBACK(+[](int* count) { ++*count; }), &notified);
  set_label_markup(label, "<b>12</b>");
  set_label_markup(label, "<b>12</b>");
  EXPECT_EQ(notified, 1);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "12");
  set_label_markup(label, "<b>13</b>");
  EXPECT_EQ(notified, 2);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "13");
}

TEST_F(WidgetHelpersTest, SpansEscapeTheirTextsButNotTheirAttributes) {
  GtkWidget* label = gtk_label_new("");
  gtk_container_add(GTK_CONTAINER(box_), label);
  set_label_span(label, "foreground=\"red\" size=\"large\"", "Rate <ac> & more");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Rate <ac> & more");
  // The label's text is already parsed and cannot show the escaping; the markup string kept on the
  // label under this key can.
  EXPECT_STREQ(static_cast<const char*>(g_object_get_data(G_OBJECT(label), "orvane-markup")),
               "<span foreground=\"red\" size=\"large\">Rate &lt;ac&gt; &amp; more</span>");
  set_label_spans(label, "weight=\"bold\"", "12", "size=\"small\"", "<mph>");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "12<mph>");
  EXPECT_STREQ(static_cast<const char*>(g_object_get_data(G_OBJECT(label), "orvane-markup")),
               "<span weight=\"bold\">12</span><span size=\"small\">&lt;mph&gt;</span>");
}

TEST_F(WidgetHelpersTest, TheScrollRepeatCallsBackEveryFiveHundredMilliseconds) {
  start_scroll_repeat(button_, on_scroll);
  EXPECT_TRUE(scroll_calls_.empty()) << "not at once";
  const int64_t first_wait = ms_to_fire(kScrollTimeoutKey);
  // Some time has passed since arming, so the wait is at most 500; the lower bound leaves a slow
  // machine 100 ms.
  EXPECT_GT(first_wait, 400);
  EXPECT_LE(first_wait, 500);
  for (int i = 1; i <= 3; ++i) {
    const guint before = kept_id(window_, kScrollTimeoutKey);
    // The timeout is called directly, as the main loop would after the wait. Each call reports the
    // button once, removes the source armed before and keeps the id of a new one.
    EXPECT_EQ(scroll_repeat_timeout(button_), TRUE);
    EXPECT_EQ(scroll_calls_.size(), static_cast<std::size_t>(i));
    EXPECT_EQ(g_main_context_find_source_by_id(nullptr, before), nullptr) << "re-armed";
    EXPECT_GT(ms_to_fire(kScrollTimeoutKey), 400);
  }
  EXPECT_EQ(scroll_calls_, (std::vector<GtkWidget*>{button_, button_, button_}));
  const guint armed = kept_id(window_, kScrollTimeoutKey);
  stop_scroll_repeat(button_);
  EXPECT_EQ(kept_id(window_, kScrollTimeoutKey), 0u);
  EXPECT_EQ(g_main_context_find_source_by_id(nullptr, armed), nullptr);
  stop_scroll_repeat(button_);  // nothing armed: nothing happens
}

TEST_F(WidgetHelpersTest, TheArrowHoldTimerPlaysTheKeyPressAfterOneSecond) {
  start_arrow_repeat(button_);
  const guint first = kept_id(window_, kArrowTimeoutKey);
  ASSERT_NE(first, 0u);
  EXPECT_GT(ms_to_fire(kArrowTimeoutKey), 900);
  EXPECT_LE(ms_to_fire(kArrowTimeoutKey), 1000);
  // A second start without a stop must remove the first timer, or that one would run on with no id
  // left to stop it by.
  start_arrow_repeat(button_);
  EXPECT_EQ(g_main_context_find_source_by_id(nullptr, first), nullptr) << "the first timer is replaced";
  // Starting, even twice, posts no sound; the key press comes from the timeout alone.
  EXPECT_TRUE(take_audio_types().empty());

  EXPECT_EQ(arrow_repeat_timeout(button_), TRUE);
  EXPECT_EQ(take_audio_types(), std::vector<int32_t>{AUDIO_IN_PLAY_KEYPRESS});

  // The id is read again because the one from the first start is already gone.
  const guint armed = kept_id(window_, kArrowTimeoutKey);
  stop_arrow_repeat(button_);
  EXPECT_EQ(kept_id(window_, kArrowTimeoutKey), 0u);
  EXPECT_EQ(g_main_context_find_source_by_id(nullptr, armed), nullptr);
}

// Counts GLib's critical messages while it lives.
class CriticalCounter {
 public:
  // GLib gets the address of count_, so the object has to stay where it is while the handler is
  // set. Of the two functions named count, the handler's type selects the static one.
  CriticalCounter() : handler_(g_log_set_handler("GLib", G_LOG_LEVEL_CRITICAL, count, &count_)) {}
  ~CriticalCounter() { g_log_remove_handler("GLib", handler_); }
  int count() const { return count_; }

 private:
  static void count(const gchar*, GLogLevelFlags, const gchar*, gpointer data) { ++*static_cast<int*>(data); }
  guint handler_;
  int count_ = 0;
};

TEST_F(WidgetHelpersTest, AnEndedTimerIsOnlyForgotten) {
  start_arrow_repeat_with(
      button_, +[](gpointer) -> gboolean { return FALSE; });
  const guint armed = kept_id(window_, kArrowTimeoutKey);
  ASSERT_NE(armed, 0u);
  g_source_remove(armed);  // as a callback returning FALSE ends its timer
  CriticalCounter criticals;
  // The window still keeps the id of the ended timer here. Passing such an id to g_source_remove
  // logs a GLib critical, so a count of 0 shows that the helper looks for the source before
  // removing it.
  start_arrow_repeat(button_);
  stop_arrow_repeat(button_);
  EXPECT_EQ(criticals.count(), 0);
  EXPECT_EQ(kept_id(window_, kArrowTimeoutKey), 0u);
}

}  // namespace
}  // namespace Gui
