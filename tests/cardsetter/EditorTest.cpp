/*
 * Drives the Cardsetter editor window through the Editor fixture as a user would, and checks what
 * it lists and shows, which messages it records and what it leaves on disk. Each EditorWindow test
 * gets a fresh Editor over a game folder of team files, and TearDown deletes any About window a
 * test opened, because that window has no parent. Tests build team files with TeamFileBuilder,
 * load them by opening a folder and picking a code, and then compare the items and current indexes
 * of the place lists with what was written. The last test builds its own editors so it can follow
 * the program's end through the event loop.
 */
#include "Editor.h"

#include "about/frmAbout.h"
#include "gamefolder/GameFolderPicker.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "support/ComboPicks.h"
#include "support/Files.h"
#include "support/Keys.h"
#include "support/Permissions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using cardsettertest::Editor;
using cardsettertest::Places;
using platform::MessageBox;
using testsupport::child;
using testsupport::TeamFileBuilder;

namespace {

// The one message that every failed load records, whether the file is missing, is not a regular
// file, or cannot be opened for writing.
const QString incorrectPath = QStringLiteral("Path of Wicketfall is Incorrect !!");

// An empty list gives an empty QStringList, which is what expectEveryPlaceLists({}) compares
// against.
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->itemText(row));
    return items;
}

QRect placeIn(const QWidget* window, const QWidget* control)
{
    // Maps the control's origin into window coordinates, so controls that sit in different group
    // boxes can be compared on one set of axes.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

Places emptyPlaces()
{
    // -1 is what currentIndex reports when nothing is chosen, so this is what shownPlaces gives
    // when no squad is loaded.
    Places places;
    places.fill(-1);
    return places;
}

class EditorWindow : public ::testing::Test
{
protected:
    // The About window has no parent, so it is not freed with the editor; deleting it here keeps
    // it out of the next test.
    void TearDown() override { delete about::aboutWindow(suite::Program::Cardsetter); }

    void expectEveryPlaceLists(const QStringList& items)
    {
        for (int p = 0; p < cardsetter::lineupPlaces; ++p)
            EXPECT_EQ(itemsOf(editor.place(p)), items) << "cmbName" << p;
    }

    Editor editor;
};

} // namespace

TEST_F(EditorWindow, StartsWithTheCodesAndTypesListedAndNoSquad)
{
    const QWidget& window = editor.window;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Wicketfall Player Cardsetter by the Wicketfall tools authors");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QPoint offCentre =
        window.frameGeometry().center() - QApplication::primaryScreen()->availableGeometry().center();
    // The window may sit a few pixels off the screen centre; for example, centres of (962, 541)
    // and (960, 540) differ by 3, which is within the allowed 4.
    EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << ", " << offCentre.y();

    QComboBox* team = editor.list("cmbTeam");
    // "practice" sits among the upper-case codes in alphabetical order.
    EXPECT_EQ(itemsOf(team),
              QStringList({"ANZ", "ASA", "AST", "ATA", "ATE",      "AUS", "AWD", "AWI", "BAN", "ENG", "GWK",
                           "IND", "KEN", "NZL", "PAK", "practice", "SAF", "SCO", "SRL", "WIN", "ZIM"}));
    EXPECT_EQ(team->currentIndex(), -1);
    QComboBox* type = editor.list("cmbType");
    EXPECT_EQ(itemsOf(type),
              QStringList({"Test Line-Up 1", "Test Line-Up 2", "Test Line-Up 3", "ODI Line-Up 1", "ODI Line-Up 2"}));
    EXPECT_EQ(type->currentText(), "Test Line-Up 1");
    // No list can be edited, so a place can only hold one of the items it lists.
    for (QComboBox* list : window.findChildren<QComboBox*>(Qt::FindChildrenRecursively))
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
    expectEveryPlaceLists({});

    // The picker starts in the folder the program runs in.
    EXPECT_EQ(child<platform::DirListBox>(&window, "Dir1")->path(),
              QDir::toNativeSeparators(editor.game.workingFolder()));
    EXPECT_TRUE(child<platform::DriveListBox>(&window, "Drive1"));
    EXPECT_TRUE(editor.boxes.shown().isEmpty());
}

TEST_F(EditorWindow, LaysOutTwoColumnsOverARowOfButtons)
{
    const QWidget* window = &editor.window;
    const auto frame = [&](const char* name) { return placeIn(window, child<QGroupBox>(window, name)); };
    const struct
    {
        const char* name;
        const char* title;
    } frames[] = {
        {"Frame1", "Path of Wicketfall : "},   {"Frame2", "Select Team : "},
        {"Frame3", "Select Line-Up Type :"},   {"Frame4", "Select Batting Order : "},
        {"Frame5", "Select Bowling Order : "},
    };
    for (const auto& f : frames)
        EXPECT_EQ(child<QGroupBox>(window, f.name)->title(), f.title);

    // Left: team over batting; right: folder, type and bowling, top to bottom.
    EXPECT_LT(frame("Frame2").bottom(), frame("Frame4").top());
    EXPECT_LT(frame("Frame1").bottom(), frame("Frame3").top());
    EXPECT_LT(frame("Frame3").bottom(), frame("Frame5").top());
    EXPECT_LT(frame("Frame4").right(), frame("Frame5").left());
    EXPECT_LT(frame("Frame2").right(), frame("Frame1").left());

    // The places stand top to bottom in their frames.
    for (int p = 0; p < cardsetter::lineupPlaces; ++p) {
        QWidget* place = editor.place(p);
        EXPECT_EQ(place->parentWidget()->objectName(), p < 11 ? "Frame4" : "Frame5") << p;
        // Places 0 and 11 each start a frame, and the place before them sits in the other frame,
        // so they are not compared.
        if (p != 0 && p != 11) {
            EXPECT_GT(placeIn(window, place).top(), placeIn(window, editor.place(p - 1)).bottom()) << p;
        }
    }

    const char* buttons[][2] = {
        {"cmdWrite", "&Save Line-up"}, {"cmdHelp", "&Help"}, {"cmdAbout", "&About"}, {"Command2", "E&xit"}};
    // A default QRect is null, so the first button is only checked against the frames; each later
    // button must share its top with the one before it and start to the right of it.
    QRect previous;
    for (const auto& [name, text] : buttons) {
        const QRect place = placeIn(window, editor.button(name));
        EXPECT_EQ(editor.button(name)->text(), text);
        EXPECT_GT(place.top(), frame("Frame4").bottom()) << name;
        EXPECT_GT(place.top(), frame("Frame5").bottom()) << name;
        if (!previous.isNull()) {
            EXPECT_EQ(place.top(), previous.top()) << name;
            EXPECT_GT(place.left(), previous.right()) << name;
        }
        previous = place;
    }
}

TEST_F(EditorWindow, ASquadFillsEveryPlaceListAndShowsTheStoredLineupOfEachType)
{
    TeamFileBuilder squad = cardsettertest::squadWithLineups();
    squad.name(1, "Ada").name(9, "Ninth Man").name(10, "Tenth").name(20, "The Twentieth");
    editor.game.writeTeamFile("SRL", squad);
    editor.load("SRL");

    QStringList items;
    for (int k = 1; k <= 20; ++k)
        items.append(QString::number(k) + (k < 10 ? "      " : "    ") + "Player ");
    items[0] = "1      Ada";
    items[8] = "9      Ninth Man";
    items[9] = "10    Tenth";
    items[19] = "20    The Twentieth";
    expectEveryPlaceLists(items);

    // Each type's stored line-up differs from every other's, so a type shown with another type's
    // bytes would fail here.
    for (int t = 0; t < cardsettertest::typeCount; ++t) {
        SCOPED_TRACE(cardsettertest::storedTypes[t].text);
        editor.pickType(cardsettertest::storedTypes[t].text);
        EXPECT_EQ(editor.shownPlaces(), cardsettertest::storedLineup(t));
    }
    EXPECT_TRUE(editor.boxes.shown().isEmpty());
    testsupport::saveScreenshot(&editor.window, "cardsetter-frmEditor");
}

TEST_F(EditorWindow, ShownNamesKeepLettersBlanksAndFullStopsOfTwentyBytes)
{
    const struct
    {
        QByteArray record; // from the record's first byte
        const char* shown;
    } cases[] = {
        // A best score of 100 and an average of 65 after the name show as "d" and "A".
        {QByteArray("Lara\0\0\0\0\0\0\0\0\0\0\0\0\x64\0\x41\0", 20), "LaradA"},
        {QByteArray("O'Ne-1il", 8), "ONeil"},
        {QByteArray("J. de Villiers\0\0\x2e\0\0\x20", 20), "J. de Villiers. "},
        {QByteArray("Fifteen Letters\x7a\x5a\x7b\x40\x5b", 20), "Fifteen LetterszZ"},
        {QByteArray("Ren\xe9 \x8a\x9a\x01\x7f", 9), "Ren "},
    };
    TeamFileBuilder squad;
    for (int k = 1; k <= int(std::size(cases)); ++k) {
        QByteArray record = cases[k - 1].record;
        // Short records are padded with zero bytes to twenty, and those zeros do not show in the
        // expected names.
        record.append(20 - record.size(), '\0');
        for (int b = 0; b < record.size(); ++b)
            squad.byte(k, b, quint8(record[b]));
    }
    editor.game.writeTeamFile("KEN", squad);
    editor.load("KEN");
    // Every place lists the same names, so checking place 16 alone is enough; with k under 10,
    // each row has six blanks after its number.
    for (int k = 1; k <= int(std::size(cases)); ++k)
        EXPECT_EQ(editor.place(16)->itemText(k - 1), QString::number(k) + "      " + cases[k - 1].shown) << k;
}

TEST_F(EditorWindow, TeamFilesAreFoundWithoutRegardToCasePracticeIncluded)
{
    testsupport::GameFolder& game = editor.game;
    game.writeTeamFile("ZIM", cardsettertest::squadWithLineups().name(3, "Zimbo"));
    // The renamed file differs in case from the code in both its name and its extension.
    ASSERT_TRUE(QFile::rename(game.teamFilePath("ZIM"), game.root() + "/data/db/zim.CTM"));
    game.writeTeamFile("practice", cardsettertest::squadWithLineups().name(3, "Practising"));
    // A second game folder whose data folder is spelt in mixed case.
    testsupport::GameFolder spelt("DATA/Db");
    spelt.writeTeamFile("AWI", cardsettertest::squadWithLineups().name(3, "Spelt"));

    const struct
    {
        const char* code;
        const char* name;
        QString folder;
    } cases[] = {
        {"ZIM", "3      Zimbo", game.root()},
        {"practice", "3      Practising", game.root()},
        {"AWI", "3      Spelt", spelt.root()},
    };
    for (const auto& c : cases) {
        editor.load(c.code, c.folder);
        EXPECT_EQ(editor.place(0)->itemText(2), c.name) << c.code;
    }
    EXPECT_TRUE(editor.boxes.shown().isEmpty());
}

TEST_F(EditorWindow, AFolderWithoutTheTeamFileSaysThePathIsIncorrectAndCreatesNothing)
{
    const QString elsewhere = editor.game.workingFolder();
    const QString notAFile = editor.game.teamFilePath("ENG");
    ASSERT_TRUE(QFile::remove(notAFile));
    ASSERT_TRUE(QDir().mkpath(notAFile));
    const QString fifo = editor.game.teamFilePath("IND");
    ASSERT_TRUE(QFile::remove(fifo));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(editor.game.removeTeamFile("NZL"));

    const struct
    {
        const char* code;
        QString folder;
    } cases[] = {
        {"AUS", elsewhere}, // no data/db below the folder
        {"NZL", {}},        // no file
        {"ENG", {}},        // a folder in its place
        {"IND", {}},        // a pipe in its place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Loading SAF first fills the lists, so each case also shows that a failed load clears a
        // squad that was already shown.
        editor.load("SAF"); // a squad shown before
        // Only the failed load's messages are left to compare.
        editor.boxes.clear();
        editor.load(c.code, c.folder);
        EXPECT_EQ(editor.boxes.texts(), QStringList{incorrectPath});
        EXPECT_EQ(editor.boxes.shown()[0].title, "Project1");
        expectEveryPlaceLists({});
    }
    // A load that fails must not leave a new file behind, nor anything in a folder that has no
    // data/db.
    EXPECT_FALSE(QFileInfo::exists(editor.game.teamFilePath("NZL")));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(EditorWindow, AReadOnlyTeamFileIsNotOpened)
{
    ASSERT_TRUE(
        QFile::setPermissions(editor.game.teamFilePath("PAK"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The file is still readable, so the failure shows that a load needs write access too.
    const testsupport::PermissionsEnforced asAnyUser;
    editor.load("PAK");
    EXPECT_EQ(editor.boxes.texts(), QStringList{incorrectPath});
    expectEveryPlaceLists({});
}

TEST_F(EditorWindow, ATeamFileOnAReadOnlyDiskIsNotOpened)
{
    const QTemporaryDir dir;
    const QString game = dir.filePath("disk");
    const testsupport::TmpfsMount disk(game, "256k");
    // Mounting can be refused where the test runs, and the helper then decides whether to skip or
    // to fail.
    if (!disk.mounted())
        return testsupport::skipOrFail(disk.reason());
    testsupport::writeFile(game + "/data/db/PAK.ctm", cardsettertest::squadWithLineups().bytes());
    // The file is written before the remount, so only the disk being read-only stops the load.
    ASSERT_TRUE(disk.remountReadOnly());
    editor.load("PAK", game);
    EXPECT_EQ(editor.boxes.texts(), QStringList{incorrectPath});
    expectEveryPlaceLists({});
}

TEST_F(EditorWindow, AFileTooShortOrTooLongListsWhatItHoldsWithoutAMessage)
{
    const struct
    {
        qint64 length;
        int listed;
        bool lineupShown;
    } cases[] = {
        {0, 0, false},     {129, 0, false},  {193, 0, false},   {194, 1, false},   {1000, 13, false},
        {1409, 19, false}, {1410, 20, true}, {32768, 20, true}, {32769, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Images are built with at least 130 bytes and then cut to length, so a short case still
        // starts with the same bytes as a full one.
        TeamFileBuilder squad = cardsettertest::squadWithLineups(std::max<qint64>(c.length, 130));
        // A name that runs to the record's end, so that leftovers of a load cut short would show.
        if (c.length >= 194)
            squad.name(1, "Long Name Here");
        QByteArray bytes = squad.bytes().left(c.length);
        // This pads with 'x' in case the built image is shorter than the length the case asks for.
        bytes.append(c.length - bytes.size(), 'x');
        testsupport::writeFile(editor.game.teamFilePath("WIN"), bytes);

        editor.load("WIN");
        // An odd length is never reported, so the joined texts only appear when a message was
        // shown all the same.
        EXPECT_TRUE(editor.boxes.shown().isEmpty()) << editor.boxes.texts().join('|').toStdString();
        EXPECT_EQ(editor.place(5)->count(), c.listed);
        if (c.listed > 0) {
            EXPECT_EQ(editor.place(5)->itemText(0), "1      Long Name Here");
        }
        EXPECT_EQ(editor.shownPlaces(), c.lineupShown ? cardsettertest::storedLineup(0) : emptyPlaces());
    }
}

TEST_F(EditorWindow, ABytePastTheSquadLeavesItsPlaceEmpty)
{
    TeamFileBuilder squad = cardsettertest::squadWithLineups();
    // "Test Line-Up 1": batting place 3 and bowling place 5; "ODI Line-Up 1": batting place 3.
    squad.at(30, 20).at(65, 255);
    squad.at(81, 19);
    editor.game.writeTeamFile("AST", squad);
    editor.load("AST");

    Places expected = cardsettertest::storedLineup(0);
    // Player indexes run from 0 to 19, so 20 and 255 both lie past the squad. Index 2 is batting
    // place 3 and index 15 is bowling place 5 (11 + 4), and both are left empty.
    expected[2] = expected[15] = -1;
    EXPECT_EQ(editor.shownPlaces(), expected);

    // Going to a type and back shows each stored line-up as stored, places emptied included.
    editor.pickType("ODI Line-Up 1");
    // A stored 19 is the last player and is shown as stored.
    EXPECT_EQ(editor.place(2)->currentIndex(), 19);
    editor.pickType("Test Line-Up 1");
    EXPECT_EQ(editor.shownPlaces(), expected);
}

TEST_F(EditorWindow, ChangingTheTypeOrPickingTheSquadAgainDiscardsUnsavedPicks)
{
    editor.game.writeTeamFile("GWK", cardsettertest::squadWithLineups());
    const QByteArray before = editor.game.teamFile("GWK");
    editor.load("GWK");

    const auto changeFirstPlaces = [&] {
        // Changing the first and the last place, so an unsaved pick in either list would show.
        testsupport::pickItem(editor.place(0), 17);
        testsupport::pickItem(editor.place(16), 18);
    };
    changeFirstPlaces();
    editor.pickType("Test Line-Up 1"); // the same type, picked again
    EXPECT_EQ(editor.shownPlaces(), cardsettertest::storedLineup(0));

    changeFirstPlaces();
    editor.pickType("Test Line-Up 2");
    EXPECT_EQ(editor.shownPlaces(), cardsettertest::storedLineup(1));

    changeFirstPlaces();
    // Picking the same team again reloads the type that is still chosen, Test Line-Up 2, which is
    // why storedLineup(1) is expected.
    testsupport::pickItem(editor.list("cmbTeam"), "GWK");
    EXPECT_EQ(editor.shownPlaces(), cardsettertest::storedLineup(1));

    EXPECT_TRUE(editor.boxes.shown().isEmpty());
    // No pick was saved, so the file is byte for byte as written.
    EXPECT_EQ(editor.game.teamFile("GWK"), before);
}

TEST_F(EditorWindow, HelpPointsToTheReadme)
{
    editor.button("cmdHelp")->click();
    ASSERT_EQ(editor.boxes.shown().size(), 1);
    EXPECT_EQ(editor.boxes.shown()[0].text, "Read Readme.txt !!");
    EXPECT_EQ(editor.boxes.shown()[0].title, "Project1");
    EXPECT_EQ(editor.boxes.shown()[0].buttons, MessageBox::Buttons::Ok);
}

TEST_F(EditorWindow, AboutShowsOneWindowWithCardsettersTexts)
{
    editor.button("cmdAbout")->click();
    about::frmAbout* shown = about::aboutWindow(suite::Program::Cardsetter);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "About Player Cardsetter");
    // With no parent, the About window lives apart from the editor.
    EXPECT_EQ(shown->parentWidget(), nullptr);

    editor.button("cmdAbout")->click();
    // A second click gives the same window rather than a new one, and the editor stays usable
    // beside it.
    EXPECT_EQ(about::aboutWindow(suite::Program::Cardsetter), shown);
    EXPECT_TRUE(editor.window.isEnabled());
}

// Cardsetter ends when its last window closes: the editor's "E&xit" (or Esc) leaves an open About
// window, and the program runs on until that window is closed too.
TEST(CardsetterEnd, ComesWithTheLastWindowTheAboutWindowIncluded)
{
    const struct
    {
        const char* what;
        bool aboutOpen;
        // The lambdas capture nothing, so each one converts to this plain function pointer.
        void (*closeEditor)(Editor&);
    } cases[] = {
        {"E&xit, the About window open", true, [](Editor& e) { e.button("Command2")->click(); }},
        {"Esc, the About window open", true,
         [](Editor& e) {
             testsupport::activate(&e.window);
             QTest::keyClick(e.list("cmbType"), Qt::Key_Escape);
         }},
        {"E&xit, no About window", false, [](Editor& e) { e.button("Command2")->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Editor editor;
        if (c.aboutOpen)
            editor.button("cmdAbout")->click();
        // QPointer becomes null if the window is deleted, so the delete at the end is harmless in
        // every case.
        const QPointer<about::frmAbout> aboutWindow = about::aboutWindow(suite::Program::Cardsetter);
        ASSERT_EQ(aboutWindow != nullptr, c.aboutOpen);

        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        int closedWithTheEditor = -1;
        std::vector<std::function<void()>> steps = {[&] {
            c.closeEditor(editor);
            EXPECT_FALSE(editor.window.isVisible());
            // This records how many times the last window had closed just after the editor closed:
            // 0 while About is still open, 1 otherwise.
            closedWithTheEditor = lastClosed.count();
        }};
        if (aboutWindow) {
            steps.push_back([&] {
                // A failed ASSERT here returns only from this step.
                ASSERT_NE(aboutWindow, nullptr);
                EXPECT_TRUE(aboutWindow->isVisible());
                aboutWindow->close();
            });
        }
        testsupport::runUntilTheProgramEnds(steps);
        EXPECT_EQ(closedWithTheEditor, c.aboutOpen ? 0 : 1);
        // The program ends exactly once, whichever window closes last.
        EXPECT_EQ(lastClosed.count(), 1);
        delete aboutWindow.data();
    }
}
