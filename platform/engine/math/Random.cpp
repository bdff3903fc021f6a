/*
 * Draws all randomness from one Mersenne Twister per thread, seeded by the device on first use, so
 * seeding one thread leaves the others unchanged.
 */
#include "platform/engine/math/Random.h"

#include <random>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {
namespace {

std::mt19937& Generator() {
  thread_local std::mt19937 generator(std::random_device{}());
  return generator;
}

Vec2 RandomOnCircle() {
  const float angle = RandomValue() * 2 * kPi;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24, never 1.
float RandomValue() { return static_cast<float>(Generator()() >> 8) * 0x1p-24f; }

float RandomRange(float low, float high) { return LerpUnclamped(low, high, RandomValue()); }

int RandomRange(int low, int high) {
  return low < high ? std::uniform_int_distribution(low, high - 1)(Generator()) : low;
}

Vec3 RandomOnSphere() {
  const float z = RandomRange(-1.f, 1.f);
  return {RandomOnCircle() * std::sqrt(1 - z * z), z};
}

}  // namespace tandemere::engine
