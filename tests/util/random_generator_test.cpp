// The multiply-with-carry generator: its step from the fixed seeds, the
// uniform scale, the parameter checks, the log-factorial and which
// algorithm each draw takes (seen from how many steps it consumes).
#include "util/random_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kMwcSeedW = 521288629;
constexpr uint32_t kMwcSeedZ = 362436069;

// Steps a copy of before until it reaches after; the number of steps taken.
int mwc_steps_between(RandomGenerator before, const RandomGenerator& after) {
  for (int steps = 0; steps < 100000; ++steps) {
    if (before.w() == after.w() && before.z() == after.z()) return steps;
    before.next_uint();
  }
  return -1;
}

TEST(RandomGeneratorTest, FirstValuesFromTheSeedsFollowTheStep) {
  // z = 362436069: low half 21989, high half 5530 -> z1 = 36969 * 21989 + 5530 = 812916871.
  // w = 521288629: low half 15285, high half 7954 -> w1 = 18000 * 15285 + 7954 = 275137954.
  // value = (z1 << 16) + w1 mod 2^32 = 820856226; then twice more the same way.
  RandomGenerator generator;
  EXPECT_EQ(generator.w(), kMwcSeedW);
  EXPECT_EQ(generator.z(), kMwcSeedZ);
  EXPECT_EQ(generator.next_uint(), 820856226u);
  EXPECT_EQ(generator.z(), 812916871u);
  EXPECT_EQ(generator.w(), 275137954u);
  EXPECT_EQ(generator.next_uint(), 2331188998u);
  EXPECT_EQ(generator.next_uint(), 4033440000u);
}

TEST(RandomGeneratorTest, FreeFunctionsAndTheClassAgree) {
  uint32_t w = 1;
  uint32_t z = 2;
  mwc_random_seed(w, z);
  EXPECT_EQ(w, kMwcSeedW);
  EXPECT_EQ(z, kMwcSeedZ);
  RandomGenerator generator;
  EXPECT_EQ(mwc_random_next_uint(w, z), generator.next_uint());
  EXPECT_EQ(mwc_random_next(w, z), generator.uniform());
  EXPECT_EQ(w, generator.w());
  EXPECT_EQ(z, generator.z());
}

TEST(RandomGeneratorTest, UniformScaleStaysBelowOneAndGivesZeroForZero) {
  RandomGenerator generator;
  // z -> 36969 * 1 + 28566 = 0xFFFF, w -> 18000 * 1 + 47535 = 0xFFFF: value 0xFFFFFFFF.
  generator.set_state((47535u << 16) | 1u, (28566u << 16) | 1u);
  const double top = generator.uniform();
  EXPECT_LT(top, 1.0);
  EXPECT_DOUBLE_EQ(top, 4294967295.0 * 2.328306435996595e-10);
  generator.set_state(0, 0);
  EXPECT_EQ(generator.uniform(), 0.0);
}

struct MwcParameterCase {
  const char* name;
  std::function<void(RandomGenerator&)> draw;
  const char* message;
};

TEST(RandomGeneratorTest, RejectedParametersGiveTheTwoLineMessages) {
  const std::vector<MwcParameterCase> cases = {
      {"normal", [](RandomGenerator& g) { g.normal(0, 0); },
       "Standard deviation must be positive.\nReceived standard deviation 0"},
      {"exponential", [](RandomGenerator& g) { g.exponential(0); },
       "Exponential mean must be positive.\nReceived standard deviation 0"},
      {"gamma", [](RandomGenerator& g) { g.gamma(0, 1); },
       "Shape parameter must be positive.\nReceived shape parameter 0"},
      {"weibull", [](RandomGenerator& g) { g.weibull(-1, 2); },
       "Shape and scale parameters must be positive.\nReceived shape -1 and scale 2"},
      {"cauchy", [](RandomGenerator& g) { g.cauchy(0, 0); },
       "Shape parameter must be positive.\nReceived shape parameter 0"},
      {"student_t", [](RandomGenerator& g) { g.student_t(0); },
       "Degrees of freedom must be positive.\nReceived shape parameter 0"},
      {"beta", [](RandomGenerator& g) { g.beta(0, 1.5); },
       "Beta parameters must be positive.\nReceived parameters 0 and 1.5"},
      {"six digits", [](RandomGenerator& g) { g.normal(1, -0.1234567); },
       "Standard deviation must be positive.\nReceived standard deviation -0.123457"},
  };
  for (const MwcParameterCase& c : cases) {
    SCOPED_TRACE(c.name);
    RandomGenerator generator;
    try {
      c.draw(generator);
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(generator.w(), kMwcSeedW);
  }
}

TEST(RandomGeneratorTest, LogFactorialFromTheTableAndTheClosedForm) {
  try {
    RandomGenerator::log_factorial(-3);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid input argument (-3); may not be negative");
  }
  EXPECT_EQ(RandomGenerator::log_factorial(0), 0.0);
  EXPECT_EQ(RandomGenerator::log_factorial(1), 0.0);
  EXPECT_NEAR(RandomGenerator::log_factorial(2), 0.693147180559945, 1e-12);
  EXPECT_NEAR(RandomGenerator::log_factorial(3), 1.791759469228055, 1e-12);
  EXPECT_NEAR(RandomGenerator::log_factorial(254), std::lgamma(255.0), 1e-9);
  const double x = 256.0;
  const double closed = (x - 0.5) * std::log(x) - x + 0.5 * std::log(2.0 * M_PI) + 1.0 / (12.0 * x);
  EXPECT_NEAR(RandomGenerator::log_factorial(255), closed, 1e-9);
  EXPECT_NEAR(RandomGenerator::log_factorial(255), std::lgamma(256.0), 1e-6);
}

TEST(RandomGeneratorTest, PoissonBelowThirtyMultipliesAndFromThirtyRejects) {
  // The multiplication method draws exactly one uniform more than its result.
  RandomGenerator below;
  for (int round = 0; round < 20; ++round) {
    const RandomGenerator before = below;
    const int count = below.poisson(29.9);
    EXPECT_EQ(mwc_steps_between(before, below), count + 1);
  }
  // The rejection method draws a pair per attempt (one when it starts over).
  RandomGenerator from;
  int multiplication_like = 0;
  for (int round = 0; round < 20; ++round) {
    const RandomGenerator before = from;
    const int count = from.poisson(30);
    const int steps = mwc_steps_between(before, from);
    EXPECT_GT(steps, 0);
    if (steps == count + 1) ++multiplication_like;
  }
  EXPECT_LT(multiplication_like, 5);
}

TEST(RandomGeneratorTest, GammaBelowOneShapeDrawsTheRaisedShapeAndOneUniform) {
  RandomGenerator small;
  RandomGenerator raised = small;
  const double value = small.gamma(0.5, 1.0);
  const double g = raised.gamma(1.5, 1.0);
  const double u = raised.uniform();
  EXPECT_EQ(small.w(), raised.w());
  EXPECT_EQ(small.z(), raised.z());
  EXPECT_DOUBLE_EQ(value, g * u * u);
}

struct MwcMeanCase {
  const char* name;
  std::function<double(RandomGenerator&)> draw;
  double low;
  double high;
};

TEST(RandomGeneratorTest, DistributionMeansLieNearTheirExpectation) {
  const std::vector<MwcMeanCase> cases = {
      {"normal(5, 2)", [](RandomGenerator& g) { return g.normal(5, 2); }, 4.9, 5.1},
      {"exponential(3)", [](RandomGenerator& g) { return g.exponential(3); }, 2.85, 3.15},
      {"poisson(4)", [](RandomGenerator& g) { return g.poisson(4); }, 3.9, 4.1},
      {"poisson(50)", [](RandomGenerator& g) { return g.poisson(50); }, 49.5, 50.5},
      {"beta(2, 3)", [](RandomGenerator& g) { return g.beta(2, 3); }, 0.39, 0.41},
      {"gamma(0.5, 2)", [](RandomGenerator& g) { return g.gamma(0.5, 2); }, 0.95, 1.05},
      {"laplace(1, 1)", [](RandomGenerator& g) { return g.laplace(1, 1); }, 0.95, 1.05},
  };
  constexpr int kMwcDraws = 20000;
  for (const MwcMeanCase& c : cases) {
    SCOPED_TRACE(c.name);
    RandomGenerator generator;
    double sum = 0;
    for (int i = 0; i < kMwcDraws; ++i) sum += c.draw(generator);
    const double mean = sum / kMwcDraws;
    EXPECT_GT(mean, c.low);
    EXPECT_LT(mean, c.high);
  }
}

}  // namespace

// A state whose next step gives exactly 0: z 5 -> 184845 (low half 53517),
// w -> 12019 << 16, so (z << 16) + w wraps to 0.
constexpr uint32_t kMwcZeroNextW = 915449675;
constexpr uint32_t kMwcZeroNextZ = 5;

TEST(RandomGeneratorTest, AZeroUniformIsDrawnAgainWhereADrawTakesItsLogarithm) {
  RandomGenerator probe;
  probe.set_state(kMwcZeroNextW, kMwcZeroNextZ);
  ASSERT_EQ(probe.uniform(), 0.0);
  const double second = probe.uniform();
  const double third = probe.uniform();
  ASSERT_GT(second, 0.0);

  struct DrawCase {
    const char* name;
    std::function<double(RandomGenerator&)> draw;
    double expected;
  };
  const std::vector<DrawCase> cases = {
      {"exponential", [](RandomGenerator& g) { return g.exponential(1.0); }, -std::log(second)},
      {"weibull", [](RandomGenerator& g) { return g.weibull(1.0, 1.0); }, -std::log(second)},
      {"laplace", [](RandomGenerator& g) { return g.laplace(0.0, 1.0); },
       second < 0.5 ? std::log(2.0 * second) : -std::log(2.0 * (1.0 - second))},
      {"normal", [](RandomGenerator& g) { return g.normal(0.0, 1.0); },
       std::sqrt(-2.0 * std::log(second)) * std::sin(2.0 * std::numbers::pi * third)},
  };
  for (const DrawCase& draw_case : cases) {
    SCOPED_TRACE(draw_case.name);
    RandomGenerator generator;
    generator.set_state(kMwcZeroNextW, kMwcZeroNextZ);
    const double value = draw_case.draw(generator);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_DOUBLE_EQ(value, draw_case.expected);
  }

  // After the redrawn zero, the draws go on with the known sequence.
  RandomGenerator generator;
  generator.set_state(kMwcZeroNextW, kMwcZeroNextZ);
  generator.exponential(1.0);
  EXPECT_EQ(generator.uniform(), third);

  RandomGenerator poisson_generator;
  poisson_generator.set_state(kMwcZeroNextW, kMwcZeroNextZ);
  const int count = poisson_generator.poisson(40.0);
  EXPECT_GE(count, 0);
  EXPECT_LT(count, 200);
}
