#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/SimpleComboBox.h"
#include "support/FolderClicks.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using platform::DirListBox;
using platform::DriveListBox;
using testsupport::clickFolder;
using testsupport::doubleClickFolder;

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QStringList entries(const DirListBox& list)
{
    QStringList paths;
    for (int row = 0; row < list.count(); ++row)
        paths.append(list.entryPath(row));
    return paths;
}

// A folder tree with a hidden Wine prefix, a game folder and a plain file.
struct Tree
{
    Tree()
    {
        QDir().mkpath(games() + "/.wine/drive_c");
        QDir().mkpath(games() + "/Wicketfall/data/db");
        QDir().mkpath(games() + "/archive");
        QFile file(games() + "/notes.txt");
        file.open(QIODevice::WriteOnly);
    }
    QString games() const { return dir.path() + "/Games"; }

    QTemporaryDir dir;
};

} // namespace

TEST(DirListBox, ListsThePathDownFromTheRootThenEverySubfolder)
{
    Tree tree;
    DirListBox list;
    ASSERT_TRUE(list.setPath(tree.games()));
    EXPECT_EQ(list.path(), native(tree.games()));

    QStringList expected;
    for (QDir up(tree.games());; up.cdUp()) {
        expected.prepend(native(up.absolutePath()));
        if (up.isRoot())
            break;
    }
    const int current = int(expected.size()) - 1;
    expected << native(tree.games() + "/.wine") << native(tree.games() + "/archive")
             << native(tree.games() + "/Wicketfall");
    EXPECT_EQ(entries(list), expected);
    EXPECT_EQ(list.item(0)->text(), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_EQ(list.item(current)->text(), "Games");
    EXPECT_EQ(list.item(current + 1)->text(), ".wine");
    EXPECT_EQ(list.currentRow(), current);
}

TEST(DirListBox, SingleClickHighlightsDoubleClickOrEnterOpens)
{
    Tree tree;
    DirListBox list;
    list.resize(300, 600);
    list.show();
    ASSERT_TRUE(list.setPath(tree.games()));
    QSignalSpy changed(&list, &DirListBox::changed);

    ASSERT_TRUE(clickFolder(&list, tree.games() + "/Wicketfall"));
    EXPECT_EQ(list.currentItem()->text(), "Wicketfall");
    EXPECT_EQ(list.path(), native(tree.games()));
    EXPECT_EQ(changed.count(), 0);

    ASSERT_TRUE(doubleClickFolder(&list, tree.games() + "/Wicketfall"));
    EXPECT_EQ(list.path(), native(tree.games() + "/Wicketfall"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(entries(list).last(), native(tree.games() + "/Wicketfall/data"));

    // Up the path by an ancestor entry.
    ASSERT_TRUE(doubleClickFolder(&list, tree.dir.path()));
    EXPECT_EQ(list.path(), native(tree.dir.path()));
    EXPECT_EQ(changed.count(), 2);

    ASSERT_TRUE(clickFolder(&list, tree.games()));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), native(tree.games()));
    EXPECT_EQ(changed.count(), 3);
}

TEST(DirListBox, RefusesWhatIsNoReadableFolder)
{
    Tree tree;
    DirListBox list;
    ASSERT_TRUE(list.setPath(tree.games()));
    QSignalSpy changed(&list, &DirListBox::changed);
    for (const QString& refused : {tree.games() + "/gone", tree.games() + "/notes.txt"}) {
        EXPECT_FALSE(list.setPath(refused)) << refused.toStdString();
        EXPECT_EQ(list.path(), native(tree.games()));
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST(DriveListBox, ListsTheRootAndChoosesTheDriveHoldingAPath)
{
    EXPECT_TRUE(DriveListBox::systemDrives().contains(QDir::cleanPath(QDir::rootPath())));

    QTemporaryDir dir;
    const QString volume = dir.path() + "/volume";
    QDir().mkpath(volume + "/games");
    DriveListBox drives;
    drives.setDrives({QDir::rootPath(), dir.path(), volume});
    ASSERT_EQ(drives.count(), 3);
    QSignalSpy changed(&drives, &DriveListBox::changed);

    drives.setDrive(volume + "/games");
    EXPECT_EQ(drives.drive(), native(volume));
    drives.setDrive(volume);
    EXPECT_EQ(changed.count(), 1);            // same drive: no change
    drives.setDrive(dir.path() + "/volumes"); // a prefix of the name alone is not the drive
    EXPECT_EQ(drives.drive(), native(dir.path()));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(drives.driveOf("/"), native(QDir::rootPath()));
}

TEST(SimpleComboBox, AClickOrTheExactTextPicksAnItem)
{
    const QStringList items = {"South Africa", "All Time South Africa", "Australia"};
    struct Case
    {
        const char* typed;
        int picked;
    };
    const Case cases[] = {
        {"Australia", 2}, {"South Africa", 0}, {"south africa", -1}, {"South", -1}, {"Australia ", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        platform::SimpleComboBox combo;
        combo.addItems(items);
        combo.resize(200, 200);
        combo.show();
        // Something picked first, so that typing must also take a pick away.
        QListWidget* list = combo.list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        ASSERT_EQ(combo.currentIndex(), 1);
        EXPECT_EQ(combo.lineEdit()->text(), "All Time South Africa");

        combo.lineEdit()->selectAll();
        if (*c.typed)
            QTest::keyClicks(combo.lineEdit(), c.typed);
        else
            QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(combo.currentIndex(), c.picked) << c.typed;
        EXPECT_EQ(combo.currentText(), c.typed);
    }
}

TEST(SimpleComboBox, UpAndDownInTheFieldMoveThroughTheList)
{
    platform::SimpleComboBox combo;
    combo.addItems({"Australia", "Bangladesh", "England"});
    combo.show();
    EXPECT_EQ(combo.currentIndex(), -1);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Down);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "Bangladesh");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Up);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(combo.currentText(), "Australia");
}
