// The Lintrel liquid state: sent the first time and on every change of its
// three values, and the answer that LNM1 has just become active.
#include "dataproc/system_status/peripherals/lnm_liquid_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "periph_test_support.h"

namespace {

// Changes module states in record_ and checks which liquid states go out on outputs_. Both the
// update and the plain send compare with the values last sent, so a repeat of either is silent.
// The update also answers true on the one call that finds LNM1 newly active.
class LnmLiquidStateTest : public PeriphTest {
 protected:
  LnmLiquidState state_{outputs_};
};

TEST_F(LnmLiquidStateTest, SendsFirstThenOnlyChangesOfItsThreeValues) {
  EXPECT_FALSE(state_.update_lnm_liquid_state(record_));
  EXPECT_FALSE(state_.update_lnm_liquid_state(record_));
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"lnm liquid 0 0 0"});

  // Being expected is enough for the second value, even though LNM2 isn't active. The Nimbrel
  // module then sets the third value, and LNM1 the first.
  record_.lnm[1].expected = 1;
  EXPECT_FALSE(state_.update_lnm_liquid_state(record_));
  record_.nbm.entry.periph_state = PERIPH_ACTIVE;
  state_.send_lnm_liquid_state(record_);
  state_.send_lnm_liquid_state(record_);
  record_.lnm[0].periph_state = PERIPH_ACTIVE;
  EXPECT_TRUE(state_.update_lnm_liquid_state(record_));
  EXPECT_FALSE(state_.update_lnm_liquid_state(record_)) << "active already";
  EXPECT_EQ(outputs_.calls,
            (std::vector<std::string>{"lnm liquid 0 0 0", "lnm liquid 0 1 0", "lnm liquid 0 1 1", "lnm liquid 1 1 1"}));
}

// LNM2 is lost and not expected, so it doesn't count either, and both fields in the record stay 0.
TEST_F(LnmLiquidStateTest, AnUpdatingLnmCountsNeitherAsActiveNorAsAny) {
  record_.lnm[0].periph_state = PERIPH_UPDATING;
  record_.lnm[1].periph_state = PERIPH_LOST;
  EXPECT_FALSE(state_.update_lnm_liquid_state(record_));
  EXPECT_EQ(record_.lnm1_active, 0);
  EXPECT_EQ(record_.lnm_any, 0);
}

}  // namespace
