// Paints the wizard's pictures into PNG files: the title pictures of both languages, the page
// separator, the button glyphs and the two sets of four bubbles. These are the pictures' sources;
// the build runs this program and builds the PNG files into ServerWizard.
//   PaintPictures <output folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cstdio>

namespace {

const QColor kInk(0x2E, 0x45, 0x66);       // titles
const QColor kSlate(0x6B, 0x7E, 0x9C);     // the progress bar's colour
const QColor kMist(0x8E, 0x9D, 0xB3);      // grid lines and frames
const QColor kPale(0xD7, 0xE1, 0xEA);      // the progress window's colour

// Premultiplied ARGB filled with transparency, so every pixel left unpainted has alpha 0; bubble
// relies on this to tell the surround from the art.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Sizes are in pixels, not points, so the pictures do not change with the screen's resolution;
// antialiasing is preferred for smooth text edges.
QFont font(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// On failure the path is reported on stderr and false returned; the caller goes on with the other
// pictures.
bool save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "PaintPictures: cannot write %s\n", qPrintable(path));
    return false;
}

// The mark: a rounded square with a stylised V over a slate gradient.
void paintMark(QPainter& p, const QRectF& box) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, kMist);
    fill.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The corner radius is 22% of the width: 11.44 px for the 52 px mark in the title.
    p.drawRoundedRect(box, box.width() * 0.22, box.width() * 0.22);
    QPainterPath v;
    const qreal w = box.width();
    // The V's three points are fractions of the width from the box's top-left, so the mark scales
    // with the box; for the title's 52 px box at (2, 4) the left arm starts at (13.44, 17.52).
    v.moveTo(box.left() + w * 0.22, box.top() + w * 0.26);
    v.lineTo(box.left() + w * 0.50, box.top() + w * 0.76);
    v.lineTo(box.left() + w * 0.78, box.top() + w * 0.26);
    // The stroke is 11% of the width (5.72 px at 52 px) with round caps and joins; the brush is
    // cleared so the open path is not filled.
    p.setPen(QPen(Qt::white, w * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
}

QImage title(const QString& subtitle) {
    // A 435 × 60 banner: the mark at the left, the product name in the band above y 36 and the
    // subtitle in the band below it.
    QImage image = canvas(435, 60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintMark(p, QRectF(2, 4, 52, 52));
    p.setPen(kInk);
    p.setFont(font(28, true));
    // Bottom alignment sets the name on the lower edge of its band, just above the subtitle.
    p.drawText(QRect(66, 0, 369, 36), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Varnolt"));
    p.setPen(kSlate);
    p.setFont(font(14));
    p.drawText(QRect(67, 36, 368, 22), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return image;
}

QImage separator() {
    // 507 × 3: two rows of a slate-to-white fade, then one pale row.
    QImage image = canvas(507, 3);
    QPainter p(&image);
    QLinearGradient fade(0, 0, 507, 0);
    fade.setColorAt(0, kSlate);
    // The stop at 0.6 makes the slate reach the grid colour at about 304 px, leaving the last 40%
    // to fade to white.
    fade.setColorAt(0.6, kMist);
    fade.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, 507, 2), fade);
    p.fillRect(QRect(0, 2, 507, 1), QColor(0xEE, 0xF2, 0xF6));
    return image;
}

QImage nextGlyph() {
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A right-pointing arrow: a shaft and two heads, all meeting at (12.5, 8).
    p.drawLine(QPointF(3, 8), QPointF(12.5, 8));
    p.drawLine(QPointF(8.5, 4), QPointF(12.5, 8));
    p.drawLine(QPointF(8.5, 12), QPointF(12.5, 8));
    return image;
}

QImage folderGlyph() {
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The back with its tab is drawn first, then the lighter front rectangle over its lower part,
    // both with the same brown pen.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(QColor(0x9A, 0x7A, 0x2E), 1));
    p.setBrush(QColor(0xF2, 0xC9, 0x5C));
    p.drawPath(back);
    p.setBrush(QColor(0xFB, 0xDF, 0x8A));
    p.drawRect(QRectF(1.5, 7, 13, 6.5));
    return image;
}

QImage copyGlyph() {
    QImage image = canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPale);
    p.drawRoundedRect(QRectF(3.5, 4.5, 15, 17), 2, 2);
    p.setBrush(kSlate);
    p.drawRoundedRect(QRectF(7.5, 2.5, 7, 4), 1.5, 1.5);
    p.setBrush(Qt::white);
    // The white sheet is drawn after the board and clip, so it overlaps their lower right.
    p.drawRect(QRectF(8.5, 9.5, 12, 12));
    p.setPen(QPen(kMist, 1));
    // y 12, 14, 16 and 18 give four text lines; the half-pixel offset puts each 1 px line on pixel
    // centres so it stays sharp.
    for (int y = 12; y <= 19; y += 2) p.drawLine(QPointF(10.5, y + 0.5), QPointF(18.5, y + 0.5));
    return image;
}

// A bubble carrying a word, on a black surround that the window paints white; the rim is blended
// with white so that no dark fringe is left once the black is gone.
QImage bubble(int size, const QString& word, QColor tint) {
    QImage art = canvas(size, size);
    {
        // The painter lives in this block so it has finished with `art` before its pixels are read
        // below.
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1.5 px inset keeps the 1.2 px rim inside the image.
        const QRectF ball(1.5, 1.5, size - 3, size - 3);
        // The gradient centre sits up and left of the ball's centre, by 18% and 20% of the size,
        // so the light seems to come from the top left.
        QRadialGradient body(ball.center() + QPointF(-size * 0.18, -size * 0.2), size * 0.62);
        body.setColorAt(0, QColor(255, 255, 255, 235));
        body.setColorAt(0.55, tint.lighter(135));
        body.setColorAt(1, tint);
        p.setPen(QPen(tint.darker(125), 1.2));
        p.setBrush(body);
        p.drawEllipse(ball);
        QRadialGradient shine(ball.topLeft() + QPointF(size * 0.3, size * 0.24), size * 0.18);
        shine.setColorAt(0, QColor(255, 255, 255, 230));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        // The shine is an ellipse 0.36 by 0.24 of the size across, its gradient fading from
        // near-white to fully transparent.
        p.drawEllipse(ball.topLeft() + QPointF(size * 0.3, size * 0.24), size * 0.18, size * 0.12);
        p.setPen(kInk);
        // Sizes 84 and 80 get 12 px bold text; 76 and 72 get 11 px.
        QFont f = font(size >= 80 ? 12 : 11, true);
        p.setFont(f);
        // The text box is moved 4 px down inside the ball.
        p.drawText(ball.adjusted(2, 4, -2, 0), Qt::AlignCenter, word);
    }
    // RGB32 has no alpha: transparent pixels become the black surround and every other pixel is
    // blended onto white.
    QImage out(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QColor c = QColor::fromRgba(art.pixel(x, y));
            if (c.alpha() == 0) {
                out.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            // Each channel is blended onto white by its alpha: channel 100 at alpha 128 gives
            // (12800 + 32385) / 255 = 177, and at alpha 255 the channel is kept.
            const auto over = [&](int channel) { return (channel * c.alpha() + 255 * (255 - c.alpha())) / 255; };
            // Pure black inside a bubble would vanish with the surround: keep it one step off.
            out.setPixel(x, y, qRgb(std::max(1, over(c.red())), over(c.green()), over(c.blue())));
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // The application is made first because QFont and text painting need a QGuiApplication; a
    // wrong argument count then exits with 2.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: PaintPictures <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // `&& ok` follows each save so every picture is still written after an earlier failure, and ok
    // ends false if any save failed.
    bool ok = save(title(QStringLiteral("Assistant de configuration serveur")), folder, QStringLiteral("title_fr.png"));
    ok = save(title(QStringLiteral("Server configuration wizard")), folder, QStringLiteral("title_en.png")) && ok;
    ok = save(separator(), folder, QStringLiteral("separator.png")) && ok;
    ok = save(nextGlyph(), folder, QStringLiteral("next.png")) && ok;
    ok = save(folderGlyph(), folder, QStringLiteral("folder.png")) && ok;
    ok = save(copyGlyph(), folder, QStringLiteral("copy.png")) && ok;

    // The four arrays are parallel: index k gives the size, tint and words of bubble k + 1, with
    // the same size and tint in both languages.
    const std::array<int, 4> sizes{84, 76, 80, 72};
    const std::array<QColor, 4> tints{QColor(0x9F, 0xC3, 0xE6), QColor(0xB5, 0xD6, 0xC4), QColor(0xC9, 0xC0, 0xE8),
                                      QColor(0xF0, 0xD2, 0xA8)};
    const std::array<const char*, 4> french{"Postes", "Logiciels", "Réseau", "Inventaire"};
    const std::array<const char*, 4> english{"PCs", "Software", "Network", "Inventory"};
    for (std::size_t k = 0; k < 4; ++k) {
        const QString number = QString::number(k + 1);
        // Names run from bubble1_fr.png to bubble4_en.png; the words are read as UTF-8 so the
        // accent of "Réseau" is kept.
        ok = save(bubble(sizes[k], QString::fromUtf8(french[k]), tints[k]), folder,
                  QStringLiteral("bubble") + number + QStringLiteral("_fr.png")) && ok;
        ok = save(bubble(sizes[k], QString::fromUtf8(english[k]), tints[k]), folder,
                  QStringLiteral("bubble") + number + QStringLiteral("_en.png")) && ok;
    }
    // Exits with 1 when any picture could not be written.
    return ok ? 0 : 1;
}
