/*
 * Checks and converts single file or folder names the way a Windows folder treats them.
 * windowsFileName trims the trailing dots and spaces, and whyWindowsRefuses then tests the trimmed
 * name for control characters, reserved punctuation and device names. fromDosCodePage turns CP437
 * bytes into a QString, through MultiByteToWideChar on Windows and through iconv elsewhere.
 */
#include "platform/archive/WindowsNames.h"

#include <QStringView>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <iconv.h>
#endif

namespace platform {

namespace {

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 in any letter case: Windows opens the device whatever
// extension follows. It takes COM and LPT with a superscript 1, 2 or 3 for the same ports.
bool isDeviceName(QStringView base)
{
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (base.compare(QLatin1StringView(device), Qt::CaseInsensitive) == 0)
            return true;
    }
    const bool numbered = base.startsWith(QLatin1StringView("COM"), Qt::CaseInsensitive)
        || base.startsWith(QLatin1StringView("LPT"), Qt::CaseInsensitive);
    // Only four characters count: "COM1" is a device, "COM10" and "COM" are not.
    if (!numbered || base.size() != 4)
        return false;
    const QChar number = base[3];
    // Digits 1 to 9, or one of the superscripts one, two and three.
    return (number >= u'1' && number <= u'9') || QStringView(u"\u00B9\u00B2\u00B3").contains(number);
}

} // namespace

QString windowsFileName(const QString& component)
{
    qsizetype end = component.size();
    // For example, "a. ." becomes "a" and "..." becomes empty, which whyWindowsRefuses reports on
    // its own.
    while (end > 0 && (component[end - 1] == u'.' || component[end - 1] == u' '))
        --end;
    return component.left(end);
}

std::optional<QString> whyWindowsRefuses(const QString& component)
{
    if (component.isEmpty())
        return QStringLiteral("has a file or folder name of dots and spaces only.");
    for (const QChar c : component) {
        // Shown as two upper-case hex digits, so character 1 reads "0x01".
        if (c.unicode() < 0x20)
            return QStringLiteral("holds the control character 0x%1, which Windows does not allow in a name.")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0')));
        if (QStringView(u"<>:\"|?*").contains(c))
            return QStringLiteral("holds \"%1\", which Windows does not allow in a name.").arg(c);
    }
    // The name before its first dot, with the spaces Windows drops before an extension.
    QStringView base = QStringView(component).left(component.indexOf(QLatin1Char('.')));
    // With no dot, indexOf gives -1 and left keeps the whole name. "nul .txt" leaves "nul" here.
    while (base.endsWith(u' '))
        base.chop(1);
    if (isDeviceName(base))
        return QStringLiteral("names the Windows device \"%1\".").arg(base);
    return std::nullopt;
}

std::optional<QString> fromDosCodePage(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
#ifdef Q_OS_WIN
    // The first call only measures the result in UTF-16 units; the second fills a buffer of that
    // size.
    const int size = MultiByteToWideChar(437, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(437, 0, bytes.constData(), int(bytes.size()), wide.data(), size);
    return QString::fromStdWString(wide);
#else
    const iconv_t converter = iconv_open("UTF-8", "CP437");
    if (converter == iconv_t(-1))
        return std::nullopt;
    // iconv moves a non-const input pointer, so it works on a copy.
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 3, Qt::Uninitialized); // no character of the code page takes more in UTF-8
    char* from = in.data();
    size_t fromLeft = size_t(in.size());
    char* to = out.data();
    size_t toLeft = size_t(out.size());
    const size_t converted = iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    // Bytes left over mean the input was not converted whole.
    if (converted == size_t(-1) || fromLeft > 0)
        return std::nullopt;
    // Keeps only the bytes iconv wrote.
    out.truncate(to - out.data());
    return QString::fromUtf8(out);
#endif
}

} // namespace platform
