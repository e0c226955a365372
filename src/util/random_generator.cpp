// The multiply-with-carry step and the distribution draws built on it.
#include "util/random_generator.h"

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr uint32_t kMwcSeedW = 521288629;  // 0x1F123BB5
constexpr uint32_t kMwcSeedZ = 362436069;  // 0x159A55E5
constexpr double kMwcUniformScale = 2.328306435996595e-10;
constexpr int kLogFactorialTableSize = 255;
constexpr double kPoissonRejectionFrom = 30.0;

// "first\nsecond" followed by the values in the default stream form.
template <typename... Values>
[[noreturn]] void throw_parameter_error(const char* first, const char* second, Values... values) {
  std::ostringstream text;
  text << first << '\n' << second;
  ((text << values), ...);
  throw std::invalid_argument(text.str());
}

const std::array<double, kLogFactorialTableSize>& log_factorial_table() {
  static const std::array<double, kLogFactorialTableSize> table = [] {
    std::array<double, kLogFactorialTableSize> values{};
    for (int n = 2; n < kLogFactorialTableSize; ++n) values[n] = std::lgamma(n + 1.0);
    return values;
  }();
  return table;
}

}  // namespace

void mwc_random_seed(uint32_t& w, uint32_t& z) {
  w = kMwcSeedW;
  z = kMwcSeedZ;
}

uint32_t mwc_random_next_uint(uint32_t& w, uint32_t& z) {
  z = 36969u * (z & 65535u) + (z >> 16);
  w = 18000u * (w & 65535u) + (w >> 16);
  return (z << 16) + w;
}

double mwc_random_next(uint32_t& w, uint32_t& z) { return mwc_random_next_uint(w, z) * kMwcUniformScale; }

double RandomGenerator::positive_uniform() {
  double u = uniform();
  while (u == 0.0) u = uniform();
  return u;
}

double RandomGenerator::normal(double mean, double standard_deviation) {
  if (standard_deviation <= 0) {
    throw_parameter_error("Standard deviation must be positive.", "Received standard deviation ", standard_deviation);
  }
  const double u1 = positive_uniform();
  const double u2 = uniform();
  const double r = std::sqrt(-2.0 * std::log(u1));
  return mean + standard_deviation * r * std::sin(2.0 * std::numbers::pi * u2);
}

double RandomGenerator::exponential(double mean) {
  if (mean <= 0) throw_parameter_error("Exponential mean must be positive.", "Received standard deviation ", mean);
  return -mean * std::log(positive_uniform());
}

double RandomGenerator::gamma(double shape, double scale) {
  if (shape <= 0) throw_parameter_error("Shape parameter must be positive.", "Received shape parameter ", shape);
  if (shape < 1.0) {
    const double g = gamma(shape + 1.0, 1.0);
    return scale * g * std::pow(uniform(), 1.0 / shape);
  }
  const double d = shape - 1.0 / 3.0;
  const double c = 1.0 / std::sqrt(9.0 * d);
  while (true) {
    double x = 0;
    double v = 0;
    do {
      x = normal(0.0, 1.0);
      v = 1.0 + c * x;
    } while (v <= 0.0);
    v = v * v * v;
    const double u = uniform();
    if (u < 1.0 - 0.0331 * x * x * x * x) return scale * d * v;
    if (std::log(u) < 0.5 * x * x + d * (1.0 - v + std::log(v))) return scale * d * v;
  }
}

double RandomGenerator::chi_square(double degrees_of_freedom) { return gamma(0.5 * degrees_of_freedom, 2.0); }

double RandomGenerator::inverse_gamma(double shape, double scale) { return 1.0 / gamma(shape, 1.0 / scale); }

double RandomGenerator::weibull(double shape, double scale) {
  if (shape <= 0 || scale <= 0) {
    throw_parameter_error("Shape and scale parameters must be positive.", "Received shape ", shape, " and scale ",
                          scale);
  }
  return scale * std::pow(-std::log(positive_uniform()), 1.0 / shape);
}

double RandomGenerator::cauchy(double median, double scale) {
  if (scale <= 0) throw_parameter_error("Shape parameter must be positive.", "Received shape parameter ", scale);
  return median + scale * std::tan(std::numbers::pi * (uniform() - 0.5));
}

double RandomGenerator::student_t(double degrees_of_freedom) {
  if (degrees_of_freedom <= 0) {
    throw_parameter_error("Degrees of freedom must be positive.", "Received shape parameter ", degrees_of_freedom);
  }
  const double y1 = normal(0.0, 1.0);
  const double y2 = chi_square(degrees_of_freedom);
  return y1 / std::sqrt(y2 / degrees_of_freedom);
}

double RandomGenerator::laplace(double mean, double scale) {
  const double u = positive_uniform();
  if (u < 0.5) return mean + scale * std::log(2.0 * u);
  return mean - scale * std::log(2.0 * (1.0 - u));
}

double RandomGenerator::log_normal(double mu, double sigma) { return std::exp(normal(mu, sigma)); }

double RandomGenerator::beta(double a, double b) {
  if (a <= 0 || b <= 0)
    throw_parameter_error("Beta parameters must be positive.", "Received parameters ", a, " and ", b);
  const double u = gamma(a, 1.0);
  const double v = gamma(b, 1.0);
  return u / (u + v);
}

int RandomGenerator::poisson(double lambda) {
  if (lambda < kPoissonRejectionFrom) {
    const double p = std::exp(-lambda);
    int k = 0;
    double product = 1.0;
    do {
      product *= uniform();
      ++k;
    } while (product > p);
    return k - 1;
  }
  const double c = 0.767 - 3.36 / lambda;
  const double beta_value = std::numbers::pi / std::sqrt(3.0 * lambda);
  const double alpha = beta_value * lambda;
  const double k = std::log(c) - lambda - std::log(beta_value);
  while (true) {
    const double u = positive_uniform();
    const double x = (alpha - std::log((1.0 - u) / u)) / beta_value;
    const double n = std::floor(x + 0.5);
    if (n < 0) continue;
    const double v = positive_uniform();
    const double y = alpha - beta_value * x;
    const double one_plus = 1.0 + std::exp(y);
    const double lhs = y + std::log(v / (one_plus * one_plus));
    const int count = static_cast<int>(n);
    if (lhs <= k + n * std::log(lambda) - log_factorial(count)) return count;
  }
}

double RandomGenerator::log_factorial(int n) {
  if (n < 0) {
    std::ostringstream text;
    text << "Invalid input argument (" << n << "); may not be negative";
    throw std::invalid_argument(text.str());
  }
  if (n < kLogFactorialTableSize) return log_factorial_table()[n];
  const double x = n + 1.0;
  return (x - 0.5) * std::log(x) - x + 0.5 * std::log(2.0 * std::numbers::pi) + 1.0 / (12.0 * x);
}
