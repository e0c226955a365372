// The generated wrappers over a stored configuration: reads give the
// overlay's value where it holds the field, else the base's, and report once;
// writes create the overlays from the top down and report nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/ct/ct_message_bytes.h"
#include "ct_generated/ct_wrappers.h"
#include "support/allocation_probe.h"

namespace veltrin::config {
namespace {

// Keeps the reports in call order as bare pointers, which the tests compare by identity. It owns
// neither wrappers nor descriptors, so a report may only be used while its wrapper lives.
class RecordingCallback : public CTAccessorCallback {
 public:
  void on_access(const CTMessage* wrapper, const CTField* field) override { reports.emplace_back(wrapper, field); }
  std::vector<std::pair<const CTMessage*, const CTField*>> reports;
};

// The tractor section of a configuration, its overlay taken from the root's
// overlay on the first write as the root would hand it out.
struct TractorTree {
  // With no configuration stored yet, base.tractor() is protobuf's shared default instance, and
  // the wrapper keeps that address. A tractor added to base later is therefore not seen through
  // this wrapper. The accessor captures this, so the tree must not be moved or copied after
  // construction.
  explicit TractorTree(std::shared_ptr<CTAccessorCallback> callback = nullptr)
      : tractor(
            &base.tractor(), nullptr, [this] { return overlay.mutable_tractor(); }, std::move(callback)) {}
  // base comes before tractor because the constructor reads it while initializing the wrapper.
  PlanterConfig base;
  PlanterConfig overlay;
  PlanterConfig_CTTractor tractor;
};

// Reads come first and must leave both the root overlay and the wrappers' overlay pointers empty.
// Only then does a single write to a nested field show that the missing parents are created with
// it.
TEST(CTWrapper, FirstWriteCreatesTheOverlaysFromTheTopDown) {
  TractorTree tree;
  EXPECT_EQ(tree.tractor.gps_offset().x(), 0.0f);
  EXPECT_FALSE(tree.tractor.gps_offset().has_y());
  EXPECT_EQ(tree.tractor.make(), PlanterConfig_Tractor_TractorMake_TRACTOR_MAKE_DEERE);
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
  EXPECT_EQ(tree.tractor.overlay(), nullptr);
  EXPECT_EQ(tree.tractor.gps_offset().overlay(), nullptr);

  tree.tractor.mutable_gps_offset()->set_x(1.5f);
  // Comparing the whole serialized form shows that only the path to x was stored. A further
  // present field, even one holding its default, would lengthen the nine bytes.
  EXPECT_EQ(message_hex_bytes(tree.overlay), "12 07 42 05 0d 00 00 c0 3f");
  EXPECT_EQ(tree.base.ByteSizeLong(), 0u);
  // The child must point at the message inside the root's overlay; a detached copy would hold the
  // same value but lose later writes.
  EXPECT_EQ(tree.tractor.gps_offset().overlay(), &tree.overlay.tractor().gps_offset());
}

// Value reads, has reads and sub-message reads count alike, and each must name the wrapper it was
// called on. The second half runs the writing calls and expects silence.
TEST(CTWrapper, ReadsReportOnceWithTheFieldsOwnDescriptor) {
  const auto callback = std::make_shared<RecordingCallback>();
  TractorTree tree(callback);
  // The child is fetched ahead of the table so that the offset.y() case makes one read; going
  // through gps_offset() inside the case would add the tractor's own report.
  const PlanterConfig_CTOffset& offset = *tree.tractor.mutable_gps_offset();
  struct Case {
    std::function<void()> read;
    const CTMessage* wrapper;
    const CTField* field;
  };
  const Case cases[] = {
      {[&] { (void)tree.tractor.make(); }, &tree.tractor, PlanterConfig_CTTractor_make_fd::instance()},
      {[&] { (void)tree.tractor.has_make_name(); }, &tree.tractor, PlanterConfig_CTTractor_make_name_fd::instance()},
      {[&] { (void)tree.tractor.gps_offset(); }, &tree.tractor, PlanterConfig_CTTractor_gps_offset_fd::instance()},
      {[&] { (void)tree.tractor.has_gps_offset(); }, &tree.tractor, PlanterConfig_CTTractor_gps_offset_fd::instance()},
      {[&] { (void)offset.y(); }, &offset, PlanterConfig_CTOffset_y_fd::instance()},
  };
  for (const Case& c : cases) {
    // Clearing per case makes the size check count this read alone, whatever was reported before
    // it.
    callback->reports.clear();
    c.read();
    // This has to be an ASSERT, since the next lines index the first report.
    ASSERT_EQ(callback->reports.size(), 1u);
    EXPECT_EQ(callback->reports[0].first, c.wrapper);
    EXPECT_EQ(callback->reports[0].second, c.field);
  }
  callback->reports.clear();
  tree.tractor.set_model("8R");
  tree.tractor.mutable_gps_offset()->set_z(2.0f);
  tree.tractor.clear_model();
  tree.tractor.reset_make();
  // Both reset_make and the forced copy have to consult the base, yet that must not show up as an
  // access.
  tree.tractor.copy_base_to_overlay(true);
  EXPECT_TRUE(callback->reports.empty());
}

// Follows x through its states: base 2 is read, overlay 3 hides it, and clearing the overlay
// brings 2 back with the base never changed.
TEST(CTWrapper, ReadsTheOverlayWhereItHoldsTheFieldElseTheBase) {
  PlanterConfig_Offset base;
  base.set_x(2.0f);
  PlanterConfig_Offset overlay;
  PlanterConfig_CTOffset offset(&base, &overlay, {}, nullptr);
  EXPECT_EQ(offset.x(), 2.0f);
  EXPECT_TRUE(offset.has_x());
  EXPECT_FALSE(offset.has_y());
  offset.set_x(3.0f);
  // Zero is also what an unset y reads as, so only has_y can show that the write was stored:
  // presence decides, not the value.
  offset.set_y(0.0f);
  EXPECT_EQ(offset.x(), 3.0f);
  EXPECT_TRUE(offset.has_y());
  offset.clear_x();
  EXPECT_EQ(offset.x(), 2.0f);
  EXPECT_FALSE(overlay.has_x());
  EXPECT_EQ(base.x(), 2.0f);
}

// reset writes the default where the base's stored value differs from it.
TEST(CTWrapper, ResetWritesTheDefaultOnlyWhereTheBaseDiffers) {
  struct Case {
    const char* name;
    bool base_holds;
    float base_value;
    bool overlay_holds_after;
  };
  const Case cases[] = {
      {"absent", false, 0.0f, false},
      {"default", true, 0.065f, false},
      {"other", true, 0.5f, true},
      {"nan", true, std::numeric_limits<float>::quiet_NaN(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig_PlanterSensors_Load_Row base;
    if (c.base_holds) base.set_gain(c.base_value);
    PlanterConfig_PlanterSensors_Load_Row overlay;
    // The overlay starts at 7, so a reset that did nothing would fail both checks. In the rows
    // "absent" and "default" removing the 7 is enough to read 0.065. For "other" removal would
    // uncover the base's 0.5, so 0.065 itself must be stored. NaN compares unequal to everything
    // and so takes the same path as "other".
    overlay.set_gain(7.0f);
    PlanterConfig_PlanterSensors_Load_CTRow row(&base, &overlay, {}, nullptr);
    row.reset_gain();
    EXPECT_EQ(overlay.has_gain(), c.overlay_holds_after);
    EXPECT_EQ(row.gain(), 0.065f);
  }
  // -0.0 equals 0.0: a base holding -0.0 where the default is 0 is cleared.
  PlanterConfig_Offset base;
  base.set_x(-0.0f);
  PlanterConfig_Offset overlay;
  overlay.set_x(1.0f);
  PlanterConfig_CTOffset offset(&base, &overlay, {}, nullptr);
  offset.reset_x();
  EXPECT_FALSE(overlay.has_x());
}

// An overlay accessor creates the path down to its field on the first call
// and hands out the same message, unchanged, on every later one.
TEST(CTWrapper, OverlayAccessorMakesThePathOnceAndReturnsTheSameMessage) {
  TractorTree tree;
  // The unary plus turns the captureless lambda into a plain function pointer. It receives the
  // parent's overlay as a generic Message, and the cast holds because the parent wrapped here is a
  // tractor.
  const auto accessor = make_overlay_accessor(
      &tree.tractor,
      +[](google::protobuf::Message& m) { return static_cast<PlanterConfig_Tractor&>(m).mutable_hitch_offset(); });
  // Building the accessor creates nothing; the path appears with the first call below.
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
  PlanterConfig_Offset* hitch = accessor();
  EXPECT_TRUE(tree.overlay.tractor().has_hitch_offset());
  hitch->set_y(2.0f);
  // The bytes are taken after y was set, so the comparison below also proves that the second call
  // did not empty the message.
  const std::string bytes = tree.overlay.SerializeAsString();
  EXPECT_EQ(accessor(), hitch);
  EXPECT_EQ(tree.overlay.SerializeAsString(), bytes);
}

// With neither an overlay nor a way to get one, a write calls an empty std::function, which
// throws. The wrapper must come out unchanged and still readable.
TEST(CTWrapper, EmptyOverlayAccessorThrowsAndLeavesTheOverlayNull) {
  PlanterConfig_Offset base;
  base.set_z(4.0f);
  PlanterConfig_CTOffset offset(&base, nullptr, {}, nullptr);
  EXPECT_THROW(offset.set_x(1.0f), std::bad_function_call);
  // The base's 4 differs from the default, so this reset has to store a value and needs the
  // overlay just as a setter does.
  EXPECT_THROW(offset.reset_z(), std::bad_function_call);
  EXPECT_EQ(offset.overlay(), nullptr);
  EXPECT_EQ(offset.z(), 4.0f);
  // Clearing only removes, and without an overlay there is nothing to remove, so it returns
  // without asking for one.
  offset.clear_z();
  EXPECT_EQ(offset.overlay(), nullptr);
}

// Clearing a sub-message keeps its object; a later write through the child
// marks the field present again, so the change is neither lost nor hidden.
TEST(CTWrapper, WriteAfterClearingTheSubMessageMarksItPresentAgain) {
  TractorTree tree;
  tree.tractor.mutable_gps_offset()->set_x(1.0f);
  tree.tractor.clear_gps_offset();
  EXPECT_FALSE(tree.overlay.tractor().has_gps_offset());
  tree.tractor.mutable_gps_offset()->set_y(2.0f);
  ASSERT_TRUE(tree.overlay.tractor().has_gps_offset());
  // The clear emptied the kept object: the earlier x of 1 must not return together with the new y.
  EXPECT_FALSE(tree.overlay.tractor().gps_offset().has_x());
  EXPECT_EQ(tree.overlay.tractor().gps_offset().y(), 2.0f);
}

// The overlay already holds x when the wrapper is built. Writing y through the child must add to
// that message, not replace it with a new one.
TEST(CTWrapper, ChildBuiltOverAHeldSubMessageWritesIntoIt) {
  PlanterConfig_Tractor base;
  PlanterConfig_Tractor overlay;
  overlay.mutable_rear_axle_offset()->set_x(1.0f);
  PlanterConfig_CTTractor tractor(&base, &overlay, {}, nullptr);
  tractor.mutable_rear_axle_offset()->set_y(2.0f);
  EXPECT_EQ(overlay.rear_axle_offset().x(), 1.0f);
  EXPECT_EQ(overlay.rear_axle_offset().y(), 2.0f);
  EXPECT_EQ(tractor.rear_axle_offset().overlay(), &overlay.rear_axle_offset());
}

TEST(CTWrapper, CopyBaseToOverlayAddsTheBasesFieldsOrAllWithForce) {
  TractorTree tree;
  tree.base.mutable_tractor()->set_model("8R");
  tree.base.mutable_tractor()->mutable_gps_offset()->set_x(3.0f);
  // A wrapper of its own is needed because tree.tractor was built before the base held a tractor.
  // This one takes the address after the base is filled.
  PlanterConfig_CTTractor tractor(
      &tree.base.tractor(), nullptr, [&] { return tree.overlay.mutable_tractor(); }, nullptr);
  tractor.set_make(PlanterConfig_Tractor_TractorMake_TRACTOR_MAKE_AGCO);
  // Without force, model and gps_offset.x come over from the base, while the overlay's own make
  // stays. Fields held by neither side stay absent, which the byte comparison with expected
  // checks.
  tractor.copy_base_to_overlay(false);
  PlanterConfig_Tractor expected;
  expected.set_make(PlanterConfig_Tractor_TractorMake_TRACTOR_MAKE_AGCO);
  expected.set_model("8R");
  expected.mutable_gps_offset()->set_x(3.0f);
  EXPECT_EQ(tree.overlay.tractor().SerializeAsString(), expected.SerializeAsString());
  // A second copy finds nothing left to add, so the bytes stay equal.
  tractor.copy_base_to_overlay(false);
  EXPECT_EQ(tree.overlay.tractor().SerializeAsString(), expected.SerializeAsString());

  // With force, fields that neither side holds become present too, down into sub-messages such as
  // pivot_offset.z. Values already there, AGCO and the x of 3, survive.
  tractor.copy_base_to_overlay(true);
  const PlanterConfig_Tractor& overlay = tree.overlay.tractor();
  EXPECT_EQ(overlay.make(), PlanterConfig_Tractor_TractorMake_TRACTOR_MAKE_AGCO);
  EXPECT_TRUE(overlay.has_make_name());
  EXPECT_TRUE(overlay.has_pivot_offset());
  EXPECT_TRUE(overlay.pivot_offset().has_z());
  EXPECT_EQ(overlay.gps_offset().x(), 3.0f);
  EXPECT_TRUE(overlay.gps_offset().has_y());
}

// An undeclared enum number leaves the field as it was and creates nothing,
// for the setters whose range test the schema notes and for the others.
TEST(CTWrapper, UndeclaredEnumNumberLeavesTheFieldUnchanged) {
  PlanterConfig_GPS gps_base;
  // This wrapper has no overlay and an empty accessor, so a setter that went on to write would
  // throw. Returning quietly shows that the number is tested before an overlay is requested.
  PlanterConfig_CTGPS gps(&gps_base, nullptr, {}, nullptr);
  gps.set_correction_mode(static_cast<PlanterConfig_GPS_CorrectionMode>(7));
  EXPECT_EQ(gps.overlay(), nullptr);

  PlanterConfig_Crop_Product product_base;
  PlanterConfig_Crop_Product overlay;
  PlanterConfig_Crop_CTProduct product(&product_base, &overlay, {}, nullptr);
  product.set_row_failure_action(static_cast<PlanterConfig_Crop_Product_LiquidRowFailureAction>(3));
  EXPECT_FALSE(overlay.has_row_failure_action());
  // The declared number 2 goes through the same setter, so the refusal of 3 above is not merely a
  // setter that never writes.
  product.set_row_failure_action(static_cast<PlanterConfig_Crop_Product_LiquidRowFailureAction>(2));
  EXPECT_EQ(overlay.row_failure_action(), 2);
}

// The wrapper, its messages and the descriptor are all made before the probe starts, so the count
// covers the reads alone.
TEST(CTWrapper, ScalarReadOfAnUneditedFieldAllocatesNothing) {
  PlanterConfig_PlanterSensors_Load_Row base;
  base.set_gain(0.5f);
  PlanterConfig_PlanterSensors_Load_Row overlay;
  PlanterConfig_PlanterSensors_Load_CTRow row(&base, &overlay, {}, nullptr);
  float read = row.gain();  // makes the descriptor, once per process
  const AllocationProbe probe;
  read += row.gain() + static_cast<float>(row.zero_offset());
  // The result is kept in a variable and checked after the count, which keeps the test macros' own
  // work out of the measured stretch.
  const bool held = row.has_gain();
  EXPECT_EQ(probe.count(), 0u);
  EXPECT_TRUE(held);
  // The two gain reads give 0.5 each and the unset zero_offset supplies its default of 32000, so
  // 32001 shows that base and default reads both really happened.
  EXPECT_EQ(read, 32001.0f);
}

}  // namespace
}  // namespace veltrin::config
