// The enum setters whose number range is their own test (a crop product's
// row failure and tank actions, a fertility product's deprecated pump style):
// every path that writes the field stores each declared number, and refuses
// any other silently, storing and creating nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/ct/ct_field_value.h"
#include "ct_generated/ct_wrappers.h"
#include "support/debug_log_lines.h"

namespace veltrin::config {
namespace {

// A root over one crop with one liquid product and one fertility product;
// store (when given) writes the field's stored number.
struct RangedTree {
  explicit RangedTree(void (*store)(PlanterConfig&, int) = nullptr, int stored = 0) : base(products(store, stored)) {
    take_log_lines();
  }
  static PlanterConfig products(void (*store)(PlanterConfig&, int), int stored) {
    PlanterConfig config;
    config.add_crop()->add_product();
    config.mutable_fertility()->add_product();
    if (store != nullptr) store(config, stored);
    return config;
  }
  PlanterConfig base;
  PlanterConfig overlay;
  CTPlanterConfig root{&base, &overlay, {}, nullptr};
};

struct RangedCase {
  const char* name;
  const CTField* field;
  int highest;  // the enumeration runs from 0 to here
  CTMessage* (*wrapper)(RangedTree&);
  void (*set)(RangedTree&, int);
  void (*reset)(RangedTree&);
  void (*copy_base)(RangedTree&);
  void (*store)(PlanterConfig&, int);
  // The number the wrapper reads, and whether its overlay holds the field.
  int (*read)(RangedTree&);
  bool (*held)(RangedTree&);
};

// clang-format off
#define CT_RANGED_CASE(node, stored_node, W, f, highest)                                                 \
  RangedCase {                                                                                           \
    #W "." #f, W##_##f##_fd::instance(), highest,                                                        \
    [](RangedTree& t) -> CTMessage* { return &(node); },                                                 \
    [](RangedTree& t, int n) { (node).set_##f(static_cast<decltype((node).f())>(n)); },                  \
    [](RangedTree& t) { (node).reset_##f(); },                                                           \
    [](RangedTree& t) { (node).copy_base_to_overlay(false); },                                           \
    [](PlanterConfig& c, int n) { (stored_node).set_##f(static_cast<decltype((stored_node).f())>(n)); }, \
    [](RangedTree& t) { return static_cast<int>((node).f()); },                                          \
    [](RangedTree& t) { return (node).overlay() != nullptr && (node).overlay()->has_##f(); }             \
  }
// clang-format on

std::vector<RangedCase> ranged_cases() {
  return {
      CT_RANGED_CASE(*t.root.mutable_crop(0)->mutable_product(0), *c.mutable_crop(0)->mutable_product(0),
                     PlanterConfig_Crop_CTProduct, row_failure_action, 2),
      CT_RANGED_CASE(*t.root.mutable_crop(0)->mutable_product(0), *c.mutable_crop(0)->mutable_product(0),
                     PlanterConfig_Crop_CTProduct, tank_alert_alarm_action, 2),
      CT_RANGED_CASE(*t.root.mutable_fertility()->mutable_product(0), *c.mutable_fertility()->mutable_product(0),
                     PlanterConfig_Fertility_CTProduct, deprecated_pump_style, 8),
  };
}

// The paths that write a number: the setter and the descriptor's set.
const std::pair<const char*, void (*)(const RangedCase&, RangedTree&, int)> kWritePaths[] = {
    {"setter", [](const RangedCase& c, RangedTree& t, int n) { c.set(t, n); }},
    {"descriptor", [](const RangedCase& c, RangedTree& t, int n) { c.field->set(c.wrapper(t), make_field_value(n)); }},
};

TEST(CTRangedEnum, DeclaredNumbersAreStoredOnEveryPath) {
  for (const RangedCase& c : ranged_cases()) {
    SCOPED_TRACE(c.name);
    for (const auto& [path, write] : kWritePaths) {
      for (int n = 0; n <= c.highest; ++n) {
        SCOPED_TRACE(std::string(path) + " " + std::to_string(n));
        RangedTree tree;
        write(c, tree, n);
        EXPECT_TRUE(c.held(tree));
        EXPECT_EQ(c.read(tree), n);
      }
    }
    // reset writes 0 over a stored number, the base copy the stored number.
    RangedTree reset(c.store, c.highest);
    c.reset(reset);
    EXPECT_TRUE(c.held(reset));
    EXPECT_EQ(c.read(reset), 0);
    RangedTree copied(c.store, c.highest);
    c.copy_base(copied);
    EXPECT_TRUE(c.held(copied));
    EXPECT_EQ(c.read(copied), c.highest);
    EXPECT_TRUE(take_log_lines().empty());
  }
}

TEST(CTRangedEnum, OtherNumbersAreRefusedSilentlyAndStoreNothing) {
  for (const RangedCase& c : ranged_cases()) {
    SCOPED_TRACE(c.name);
    for (const auto& [path, write] : kWritePaths) {
      for (int n : {c.highest + 1, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(std::string(path) + " " + std::to_string(n));
        RangedTree untouched;
        write(c, untouched, n);
        EXPECT_EQ(untouched.overlay.ByteSizeLong(), 0u);
        EXPECT_EQ(c.read(untouched), 0);

        RangedTree written;
        c.set(written, 1);
        write(c, written, n);
        EXPECT_TRUE(c.held(written));
        EXPECT_EQ(c.read(written), 1);
        EXPECT_TRUE(take_log_lines().empty());
      }
    }
  }
}

}  // namespace
}  // namespace veltrin::config
