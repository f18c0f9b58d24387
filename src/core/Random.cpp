/*
 * Draws from the installed source, or from Qt's global generator when none is set.
 */
#include "core/Random.h"

#include <QRandomGenerator>

namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
} // namespace

double Random::next() {
    return source() ? source()() : QRandomGenerator::global()->generateDouble();
}

// With bound 6, a draw of 0.99 gives 5; a source that returns 1.0 would give 6 and is clamped to
// 5. A bound of 0 or less gives 0 without a draw.
int Random::below(int bound) {
    if (bound <= 0) return 0;
    const int v = int(next() * bound);
    return v >= bound ? bound - 1 : v;
}

void Random::setSource(std::function<double()> s) {
    source() = std::move(s);
}
