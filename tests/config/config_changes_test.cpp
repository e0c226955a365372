// A configuration change as it is submitted and sent to the companion:
// when it has content, what the message carries, and what cannot be
// serialised.
#include "config/change_set/config_changes.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "WhiteOuts.pb.h"
#include "config/white_out_builder.h"

namespace veltrin::config {
namespace {

using google::protobuf::util::MessageDifferencer;

TEST(ConfigChangesTest, ChangeHasContentWhenAFieldIsSetOrAListIsEmptied) {
  struct Case {
    const char* what;
    std::function<void(PlanterConfigChanges*)> build;
    bool content;
  };
  // Presence decides, not value: the empty gps section and the index set to 0 both count. The two
  // containers themselves do not, so merely creating the white-out list or the changes message
  // leaves the change without content.
  const Case cases[] = {
      {"nothing", [](PlanterConfigChanges*) {}, false},
      {"an empty white-out list", [](PlanterConfigChanges* c) { c->mutable_white_outs(); }, false},
      {"an empty changes message", [](PlanterConfigChanges* c) { c->mutable_changes(); }, false},
      {"a present but empty section", [](PlanterConfigChanges* c) { c->mutable_changes()->mutable_gps(); }, true},
      {"a scalar", [](PlanterConfigChanges* c) { c->mutable_changes()->set_crop_active_index(0); }, true},
      {"white-outs only",
       [](PlanterConfigChanges* c) { *c->mutable_white_outs()->add_white_out() = make_white_out({}, 20); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfigChanges change;
    c.build(&change);
    EXPECT_EQ(change_has_content(change), c.content);
  }
}

TEST(ConfigChangesTest, MessageForTheCompanionCarriesTheListOnlyWhenGiven) {
  PlanterConfig changes;
  changes.mutable_gps()->set_make("make");
  WhiteOutList list;
  *list.add_white_out() = make_white_out({{20, 2}}, 32);

  // A null list leaves the white_outs field absent instead of present and empty.
  const PlanterConfigChanges without = make_config_changes(changes, nullptr);
  EXPECT_TRUE(without.has_changes());
  EXPECT_FALSE(without.has_white_outs());
  const PlanterConfigChanges with = make_config_changes(changes, &list);
  EXPECT_TRUE(MessageDifferencer::Equals(with.changes(), changes));
  EXPECT_TRUE(MessageDifferencer::Equals(with.white_outs(), list));
  // The changes message is present even when made from a default configuration, so has_changes
  // alone doesn't show that anything was changed.
  const PlanterConfigChanges empty_list = make_config_changes(PlanterConfig(), &list);
  EXPECT_TRUE(empty_list.has_changes());
}

TEST(ConfigChangesTest, AChangeMissingAFieldTagIsNotSerialised) {
  // Each case removes one tag from an otherwise complete white-out, first from the entry itself
  // and then from the first step of its path.
  const struct {
    const char* what;
    std::function<void(WhiteOut*)> spoil;
  } cases[] = {
      {"white-out without field_tag", [](WhiteOut* w) { w->clear_field_tag(); }},
      {"step without field_tag", [](WhiteOut* w) { w->mutable_path(0)->clear_field_tag(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfigChanges change;
    // Gives the change valid content, so the refusal can only come from the missing tag.
    change.mutable_changes()->set_crop_active_index(1);
    WhiteOut* white_out = change.mutable_white_outs()->add_white_out();
    *white_out = make_white_out({{20, 2}}, 32);
    c.spoil(white_out);
    // A marker value: a refused change must leave the caller's string as it was, neither cleared
    // nor partly written.
    std::string bytes = "previous";
    EXPECT_FALSE(serialise_config_changes(change, &bytes));
    EXPECT_EQ(bytes, "previous");
  }
}

}  // namespace
}  // namespace veltrin::config
