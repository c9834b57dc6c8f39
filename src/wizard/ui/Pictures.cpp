/*
 * Loads the built-in pictures from the ":/pictures/" resource folder; bubble pictures have their
 * pure black pixels turned white.
 */
#include "wizard/ui/Pictures.h"

#include <QString>

namespace varnolt::wizard::ui {

QPixmap picture(const char* name) { return QPixmap(QStringLiteral(":/pictures/") + QLatin1String(name)); }

QImage blackMadeWhite(QImage image) {
    // RGB32 makes each pixel one 32-bit QRgb, so a scan line can be read as an array of them.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask compares only red, green and blue, whatever the top byte holds.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0) line[x] = qRgb(255, 255, 255);
    }
    return image;
}

QImage bubblePicture(int k, int languageCode) {
    // E.g. k=0 with code 2 loads "bubble1_fr.png".
    const QString name = QStringLiteral(":/pictures/bubble%1_%2.png")
                             .arg(k + 1)
                             .arg(languageCode == 1 ? QStringLiteral("en") : QStringLiteral("fr"));
    return blackMadeWhite(QImage(name));
}

} // namespace varnolt::wizard::ui
