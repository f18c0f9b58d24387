#pragma once
// The app's random source; tests install a seeded or scripted one.
#include <functional>

namespace Random {
/// A number in [0, 1).
double next();
/// A whole number in [0, bound).
int below(int bound);
/// Replaces the source; an empty function restores the system one.
void setSource(std::function<double()> source);
} // namespace Random
