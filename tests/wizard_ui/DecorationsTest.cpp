// The bubbles of the left band and the look of the progress window.
#include "WizardWindowFixture.h"

#include "wizard/ui/BubbleAnimation.h"
#include "wizard/ui/Pictures.h"
#include "wizard/ui/ProgressGradient.h"
#include "wizard/ui/TfrmProgress.h"

#include <QImage>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace varnolt::wizard::ui::test {
namespace {

// Four bubble sizes, passed for both languages' sets; every BubbleAnimation test here starts from
// them.
constexpr std::array<std::array<int, 2>, 4> kSizes{{{84, 84}, {76, 76}, {80, 80}, {72, 72}}};

// Gathers the left edges of a set's four bubbles so that a whole set compares in one EXPECT.
std::array<int, 4> lefts(const BubbleSet& set) { return {set[0].left, set[1].left, set[2].left, set[3].left}; }

TEST(BubbleAnimationTest, LeftsOfTheFirstTicksFollowTheSway) {
    BubbleAnimation bubbles(kSizes, kSizes);
    // The sway is 30 pixels around 35: bubble 2 is at 35 - 30 = 5, bubble 4 at 35 + 30 = 65, and
    // bubble 3 at 35 - 6 = 29.
    bubbles.Tick(0, 560);
    // sin(0) = 0; bubble 2 a quarter cycle ahead (sin = -1); bubble 3 half a cycle, 6 pixels left;
    // bubble 4 a quarter cycle behind (sin = 1).
    EXPECT_EQ(lefts(bubbles.set(0)), (std::array<int, 4>{35, 5, 29, 65}));
    // Twenty-five more ticks bring the sway to tick 25, so bubble 1 stands at 35 + 28 = 63.
    for (int tick = 1; tick <= 25; ++tick) bubbles.Tick(0, 560);
    // tick 25: sin(25 * 6 * pi / 400) = sin(0.375 pi) = 0.9239 -> 28
    EXPECT_EQ(bubbles.set(0)[0].left, 63);
}

// The tick counter runs 0..400 and then wraps. 400 ticks at 6 pi / 400 per tick give 6 pi, three
// full sine periods, so the lefts at tick 400 equal those at tick 0.
TEST(BubbleAnimationTest, AFullCycleOf401Ticks) {
    BubbleAnimation bubbles(kSizes, kSizes);
    std::vector<int> ticks;
    std::array<int, 4> first{}, atTick400{};
    for (int i = 0; i < 403; ++i) {
        // The counter is read before each Tick, so the wrap back to 0 shows at index 401.
        ticks.push_back(bubbles.animTick());
        bubbles.Tick(0, 560);
        if (i == 0) first = lefts(bubbles.set(0));
        if (i == 400) atTick400 = lefts(bubbles.set(0));
        for (int k = 0; k < 4; ++k) {
            const int left = bubbles.set(0)[static_cast<std::size_t>(k)].left;
            // Bubble 3 sways 6 pixels left of the others, so its bounds are -1..59 instead of
            // 5..65.
            EXPECT_GE(left, k == 2 ? -1 : 5);
            EXPECT_LE(left, k == 2 ? 59 : 65);
        }
    }
    EXPECT_EQ(ticks[399], 399);
    EXPECT_EQ(ticks[400], 400);
    EXPECT_EQ(ticks[401], 0) << "the tick after 400 is 0";
    EXPECT_EQ(ticks[402], 1);
    EXPECT_EQ(atTick400, first) << "400 ticks are three whole sways";
}

TEST(BubbleAnimationTest, ABubbleAboveTheTopComesBackBelowTheWindow) {
    BubbleAnimation bubbles(kSizes, kSizes);
    const int height = bubbles.set(0)[0].height;
    // Bubble 1 starts at top 8: after 8 + height ticks it sits at -height, one more and it wraps.
    for (int i = 0; i < 8 + height; ++i) bubbles.Tick(0, 560);
    EXPECT_EQ(bubbles.set(0)[0].top, -height);
    bubbles.Tick(0, 560);
    // After the wrap the new top is the old top minus one, plus the height passed to Tick (560),
    // plus 30, which puts the bubble 30 pixels below that height.
    EXPECT_EQ(bubbles.set(0)[0].top, -height - 1 + 560 + 30);
}

// Tick names the language first, and only that language's set moves, one pixel up per tick: bubble
// 2 of set 1 goes from 160 to 159 while set 0 keeps 152.
TEST(BubbleAnimationTest, EachLanguageMovesItsOwnSet) {
    BubbleAnimation bubbles(kSizes, kSizes);
    EXPECT_EQ(bubbles.set(1)[1].top, 160);
    EXPECT_EQ(bubbles.set(0)[1].top, 152);
    bubbles.Tick(1, 560);
    EXPECT_EQ(bubbles.set(1)[1].top, 159);
    EXPECT_EQ(bubbles.set(0)[1].top, 152);
    EXPECT_EQ(bubbles.set(1)[2].top, 303);
}

// Band 0 is white and band 63 the window colour. Band 62 shows that the channels are truncated
// rather than rounded. Band 0 is 6 pixels wide, and band 62's rect reaches column 360, the last
// column of a window 361 wide.
TEST(ProgressGradientTest, FromWhiteToTheWindowColour) {
    EXPECT_EQ(gradientBandColour(0), QColor(Qt::white));
    EXPECT_EQ(gradientBandColour(63), QColor(0xD7, 0xE1, 0xEA));
    EXPECT_EQ(gradientBandColour(62), QColor(216, 226, 235)) << "channels truncate toward zero";
    EXPECT_EQ(gradientBandRect(0, 361, 74), QRect(0, 0, 6, 74));
    EXPECT_EQ(gradientBandRect(62, 361, 74).right(), 360);
}

// The grabbed image has a black frame at the corner, white just inside it on the left, and band
// 62's colour near the right edge.
TEST(ProgressGradientTest, PaintedWindowHasItsGradientAndFrame) {
    QWidget owner;
    TfrmProgress progress(&owner);
    EXPECT_EQ(progress.size(), QSize(361, 74));
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(progress.ProgressBar1()->geometry(), QRect(16, 32, 329, 25));
    EXPECT_EQ(progress.ProgressBar1()->maximum(), 100);
    const QImage image = progress.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(358, 3), QColor(216, 226, 235));
}

// Only pure black (0,0,0) is replaced; a pixel one step away from black is kept as it is.
TEST(PicturesTest, BlackIsMadeWhite) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(1, 0, 0));
    const QImage shown = blackMadeWhite(image);
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(1, 0), qRgb(1, 0, 0));
    for (int language : {0, 1})
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(bubblePicture(k, language).isNull()) << k;
}

// A 200 ms wait gives the 40 ms timer about five chances to fire, so the tick counter must have
// moved on.
TEST_F(WizardWindowTest, TheTimerRunsEvery40MillisecondsAndMovesTheBubbles) {
    auto* timer = window->findChild<QTimer*>(QStringLiteral("timerAnim"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 40);
    EXPECT_TRUE(timer->isActive());
    const int before = window->bubbles().animTick();
    QTest::qWait(200);
    EXPECT_GT(window->bubbles().animTick(), before);
}

} // namespace
} // namespace varnolt::wizard::ui::test
