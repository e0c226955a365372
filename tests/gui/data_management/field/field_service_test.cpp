// The field service's list: an empty first node, then every live field in
// name order (case ignored, stable), deleted clients, farms and fields left
// out, each with the summary of the year that its summary file gave.
#include "gui/data_management/field/field_service.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "SummaryData.pb.h"
#include "config/cff/cff_test_support.h"

namespace {

using cff_test::put;

// Summaries for the uuids listed, with acres 10 plus the year's last digit.
class SummaryDao : public DAOImpl::FieldDAOImpl {
 public:
  // The DAO keeps the caller's pointer and does not own it. The service takes the DAO over, so the
  // vector has to outlive the service.
  explicit SummaryDao(std::set<std::string> with_summary, std::vector<int>* years)
      : with_summary_(std::move(with_summary)), years_(years) {}
  // The year is noted before the uuid is looked up, so a read that finds nothing is counted too.
  // Returning 0 leaves the summary untouched; 1 means it was filled.
  int readFieldSummary(const std::string& uuid, int year, veltrin::protobuf::SummaryData* summary) override {
    years_->push_back(year);
    if (with_summary_.count(uuid) == 0) return 0;
    summary->mutable_field()->set_acres(10 + year % 10);
    return 1;
  }

 private:
  std::set<std::string> with_summary_;
  std::vector<int>* years_;
};

// The store behind cff_store() outlives a test, so it is reset both before and after each one.
// Otherwise fields put by one test would turn up in the next list.
class FieldServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  // "client/farm/field" per node, "-" for a node without an item.
  static std::vector<std::string> names(GSList* list) {
    std::vector<std::string> out;
    // A null list gives an empty vector, while a node with null data gives "-", so a missing first
    // node can be told from an empty one.
    for (GSList* node = list; node != nullptr; node = node->next) {
      const auto* item = static_cast<const FieldSummaryEntry*>(node->data);
      out.push_back(item == nullptr ? "-"
                                    : item->config.client().name() + "/" + item->config.farm().name() + "/" +
                                          item->config.field().name());
    }
    return out;
  }
};

TEST_F(FieldServiceTest, AnEmptyStoreGivesTheEmptyFirstNodeAlone) {
  ServiceImpl::FieldServiceImpl service(std::make_unique<DAOImpl::FieldDAOImpl>());
  GSList* list = service.getFields(2026);
  EXPECT_EQ(names(list), std::vector<std::string>{"-"});
  free_field_list(list);
}

TEST_F(FieldServiceTest, LiveFieldsFollowTheEmptyNodeByNameIgnoringCaseInStoredOrderWhenEqual) {
  {
    // The block ends the lock before getFields runs, because a std::mutex must not be locked twice
    // by one thread.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    CffStore& s = cff_store();
    put(s, "Ann", "Hill", "south", "u1");
    put(s, "Ann", "Hill", "North", "u2");
    put(s, "Ann", "Vale", "NORTH", "u3");
    put(s, "Ann", "Vale", "gone", "u4")->set_deleted(true);
    put(s, "Bob", "Low", "alpha", "u5");
    // Clients are reached by position in the order they were first put: Ann 0, Bob 1, Cy 2.
    s.config.mutable_client(1)->set_deleted(true);  // Bob and all below
    put(s, "Cy", "Old", "beta", "u6");
    s.config.mutable_client(2)->mutable_farm(0)->set_deleted(true);
    put(s, "Cy", "Empty", "x", "u7");
    // A farm without fields, like the client without farms below, must add nothing to the list,
    // not even an empty node.
    s.config.mutable_client(2)->mutable_farm(1)->clear_field();
    s.config.add_client()->set_name("NoFarms");
  }
  ServiceImpl::FieldServiceImpl service(std::make_unique<DAOImpl::FieldDAOImpl>());
  GSList* list = service.getFields(2026);
  // "North" and "NORTH" compare equal, so u2 stays ahead of u3 as stored, and "south" comes last
  // although it was put first.
  EXPECT_EQ(names(list), (std::vector<std::string>{"-", "Ann/Hill/North", "Ann/Vale/NORTH", "Ann/Hill/south"}));
  // The first node's data is null, so the first real item is at list->next.
  const auto* item = static_cast<const FieldSummaryEntry*>(list->next->data);
  EXPECT_EQ(item->config.file_format(), 1u);
  EXPECT_EQ(item->config.field().uuid(), "u2");
  EXPECT_FALSE(item->config.field().has_number());
  EXPECT_EQ(item->field_summary, nullptr);  // no summary file in the working folder
  free_field_list(list);
}

TEST_F(FieldServiceTest, EachItemCarriesTheSummaryOfTheYearWhenItsFileReads) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    put(cff_store(), "Ann", "Hill", "a", "u1");
    put(cff_store(), "Ann", "Hill", "b", "u2");
  }
  std::vector<int> years;
  ServiceImpl::FieldServiceImpl service(std::make_unique<SummaryDao>(std::set<std::string>{"u2"}, &years));
  GSList* list = service.getFields(2023);
  ASSERT_EQ(names(list), (std::vector<std::string>{"-", "Ann/Hill/a", "Ann/Hill/b"}));
  // One read for each of the two fields, with the year passed to getFields, including u1, which
  // has no summary.
  EXPECT_EQ(years, (std::vector<int>{2023, 2023}));
  EXPECT_EQ(static_cast<const FieldSummaryEntry*>(list->next->data)->field_summary, nullptr);
  const auto* with = static_cast<const FieldSummaryEntry*>(list->next->next->data);
  ASSERT_NE(with->field_summary, nullptr);
  // The year 2023 ends in 3, so the DAO gave 10 + 3 acres.
  EXPECT_DOUBLE_EQ(with->field_summary->acres, 13.0);
  EXPECT_EQ(with->last_pass_summary, nullptr);
  // The item pointers above point into the list, so it is freed only after the last check.
  free_field_list(list);
}

}  // namespace
