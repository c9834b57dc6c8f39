#pragma once
// The background of the progress window: a horizontal gradient of 64 vertical bands from white
// to the window colour, framed by one black pixel.
#include <QColor>
#include <QRect>

class QPainter;

namespace varnolt::wizard::ui {

inline constexpr int kGradientBands = 64;
// The window colour of the progress window and the colour of its bar.
inline const QColor kProgressWindowColour{0xD7, 0xE1, 0xEA};
inline const QColor kProgressBarColour{0x6B, 0x7E, 0x9C};

// Band i (0..63) of a client area `width` pixels wide: its colour and the x range it covers.
QColor gradientBandColour(int band, QColor from = Qt::white, QColor to = kProgressWindowColour);
QRect gradientBandRect(int band, int width, int height);

void paintProgressBackground(QPainter& painter, int width, int height);

} // namespace varnolt::wizard::ui
