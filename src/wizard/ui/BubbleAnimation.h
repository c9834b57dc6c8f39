#pragma once
// The bubbles that float upward in the left band of the wizard window, swaying from side to side:
// two sets of four (French and English pictures), one step every tick of timerAnim. Pure
// arithmetic, no drawing: the window paints the bubbles where this puts them.
#include <array>

namespace varnolt::wizard::ui {

struct Bubble {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

using BubbleSet = std::array<Bubble, 4>;

class BubbleAnimation {
public:
    static constexpr int P = 400;  // ticks in a cycle of AnimTick (401 values, 0..400)
    static constexpr int A = 30;   // sway amplitude
    static constexpr int B = 35;   // sway centre

    // The bubbles' sizes (width, height) of each set; they start at the tops 8, 152/160,
    // 296/304 and 440.
    BubbleAnimation(const std::array<std::array<int, 2>, 4>& frenchSizes,
                    const std::array<std::array<int, 2>, 4>& englishSizes);

    // timerAnimTimer: one step of the set of `languageCode` (1 English, any other French) in a
    // window whose outer height is `windowHeight`.
    void Tick(int languageCode, int windowHeight);

    const BubbleSet& set(int languageCode) const { return languageCode == 1 ? english_ : french_; }
    int animTick() const { return animTick_; }

    // The left of bubble k (0..3) at tick `tick`.
    static int LeftAt(int k, int tick);

private:
    BubbleSet french_;
    BubbleSet english_;
    int animTick_ = 0;
};

} // namespace varnolt::wizard::ui
