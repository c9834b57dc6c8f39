#pragma once
// The edge between the wizard's texts (Windows-1252 std::string) and host paths (the file-name
// bytes of the host, UTF-8 on Linux) on one side and Qt's QString on the other.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace varnolt::wizard::ui {

// A Windows-1252 text as Qt shows it.
QString qtText(const std::string& ansi);
// A text typed into a control, as the wizard handles it (characters without a Windows-1252 form
// become '?').
std::string ansiText(const QString& text);

// A host path typed or chosen in the window, as the repository routines take it.
std::string hostPath(const QString& text);
// A host path as the window shows it.
QString qtPath(const std::string& host);

// Lines of Windows-1252 text as one QString, joined with '\n'.
QString qtLines(const std::vector<std::string>& lines);

} // namespace varnolt::wizard::ui
