/*
 * Lists drive roots in a combo box and keeps the choice tied to folders. systemDrives gathers
 * roots from QDir::drives and the mounted volumes, and setDrives makes one item per root, with the
 * native root as its data and text that may add the volume name. driveOf maps any path to the
 * longest listed root that holds it. setDrives and setDrive both find their item through driveOf
 * and findData, so a choice matches on item data, not on the text shown.
 */
#include "platform/gui/DriveListBox.h"

#include <QDir>
#include <QStorageInfo>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace platform {

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// True when `path` is `root` itself or lies beneath it. Case is ignored where the separator is a
// backslash. The slash added before the prefix test keeps "/home" from holding "/homer".
bool holds(const QString& root, const QString& path)
{
    const QString r = cleanAbsolute(root);
    const QString p = cleanAbsolute(path);
    const Qt::CaseSensitivity cs = QDir::separator() == QLatin1Char('\\') ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (p.compare(r, cs) == 0)
        return true;
    return p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'), cs);
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent)
    : QComboBox(parent)
{
    setDrives(systemDrives());
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::changed);
}

QStringList DriveListBox::systemDrives()
{
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots.append(drive.absoluteFilePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    }
    for (QString& root : roots)
        root = cleanAbsolute(root);
    roots.sort(Qt::CaseInsensitive);
    roots.removeDuplicates();
    return roots;
}

void DriveListBox::setDrives(const QStringList& roots)
{
    // The earlier choice is read before clear() removes it. The first call, from the constructor,
    // finds none, and then the working folder decides.
    const QString before = drive();
    // Signals stay blocked while the items are rebuilt, so refilling emits no changed().
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& root : roots) {
        const QString native = QDir::toNativeSeparators(cleanAbsolute(root));
        const QString name = QStorageInfo(root).displayName();
        // A volume name that only repeats the root adds nothing, so the item then shows the bare
        // root.
        const bool named = !name.isEmpty() && QDir::toNativeSeparators(name) != native;
        addItem(named ? QStringLiteral("%1 [%2]").arg(native, name) : native, native);
    }
    // The earlier drive is found again only if some new root holds it; otherwise the first item is
    // chosen.
    const int kept = findData(driveOf(before.isEmpty() ? QDir::currentPath() : before));
    setCurrentIndex(kept >= 0 ? kept : 0);
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

void DriveListBox::setDrive(const QString& path)
{
    // A path on no listed drive leaves the choice as it is and emits nothing.
    const int index = findData(driveOf(path));
    if (index >= 0)
        setCurrentIndex(index);
}

void DriveListBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    // The list that a set-up window starts on shows that it has the keys, as a Windows drive list does,
    // where Qt's styles would wait for a key to move the focus first.
    if (hasFocus())
        option->state |= QStyle::State_KeyboardFocusChange;
}

QString DriveListBox::driveOf(const QString& path) const
{
    QString best;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest holding root wins: with "/" and "/media/usb" listed, "/media/usb/photos"
        // maps to "/media/usb".
        if (holds(root, path) && root.size() > best.size())
            best = root;
    }
    return best;
}

} // namespace platform
