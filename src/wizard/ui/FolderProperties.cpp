/*
 * Opens the desktop's properties view of a folder, the way chosen at build time: the shell's
 * "properties" verb on Windows, a D-Bus call to the freedesktop file manager elsewhere. Each
 * reports only whether the request was accepted.
 */
#include "wizard/ui/FolderProperties.h"

#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#endif

namespace varnolt::wizard::ui {

#ifdef Q_OS_WIN

bool showDesktopFolderProperties(const QString& folder) {
    // The wide string must outlive the call, since lpFile points into it.
    const std::wstring path = folder.toStdWString();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // INVOKEIDLIST lets the "properties" verb reach the shell's item menu; FLAG_NO_UI keeps the
    // shell from showing its own error box, so failure shows only in the return value.
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"properties";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOW;
    return ShellExecuteExW(&info) != FALSE;
}

#else

bool showDesktopFolderProperties(const QString& folder) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItemProperties"));
    // The arguments are a list of URIs and a startup id, left empty here.
    call << QStringList{QUrl::fromLocalFile(folder).toString()} << QString();
    // Waits at most 5000 ms; a timeout or an error reply is not a ReplyMessage, so it gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

#endif

} // namespace varnolt::wizard::ui
