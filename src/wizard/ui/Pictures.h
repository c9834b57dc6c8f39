#pragma once
// The pictures built into the wizard (painted at build time, see data/pictures).
#include <QImage>
#include <QPixmap>

#include <array>

namespace varnolt::wizard::ui {

// A picture by its file name ("title_fr.png", "separator.png", "next.png", ...).
QPixmap picture(const char* name);
// Bubble k (0..3) of the language's set (1 English, any other code French), its black pixels
// replaced by white.
QImage bubblePicture(int k, int languageCode);
// Every black pixel of `image` made white.
QImage blackMadeWhite(QImage image);

} // namespace varnolt::wizard::ui
