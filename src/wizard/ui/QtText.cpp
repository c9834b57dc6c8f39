/*
 * Converts Windows-1252 std::string to and from QString by way of UTF-8 (ansiToUtf8, utf8ToAnsi),
 * and converts host paths through the local 8-bit encoding.
 */
#include "wizard/ui/QtText.h"

#include "shared/Cp1252.h"

namespace varnolt::wizard::ui {

QString qtText(const std::string& ansi) { return QString::fromStdString(ansiToUtf8(ansi)); }

std::string ansiText(const QString& text) { return utf8ToAnsi(text.toStdString()); }

std::string hostPath(const QString& text) { return QString(text).toLocal8Bit().toStdString(); }

QString qtPath(const std::string& host) { return QString::fromLocal8Bit(host.data(), static_cast<qsizetype>(host.size())); }

// Each line is converted on its own and then joined; an empty vector gives an empty string.
QString qtLines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << qtText(line);
    return shown.join(QLatin1Char('\n'));
}

} // namespace varnolt::wizard::ui
