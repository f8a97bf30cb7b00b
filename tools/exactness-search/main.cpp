// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Checks the quick double-precision forms of operations/DoublePrecision.h and CurveSampling.h
// against the extended-precision formulas at every input where they could round apart:
// where a quotient is a single's midpoint or lies closer to one than the forms' error, and
// where a double's bits lie near a single's half.
//   marivel-exactness-search [THREADS [decides|clock|quotients]]
// Prints what each search covered and how many results differed; exits with 1 if any did.
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "operations/CurveSampling.h"
#include "operations/DoublePrecision.h"

namespace {

using marivel::sampling::SampleClock;
namespace quick = marivel::quick;

constexpr std::int64_t Two24 = std::int64_t(1) << 24;
constexpr std::int64_t Two25 = std::int64_t(1) << 25;
constexpr std::int64_t Two31 = std::int64_t(1) << 31;

struct Counts {
  std::int64_t checked = 0;
  std::int64_t differing = 0;
  std::int64_t aside = 0;  // what else the search counts
  Counts& operator+=(const Counts& other) {
    checked += other.checked;
    differing += other.differing;
    aside += other.aside;
    return *this;
  }
};

// work(item) for the items 0..n-1, spread over the threads, the counts summed.
Counts inParallel(std::int64_t n, int threads, const std::function<Counts(std::int64_t)>& work) {
  std::atomic<std::int64_t> next{0};
  std::vector<Counts> sums(static_cast<std::size_t>(threads));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (std::int64_t item; (item = next++) < n;) sums[std::size_t(t)] += work(item);
    });
  }
  for (std::thread& thread : pool) thread.join();
  Counts total;
  for (const Counts& sum : sums) total += sum;
  return total;
}

#if defined(__x86_64__)
// The indices whose four quotients by r the vector form rounds apart from expected.
[[gnu::target("avx2")]] int differingByFour(const std::array<std::int32_t, 4>& i, float r,
                                            const std::array<float, 4>& expected) {
  const __m128 quotients =
      quick::singlesOfQuotients(_mm_loadu_si128(reinterpret_cast<const __m128i*>(i.data())),
                                _mm256_set1_pd(r), _mm256_set1_pd(1.0 / double(r)));
  return std::popcount(
      unsigned(_mm_movemask_ps(_mm_cmpneq_ps(quotients, _mm_loadu_ps(expected.data())))));
}

// The lanes where the vector decidesSingles says otherwise than decidesSingle.
[[gnu::target("avx2")]] int decidingApart(const std::array<double, 4>& y) {
  int scalar = 0;
  for (int k = 0; k < 4; ++k) scalar |= int(quick::decidesSingle(y[std::size_t(k)])) << k;
  return std::popcount(unsigned(quick::decidesSingles(_mm256_loadu_pd(y.data())) ^ scalar));
}
#endif

bool vectorForms() {
#if defined(__x86_64__)
  return quick::processorHasAvx2();
#else
  return false;
#endif
}

// ---------------------------------------------------------------- quotients at midpoints
// i / r, i < 2^31, is a single's midpoint m exactly when i = m r: with m = M 2^e (M odd, of
// 25 bits) and r = R 2^g (R odd), i = M R 2^(e + g), so R < 2^7 and i = M R 2^t, t >= 0.
// Every ratio of two rates from 1 to 2^32 - 1 lies from 2^-32 to 2^32 (their quotient
// rounded to single); every R 2^g in that range is searched, a superset of those formed.
Counts quotientTies(int odd, int exponent) {
  const float r = std::ldexp(float(odd), exponent);
  const double reciprocal = 1.0 / double(r);
  Counts counts;
  std::array<std::int32_t, 4> four{};
  std::array<float, 4> expectedFour{};
  std::size_t filled = 0;
  for (std::int64_t base = odd; base * (Two24 + 1) < Two31; base *= 2) {
    for (std::int64_t m = Two24 + 1; m < Two25 && base * m < Two31; m += 2) {
      const auto i = std::int32_t(base * m);
      const float expected = float(i / (long double)r);
      ++counts.checked;
      counts.differing += quick::singleOfQuotient(i, r, reciprocal) != expected;
      // The bare product, as the converter took it before.
      counts.aside += float(double(i) * reciprocal) != expected;
      four[filled] = i;
      expectedFour[filled] = expected;
      if (++filled < 4) continue;
      filled = 0;
#if defined(__x86_64__)
      if (vectorForms()) counts.differing += differingByFour(four, r, expectedFour);
#endif
    }
  }
  return counts;
}

bool searchQuotientTies(int threads) {
  std::vector<std::array<int, 2>> ratios;
  for (int odd = 1; odd < 128; odd += 2)
    for (int exponent = -40; exponent <= 40; ++exponent) {
      const double r = std::ldexp(double(odd), exponent);
      if (r >= 0x1p-32 && r <= 0x1p32) ratios.push_back({odd, exponent});
    }
  const Counts counts = inParallel(std::int64_t(ratios.size()), threads, [&](std::int64_t k) {
    return quotientTies(ratios[std::size_t(k)][0], ratios[std::size_t(k)][1]);
  });
  std::printf(
      "singleOfQuotient at midpoints: %zu ratios R 2^g (R odd < 128) from 2^-32 to 2^32, every "
      "index below 2^31 where i / r is a midpoint: %lld indices, %lld differ (the bare product "
      "differs at %lld)%s\n",
      ratios.size(), (long long)counts.checked, (long long)counts.differing,
      (long long)counts.aside, vectorForms() ? ", one at a time and by four" : "");
  return counts.differing == 0;
}

// ---------------------------------------------------------------- the sample clock
// Both of the clock's quick forms, the product below 2^24 samples and 2^26 per second and
// the double quotient below 2^29 per second, scale exactly with powers of two in offset and
// rate, as the formula does: odd offsets and rates stand for all.

Counts clockOnce(std::int64_t offset, std::int64_t rate) {
  Counts counts;
  counts.checked = 1;
  counts.differing =
      SampleClock(std::uint32_t(rate)).secondsAt(offset) != float(offset / (long double)rate);
  return counts;
}

// The clock at offset and rate against the formula; where the product form answers, also
// with the rate doubled into the double quotient's range.
Counts clockAt(std::int64_t offset, std::int64_t rate) {
  Counts counts = clockOnce(offset, rate);
  if (offset < Two24 && rate < (std::int64_t(1) << 26)) {
    std::int64_t doubled = rate;
    while (doubled < (std::int64_t(1) << 26)) doubled *= 2;
    counts += clockOnce(offset, doubled);
  }
  return counts;
}

// Offsets whose quotient by rate is a midpoint: rate R odd < 128, offset M R.
Counts clockTies(std::int64_t rate) {
  Counts counts;
  for (std::int64_t m = Two24 + 1; m < Two25 && m * rate < Two31; m += 2)
    counts += clockAt(m * rate, rate);
  return counts;
}

// R^-1 modulo 2^64 for an odd R.
std::uint64_t inverse(std::uint64_t odd) {
  std::uint64_t x = odd;  // right in 3 bits; each step doubles them
  for (int k = 0; k < 5; ++k) x *= 2 - odd * x;
  return x;
}

// The odd offsets O < offsetLimit with O 2^s = M R +- gap (M odd, of 25 bits, s > 0) and
// M R > leastProduct: their quotient by R lies gap / (M R) from the midpoint M 2^-s.
Counts clockNearMisses(std::int64_t rate, std::int64_t offsetLimit, std::int64_t gap,
                       std::uint64_t leastProduct) {
  Counts counts;
  const std::int64_t least =
      std::max<std::int64_t>(Two24 + 1, std::int64_t(leastProduct / std::uint64_t(rate)) + 1);
  if (least >= Two25) return counts;
  // O < offsetLimit needs 2^s > M R / offsetLimit: the progression of M modulo 2^s0.
  const auto reach = std::uint64_t(Two24 * rate / offsetLimit);
  const int s0 = std::max(1, int(std::bit_width(reach)) - 2);
  const std::uint64_t mask = (std::uint64_t(1) << s0) - 1;
  for (const std::int64_t sign : {1, -1}) {
    const std::uint64_t residue = std::uint64_t(-sign * gap) * inverse(std::uint64_t(rate));
    std::int64_t m = least + std::int64_t((residue - std::uint64_t(least)) & mask);
    for (; m < Two25; m += std::int64_t(mask + 1)) {
      const auto value = std::uint64_t(m * rate + sign * gap);
      const std::uint64_t offset = value >> std::countr_zero(value);
      if (offset < std::uint64_t(offsetLimit)) {
        counts += clockAt(std::int64_t(offset), rate);
        ++counts.aside;
      }
    }
  }
  return counts;
}

// clockNearMisses of every odd rate below 2^rateBits with each odd gap below gaps for which
// gap / (M R) can be under 2^-nearBits, offsets below offsetLimit; in blocks of rates.
Counts oddRateNearMisses(int threads, int rateBits, std::int64_t offsetLimit, std::int64_t gaps,
                         int nearBits) {
  constexpr std::int64_t Block = 1 << 16;
  return inParallel((std::int64_t(1) << rateBits) / Block, threads, [=](std::int64_t k) {
    Counts counts;
    for (std::int64_t rate = k * Block + 1; rate < (k + 1) * Block; rate += 2)
      for (std::int64_t gap = 1; gap < gaps && rate * Two25 > gap << nearBits; gap += 2)
        counts += clockNearMisses(rate, offsetLimit, gap, std::uint64_t(gap) << nearBits);
    return counts;
  });
}

bool searchClock(int threads) {
  const Counts ties = inParallel(64, threads, [](std::int64_t k) { return clockTies(2 * k + 1); });
  // Odd rates below 2^29: each gap g for which g / (M R) can be under 2^-51.
  const Counts near = oddRateNearMisses(threads, 29, Two31, 8, 51);
  // The product's own range holds none of those (M R < 2^51): its closest, within 2^-49.
  const Counts closest = oddRateNearMisses(threads, 26, Two24, 4, 49);
  std::printf(
      "SampleClock, odd offsets and rates (the rest are these times powers of two):\n"
      "  at midpoints (rates R < 128, offsets M R < 2^31): %lld checks, %lld differ\n"
      "  within 2^-51 of a midpoint (rates below 2^29, offsets below 2^31): %lld pairs, %lld "
      "checks, %lld differ\n"
      "  closest in the product's range (below 2^24 and 2^26, within 2^-49): %lld pairs, %lld "
      "checks, %lld differ\n",
      (long long)ties.checked, (long long)ties.differing, (long long)near.aside,
      (long long)near.checked, (long long)near.differing, (long long)closest.aside,
      (long long)closest.checked, (long long)closest.differing);
  return ties.differing == 0 && near.differing == 0 && closest.differing == 0;
}

// ---------------------------------------------------------------- decidesSingle
// t rounded to a single's 24 bits, ties to even, in t's own units.
unsigned __int128 roundedToSingle(unsigned __int128 t) {
  const auto high = std::uint64_t(t >> 64);
  const int width =
      high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(std::uint64_t(t));
  if (width <= 24) return t;
  const int drop = width - 24;
  const unsigned __int128 kept = t >> drop;
  const unsigned __int128 rest = t - (kept << drop);
  const unsigned __int128 half = (unsigned __int128)1 << (drop - 1);
  return (kept + (rest > half || (rest == half && (kept & 1) != 0))) << drop;
}

// decidesSingle for the double of significand 2^52 + high 2^29 + below: whether it says so
// only where y (1 - 2^-50) and y (1 + 2^-50) round to the single of y, found exactly.
Counts decides(std::uint64_t high, std::uint64_t below) {
  const std::uint64_t significand = (std::uint64_t(1) << 52) + (high << 29) + below;
  const double y = std::ldexp(double(significand), -52);
  const unsigned __int128 scaled = (unsigned __int128)significand << 50;
  const unsigned __int128 single = roundedToSingle(significand) << 50;
  const bool holds = roundedToSingle(scaled - significand) == single &&
                     roundedToSingle(scaled + significand) == single;
  Counts counts;
  counts.checked = 1;
  counts.aside = quick::decidesSingle(y);
  // The exact rounding agrees with the machine's where both apply.
  const auto machine = (unsigned __int128)std::ldexp(double(float(y)), 52);
  counts.differing = (quick::decidesSingle(y) && !holds) || roundedToSingle(significand) != machine;
  return counts;
}

bool searchDecides(int threads) {
  constexpr std::uint64_t Half = std::uint64_t(1) << 28, Reach = 64;
  const Counts nearHalf = inParallel(std::int64_t(1) << 23 >> 10, threads, [](std::int64_t k) {
    Counts counts;
    for (std::uint64_t high = std::uint64_t(k) << 10; high < std::uint64_t(k + 1) << 10; ++high) {
      for (std::uint64_t below = Half - Reach; below <= Half + Reach; ++below)
        counts += decides(high, below);
#if defined(__x86_64__)
      if (!vectorForms()) continue;
      for (std::uint64_t below = Half - Reach; below < Half + Reach; below += 4) {
        std::array<double, 4> y{};
        for (std::uint64_t lane = 0; lane < 4; ++lane) {
          const std::uint64_t bits = (std::uint64_t(1) << 52) + (high << 29) + below + lane;
          y[lane] = std::ldexp(double(bits), -52);
        }
        counts.differing += decidingApart(y);
      }
#endif
    }
    return counts;
  });
  // At the ends of a binade every pattern of the 29 bits.
  const Counts ends = inParallel(2 << 10, threads, [](std::int64_t k) {
    Counts counts;
    const std::uint64_t high = k < (1 << 10) ? 0 : (std::uint64_t(1) << 23) - 1;
    const std::uint64_t from = std::uint64_t(k % (1 << 10)) << 19;
    for (std::uint64_t below = from; below < from + (1 << 19); ++below)
      counts += decides(high, below);
    return counts;
  });
  std::printf(
      "decidesSingle: every significand whose 29 bits below a single's last lie within %llu of "
      "the half: %lld, decided %lld, %lld wrong; every pattern of those bits at the two ends of "
      "a binade: %lld, decided %lld, %lld wrong\n",
      (unsigned long long)Reach, (long long)nearHalf.checked, (long long)nearHalf.aside,
      (long long)nearHalf.differing, (long long)ends.checked, (long long)ends.aside,
      (long long)ends.differing);
  return nearHalf.differing == 0 && ends.differing == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 6;
  const std::string_view only = argc > 2 ? argv[2] : "";
  if (threads < 1 || argc > 3) {
    std::fprintf(stderr, "usage: marivel-exactness-search [THREADS [decides|clock|quotients]]\n");
    return 2;
  }
  bool fine = true;
  if (only.empty() || only == "decides") fine = searchDecides(threads) && fine;
  if (only.empty() || only == "clock") fine = searchClock(threads) && fine;
  if (only.empty() || only == "quotients") fine = searchQuotientTies(threads) && fine;
  std::printf(fine ? "No quick form differs.\n" : "SOME QUICK FORM DIFFERS.\n");
  return fine ? 0 : 1;
}
