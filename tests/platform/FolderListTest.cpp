/*
 * Tests the folder, drive and combo controls through real clicks, keys and wheel turns on shown
 * widgets. DirListBox lists the path from the root down to the open folder, then its subfolders.
 * DriveListBox picks the drive holding a path, and SimpleComboBox picks an item only on its exact
 * text. DropDownCombo keeps typed text without picking and reports a pick only when one is made on
 * its list. The DropDownCombo tests share ComboInAWindow and run once per parameter: typed text
 * and how it is left, or a way of picking.
 */
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/DropDownCombo.h"
#include "platform/gui/SimpleComboBox.h"
#include "support/CaseNames.h"
#include "support/ComboPicks.h"
#include "support/FolderClicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>

using platform::DirListBox;
using platform::DriveListBox;
using testsupport::clickFolder;
using testsupport::doubleClickFolder;

namespace {

QString native(const QString& path)
{
    // Puts a path into the form the controls report, e.g. /a/b/../c/ becomes /a/c.
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QStringList entries(const DirListBox& list)
{
    // The full path of each row, top to bottom.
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
        // The hidden .wine must still be listed; data/db gives Wicketfall a subfolder to show once
        // it is opened.
        QDir().mkpath(games() + "/.wine/drive_c");
        QDir().mkpath(games() + "/Wicketfall/data/db");
        QDir().mkpath(games() + "/archive");
        QFile file(games() + "/notes.txt");
        // Opening for writing creates the empty file, which the list must leave out.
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
    // Walks up to the root, prepending each folder, so /tmp/x/Games yields /, /tmp, /tmp/x,
    // /tmp/x/Games.
    for (QDir up(tree.games());; up.cdUp()) {
        expected.prepend(native(up.absolutePath()));
        if (up.isRoot())
            break;
    }
    // Index of Games itself, the open folder.
    const int current = int(expected.size()) - 1;
    // Subfolders come in case-blind order, since byte order would put Wicketfall before archive;
    // notes.txt is absent.
    expected << native(tree.games() + "/.wine") << native(tree.games() + "/archive")
             << native(tree.games() + "/Wicketfall");
    EXPECT_EQ(entries(list), expected);
    EXPECT_EQ(list.item(0)->text(), QDir::toNativeSeparators(QDir::rootPath()));
    // Ancestors and subfolders show only their own name, while the root shows in full.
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

    // A single click moves the highlight only: the open path and the changed count stay as they
    // were.
    ASSERT_TRUE(clickFolder(&list, tree.games() + "/Wicketfall"));
    EXPECT_EQ(list.currentItem()->text(), "Wicketfall");
    EXPECT_EQ(list.path(), native(tree.games()));
    EXPECT_EQ(changed.count(), 0);

    ASSERT_TRUE(doubleClickFolder(&list, tree.games() + "/Wicketfall"));
    EXPECT_EQ(list.path(), native(tree.games() + "/Wicketfall"));
    EXPECT_EQ(changed.count(), 1);
    // Opening lists the new folder's subfolders below it.
    EXPECT_EQ(entries(list).last(), native(tree.games() + "/Wicketfall/data"));

    // Up the path by an ancestor entry.
    ASSERT_TRUE(doubleClickFolder(&list, tree.dir.path()));
    EXPECT_EQ(list.path(), native(tree.dir.path()));
    EXPECT_EQ(changed.count(), 2);

    ASSERT_TRUE(clickFolder(&list, tree.games()));
    // Return opens the highlighted folder, as a double click does.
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
    // A missing folder and a plain file are both refused.
    for (const QString& refused : {tree.games() + "/gone", tree.games() + "/notes.txt"}) {
        EXPECT_FALSE(list.setPath(refused)) << refused.toStdString();
        EXPECT_EQ(list.path(), native(tree.games()));
    }
    // A refused path neither changes the list nor signals.
    EXPECT_EQ(changed.count(), 0);
}

TEST(DriveListBox, ListsTheRootAndChoosesTheDriveHoldingAPath)
{
    EXPECT_TRUE(DriveListBox::systemDrives().contains(QDir::cleanPath(QDir::rootPath())));

    QTemporaryDir dir;
    const QString volume = dir.path() + "/volume";
    QDir().mkpath(volume + "/games");
    DriveListBox drives;
    // Nested drives: volume lies inside dir, which lies under the root.
    drives.setDrives({QDir::rootPath(), dir.path(), volume});
    ASSERT_EQ(drives.count(), 3);
    QSignalSpy changed(&drives, &DriveListBox::changed);

    // All three drives contain volume/games; the deepest, volume, is chosen.
    drives.setDrive(volume + "/games");
    EXPECT_EQ(drives.drive(), native(volume));
    drives.setDrive(volume);
    // The first setDrive changed the drive once; choosing volume again adds nothing.
    EXPECT_EQ(changed.count(), 1);            // same drive: no change
    // volumes starts with the text volume but is not inside it, so dir is chosen.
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
        // Picks All Time South Africa, whose text contains South Africa, before each case.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        ASSERT_EQ(combo.currentIndex(), 1);
        EXPECT_EQ(combo.lineEdit()->text(), "All Time South Africa");

        // The selected text is replaced by what is typed; in the empty case, Backspace deletes it.
        combo.lineEdit()->selectAll();
        if (*c.typed)
            QTest::keyClicks(combo.lineEdit(), c.typed);
        else
            QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(combo.currentIndex(), c.picked) << c.typed;
        // Whatever was typed stays in the field, picked or not.
        EXPECT_EQ(combo.currentText(), c.typed);
    }
}

TEST(SimpleComboBox, UpAndDownInTheFieldMoveThroughTheList)
{
    platform::SimpleComboBox combo;
    combo.addItems({"Australia", "Bangladesh", "England"});
    combo.show();
    EXPECT_EQ(combo.currentIndex(), -1);
    // From no pick, the first Down picks index 0 and the second picks index 1.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Down);
    QTest::keyClick(combo.lineEdit(), Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "Bangladesh");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Up);
    // The second Up stays at the top.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(combo.currentText(), "Australia");
}

namespace {

const QStringList teams = {"India", "England", "New Zealand"};

// A DropDownCombo in a shown window beside the control a user clicks next, its reports recorded.
class ComboInAWindow : public ::testing::Test
{
public:
    ComboInAWindow()
    {
        combo->addItems(teams);
        combo->setGeometry(10, 10, 200, 24);
        // The next control sits below the combo, so a click there takes the focus away.
        next->setGeometry(10, 50, 100, 24);
        window.resize(300, 100);
        window.show();
    }

    // The item at `index` picked as a window picks it (-1: none), before anything is recorded.
    void picked(int index)
    {
        // Setting the index emits currentIndexChanged, so the spies are cleared afterwards; this
        // also drops what addItems recorded.
        combo->setCurrentIndex(index);
        activated.clear();
        indexChanged.clear();
    }

    // Keys a user presses go to the control that holds the focus.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    void clickNext()
    {
        QTest::mouseClick(next, Qt::LeftButton);
        // The click must take the focus for the leaving to count.
        EXPECT_TRUE(next->hasFocus());
    }

    void clickInOpenList(int row)
    {
        combo->showPopup();
        QAbstractItemView* items = combo->view();
        // The click waits for the popup to show, and afterwards the test waits for it to close
        // after the pick.
        ASSERT_TRUE(QTest::qWaitFor([items] { return items->isVisible(); }));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualRect(combo->model()->index(row, combo->modelColumn())).center());
        EXPECT_TRUE(QTest::qWaitFor([items] { return !items->isVisible(); }));
    }

    // Turns the wheel over the closed list: one notch away from the user moves up the list. The event
    // goes to the list itself, where one from the screen ends up after passing its edit field.
    void turnWheel(int notchesAway)
    {
        const QPointF at = combo->rect().center();
        // One notch is 120 units of angle delta, and a positive y is a turn away from the user, so
        // -1 gives -120.
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, {0, 120 * notchesAway}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }

    QWidget window;
    platform::DropDownCombo* combo = new platform::DropDownCombo(&window);
    QPushButton* next = new QPushButton(QStringLiteral("Next"), &window);
    // Both spies start with the combo, before addItems runs in the constructor body.
    QSignalSpy activated{combo, &QComboBox::activated};
    QSignalSpy indexChanged{combo, &QComboBox::currentIndexChanged};
};

// How a user leaves the list after typing into it.
struct Leaving
{
    const char* what;
    bool returnKey;
    bool clickNext;
};

const Leaving leavings[] = {
    {"Return", true, false},
    {"Return then a click on the next control", true, true},
    {"a click on the next control", false, true},
};

// Text that QComboBox would match to an item or complete: the item's own text, the same in other
// letter case, the start of an item.
const char* const typings[] = {"England", "england", "Eng"};

// Lets gtest print a Leaving by its description in failure messages.
void PrintTo(const Leaving& leaving, std::ostream* out)
{
    *out << leaving.what;
}

class DropDownComboTyping : public ComboInAWindow,
                            public ::testing::WithParamInterface<std::tuple<const char*, Leaving, bool>>
{
};

// Each typed text, left each way, over nothing picked and over a pick.
std::string typingName(const ::testing::TestParamInfo<std::tuple<const char*, Leaving, bool>>& info)
{
    // Builds a case name such as Eng, Return, none picked.
    const auto& [typed, leaving, pickedBefore] = info.param;
    return testsupport::caseName(
        QString("%1, %2, %3").arg(typed, leaving.what, pickedBefore ? "India picked before" : "none picked"));
}

} // namespace

TEST_P(DropDownComboTyping, KeepsTheTextAsTypedAndPicksNothing)
{
    const auto& [typed, leaving, pickedBefore] = GetParam();
    // India is index 0; -1 means no pick.
    const int before = pickedBefore ? 0 : -1;
    picked(before);
    testsupport::typeText(combo, typed);
    if (leaving.returnKey)
        press(Qt::Key_Return);
    if (leaving.clickNext)
        clickNext();

    EXPECT_EQ(combo->currentText(), typed);
    EXPECT_EQ(combo->currentIndex(), before);
    EXPECT_FALSE(combo->showsPick());
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(indexChanged.count(), 0);
    // Return adds no item: the count stays at the three teams.
    EXPECT_EQ(combo->count(), teams.size());
}

// Combine runs every typing with every leaving, over both starting picks: 3 × 3 × 2 = 18 cases.
INSTANTIATE_TEST_SUITE_P(TypedText, DropDownComboTyping,
                         ::testing::Combine(::testing::ValuesIn(typings), ::testing::ValuesIn(leavings),
                                            ::testing::Bool()),
                         typingName);

namespace {

// A pick made on the list with "England" picked and "Eng" typed over it since.
struct Pick
{
    const char* what;
    std::function<void(ComboInAWindow&)> pick;
    int picked;
};

void PrintTo(const Pick& pick, std::ostream* out)
{
    *out << pick.what;
}

class DropDownComboPicking : public ComboInAWindow, public ::testing::WithParamInterface<Pick>
{
};

// With England (1) picked, Down gives New Zealand (2), Up gives India (0), and the wheel turned
// towards the user moves down the list; a click on England again must still be reported once.
const Pick picks[] = {
    {"Down", [](ComboInAWindow& f) { f.press(Qt::Key_Down); }, 2},
    {"Up", [](ComboInAWindow& f) { f.press(Qt::Key_Up); }, 0},
    {"a click in the open list", [](ComboInAWindow& f) { f.clickInOpenList(2); }, 2},
    {"a click in the open list on the item picked already", [](ComboInAWindow& f) { f.clickInOpenList(1); }, 1},
    {"Return in the open list", [](ComboInAWindow& f) { testsupport::pickItem(f.combo, 2); }, 2},
    {"the wheel turned towards the user", [](ComboInAWindow& f) { f.turnWheel(-1); }, 2},
    {"the wheel turned away", [](ComboInAWindow& f) { f.turnWheel(1); }, 0},
};

} // namespace

TEST_P(DropDownComboPicking, PicksTheItemAndReportsIt)
{
    // England is picked, then Eng is typed over it, so a pick must also replace the typed text.
    picked(1);
    testsupport::typeText(combo, "Eng");
    GetParam().pick(*this);
    const int expected = GetParam().picked;
    EXPECT_EQ(combo->currentIndex(), expected);
    EXPECT_EQ(combo->currentText(), teams[expected]);
    EXPECT_TRUE(combo->showsPick());
    ASSERT_EQ(activated.count(), 1);
    // The single activated report carries the picked index.
    EXPECT_EQ(activated[0][0].toInt(), expected);
}

// Each pick's description becomes its case name.
INSTANTIATE_TEST_SUITE_P(Picks, DropDownComboPicking, ::testing::ValuesIn(picks),
                         [](const auto& info) { return testsupport::caseName(info.param.what); });
