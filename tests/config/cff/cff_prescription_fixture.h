// The fixture of the prescription setter tests: the operations fixture with
// links that also record the rate modes handed on and the order of the
// calls after the store's lock, and two fields: North (uuid AAAA,
// selected) and South (uuid BBBB).
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "config/cff/cff_operations_fixture.h"
#include "config/cff/prescriptions/cff_prescriptions.h"
#include "config/cff/store/client_farm_field_store.h"

namespace cff_test {

class PrescriptionLinks : public OperationLinks {
 public:
  void prescription_modes_changed(const FieldConfig::PrescriptionModeChange& change) override {
    check_unlocked();
    calls.emplace_back("modes");
    mode_changes.push_back(change);
  }
  void post_system_event(int32_t event_id, const std::string& text) override {
    check_unlocked();
    calls.emplace_back("event");
    OperationLinks::post_system_event(event_id, text);
  }

  std::vector<FieldConfig::PrescriptionModeChange> mode_changes;

 private:
  void check_unlocked() {
    std::unique_lock<std::mutex> probe(cff_store().lock, std::try_to_lock);
    if (!probe.owns_lock()) ++calls_under_lock;
  }
};

class CffPrescriptionFixture : public CffOperationsTest {
 protected:
  void SetUp() override {
    CffOperationsTest::SetUp();
    set_cff_links(&rx_links);
    put(store(), "A", "F", "North", "AAAA", "", 5);
    put(store(), "A", "F", "South", "BBBB", "", 5);
    FieldConfig::initialize();
    ASSERT_EQ(FieldConfig::select_field_by_uuid("AAAA"), 1);
    rx_links.calls.clear();
    rx_links.currents.clear();
  }
  void TearDown() override {
    EXPECT_EQ(rx_links.calls_under_lock, 0);
    CffOperationsTest::TearDown();
  }

  // The field of that uuid wherever sorting put it.
  static const pb::FieldConfig& field(const std::string& uuid) {
    for (const pb::FieldConfig& each : store().config.client(0).farm(0).field()) {
      if (each.uuid() == uuid) return each;
    }
    ADD_FAILURE() << "no field " << uuid;
    return store().config.client(0).farm(0).field(0);
  }
  static pb::FieldConfig* mutable_field(const std::string& uuid) {
    for (pb::FieldConfig& each : *store().config.mutable_client(0)->mutable_farm(0)->mutable_field()) {
      if (each.uuid() == uuid) return &each;
    }
    ADD_FAILURE() << "no field " << uuid;
    return store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0);
  }

  int rx_saves() const {
    int count = 0;
    for (const std::string& call : rx_links.calls) count += call == "save" ? 1 : 0;
    return count;
  }
  // The calls since the last look, without the GUI notices.
  std::vector<std::string> take_calls() {
    std::vector<std::string> calls;
    for (const std::string& call : rx_links.calls) {
      if (call != "current") calls.push_back(call);
    }
    rx_links.calls.clear();
    return calls;
  }

  PrescriptionLinks rx_links;
};

}  // namespace cff_test
