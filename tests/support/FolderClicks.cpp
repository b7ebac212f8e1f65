/*
 * Drives a folder list through real mouse events, as a user would. entryFor finds the row whose
 * entry path equals the cleaned, native-separator form of a path, and centreOf scrolls that row
 * into view and gives the point to click. The click helpers send their events to the list's
 * viewport. openFolder repeats double clicks, each on the deepest listed entry that lies on the
 * way to the target, until the list's path is the target. It fails the test when no listed entry
 * leads on, or when 64 steps never arrive.
 */
#include "support/FolderClicks.h"

#include "platform/gui/DirListBox.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QListWidgetItem* entryFor(platform::DirListBox* list, const QString& folder)
{
    // The wanted path is normalised the same way entryPath is compared, so "a//b/" and "a/b" find
    // the same row.
    const QString wanted = QDir::toNativeSeparators(QDir::cleanPath(folder));
    for (int row = 0; row < list->count(); ++row) {
        if (list->entryPath(row) == wanted)
            return list->item(row);
    }
    return nullptr;
}

QPoint centreOf(platform::DirListBox* list, QListWidgetItem* entry)
{
    list->scrollToItem(entry);
    return list->visualItemRect(entry).center();
}

bool below(const QString& folder, const QString& ancestor)
{
    // Adding a separator keeps "/games" from counting as above "/gamesold"; a path that already
    // ends in one, such as the root "/", is used as it stands.
    const QString base = ancestor.endsWith(QDir::separator()) ? ancestor : ancestor + QDir::separator();
    return folder == ancestor || folder.startsWith(base);
}

} // namespace

bool clickFolder(platform::DirListBox* list, const QString& folder)
{
    QListWidgetItem* entry = entryFor(list, folder);
    if (!entry)
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, entry));
    return true;
}

bool doubleClickFolder(platform::DirListBox* list, const QString& folder)
{
    QListWidgetItem* entry = entryFor(list, folder);
    if (!entry)
        return false;
    const QPoint at = centreOf(list, entry);
    // The click first makes the entry selected when the double click reaches the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

void openFolder(platform::DirListBox* list, const QString& folder)
{
    const QString target = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // Each step moves at least one level, and 64 bounds a list that never reaches the target.
    for (int step = 0; step < 64 && list->path() != target; ++step) {
        QString next;
        for (int row = 0; row < list->count(); ++row) {
            const QString entry = list->entryPath(row);
            // This picks the longest entry on the way to the target, skipping the current folder
            // so a step always moves. Example: at /a/b with target /c, the listed entries / and /a
            // lie above /c, so next = /; from /, the subfolder /c is then chosen.
            if (entry != list->path() && below(target, entry) && entry.size() > next.size())
                next = entry;
        }
        if (next.isEmpty()) {
            ADD_FAILURE() << "no way to " << target.toStdString() << " from " << list->path().toStdString();
            return;
        }
        doubleClickFolder(list, next);
    }
    EXPECT_EQ(list->path(), target);
}

} // namespace testsupport
