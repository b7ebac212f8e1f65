#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Names as a Windows folder holds them: the game folder is one, on Windows or in a Wine prefix, so a pack
// may only make there what Windows itself could.

// `component` (one file or folder name) as Windows makes a file of it: its trailing dots and spaces
// dropped. Empty when it holds nothing else.
QString windowsFileName(const QString& component);

// Why a Windows folder cannot hold a file or folder named `component` (as windowsFileName leaves it), to
// follow "The entry "..."" in a message; nothing when it can.
std::optional<QString> whyWindowsRefuses(const QString& component);

// A name stored without a Unicode form, as packers that predate Unicode names store it: in the DOS code
// page (CP437), one character a byte. Nothing when the system has no converter for it.
std::optional<QString> fromDosCodePage(const QByteArray& bytes);

} // namespace platform
