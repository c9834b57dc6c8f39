/*
 * Moves the bubbles of one language's set each tick: every bubble rises one pixel, wraps below the
 * window once it has fully left the top, and takes its left from a sine of the shared tick counter
 * shifted by its own phase. Both sets share that one counter, and only the set passed to Tick
 * moves.
 */
#include "wizard/ui/BubbleAnimation.h"

#include <cmath>
#include <numbers>

namespace varnolt::wizard::ui {
namespace {

constexpr std::array<int, 4> kFrenchTops{8, 152, 296, 440};
constexpr std::array<int, 4> kEnglishTops{8, 160, 304, 440};
// The phase of each bubble, in ticks: 0, P/4, P/2, -P/4.
constexpr std::array<double, 4> kPhases{0.0, BubbleAnimation::P / 4.0, BubbleAnimation::P / 2.0,
                                        -BubbleAnimation::P / 4.0};

BubbleSet startSet(const std::array<std::array<int, 2>, 4>& sizes, const std::array<int, 4>& tops) {
    BubbleSet set;
    for (std::size_t k = 0; k < set.size(); ++k) set[k] = {0, tops[k], sizes[k][0], sizes[k][1]};
    return set;
}

} // namespace

BubbleAnimation::BubbleAnimation(const std::array<std::array<int, 2>, 4>& frenchSizes,
                                 const std::array<std::array<int, 2>, 4>& englishSizes)
    : french_(startSet(frenchSizes, kFrenchTops)), english_(startSet(englishSizes, kEnglishTops)) {}

int BubbleAnimation::LeftAt(int k, int tick) {
    // The tick is shifted by the bubble's phase and scaled by pi/P*6, giving three full sways per
    // cycle; e.g. k=0, tick=100 gives 1.5 pi, sine -1, left -30+35=5.
    const double angle = (tick + kPhases[static_cast<std::size_t>(k)]) * std::numbers::pi / P * 6;
    // Bubble 2 sways around a centre six pixels further left than the others.
    const int centre = k == 2 ? B - 6 : B;
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    return static_cast<int>(std::nearbyint(std::sin(angle) * A)) + centre;
}

void BubbleAnimation::Tick(int languageCode, int windowHeight) {
    // Any code other than 1 moves the French set.
    BubbleSet& bubbles = languageCode == 1 ? english_ : french_;
    for (int k = 0; k < 4; ++k) {
        Bubble& bubble = bubbles[static_cast<std::size_t>(k)];
        bubble.left = LeftAt(k, animTick_);
        bubble.top -= 1;
        // Once its bottom is above the window's top, the bubble drops by the window height plus
        // 30, so it re-enters from below.
        if (bubble.top < -bubble.height) bubble.top += windowHeight + 30;
    }
    // The counter goes on up to P and only restarts at 0 after passing it.
    if (++animTick_ > P) animTick_ = 0;
}

} // namespace varnolt::wizard::ui
