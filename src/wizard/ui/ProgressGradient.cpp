/*
 * Paints the progress background as kGradientBands vertical bands from left to right, each filled
 * with a colour interpolated between two colours, then a one-pixel black frame.
 */
#include "wizard/ui/ProgressGradient.h"

#include <QPainter>

namespace varnolt::wizard::ui {
namespace {

constexpr int kLastBand = kGradientBands - 1;

// MulDiv: a * b / c rounded to the nearest integer.
int mulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    // Rounds to the nearest for positive values; e.g. 400*1/63: (800+63)/126 = 6.
    return static_cast<int>((2 * product + c) / (2 * c));
}

// c1 + (c2 - c1) * i / 63, the division truncating toward zero.
int channel(int from, int to, int band) { return from + (to - from) * band / kLastBand; }

} // namespace

QColor gradientBandColour(int band, QColor from, QColor to) {
    return {channel(from.red(), to.red(), band), channel(from.green(), to.green(), band),
            channel(from.blue(), to.blue(), band)};
}

QRect gradientBandRect(int band, int width, int height) {
    // Band i ends where band i+1 starts, so the bands leave no gap and do not overlap.
    const int left = mulDiv(width, band, kLastBand);
    const int right = mulDiv(width, band + 1, kLastBand);
    // A rectangle from two points includes both corners, hence the minus one.
    return QRect(QPoint(left, 0), QPoint(right - 1, height - 1));
}

void paintProgressBackground(QPainter& painter, int width, int height) {
    for (int band = 0; band < kGradientBands; ++band)
        painter.fillRect(gradientBandRect(band, width, height), gradientBandColour(band));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The width-1 and height-1 keep the frame inside the painted area.
    painter.drawRect(0, 0, width - 1, height - 1);
}

} // namespace varnolt::wizard::ui
