/*
 * Tests Tallybook's main window over a temporary game folder that already has Path1.TXT, so
 * Form_Load goes straight to the editor. Picking a Teams menu item loads a squad's twenty names
 * into Label1 to Label20. Clicking a name fills Text1 to Text11 and Combo1 to Combo11 from that
 * player's record, and Command2 writes them back. Team files are built byte by byte with
 * TeamFileBuilder, and the tests check both the widgets and the bytes on disk, including when a
 * file is missing, short, replaced or named in another case.
 */
#include "tallybook/Form1.h"
#include "about/frmAbout.h"
#include "backfill/Form1.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SimpleComboBox.h"
#include "support/GameFolder.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::MessageBox;
using testsupport::child;
using testsupport::GameFolder;
using testsupport::TeamFileBuilder;

namespace {

class Form1Test : public ::testing::Test
{
protected:
    Form1Test()
    {
        // Written before Form_Load, the path file lets the form open visible without the set-up
        // window.
        game.writePathFile();
        form.Form_Load();
    }

    void pick(const QString& menuItem) { child<QAction>(&form, menuItem)->trigger(); }
    QLabel* name(int k) { return child<QLabel>(&form, QString("Label%1").arg(k)); }
    void clickName(int k) { QTest::mouseClick(name(k), Qt::LeftButton); }
    QLineEdit* text(int n) { return child<QLineEdit>(&form, QString("Text%1").arg(n)); }
    QComboBox* combo(int n) { return child<QComboBox>(&form, QString("Combo%1").arg(n)); }
    QPushButton* saveButton() { return child<QPushButton>(&form, "Command2"); }
    QString title() { return child<QLabel>(&form, "Label49")->text(); }

    // The twenty label texts in order, so that a whole squad is compared at once.
    QStringList names()
    {
        QStringList shown;
        for (int k = 1; k <= 20; ++k)
            shown.append(name(k)->text());
        return shown;
    }

    // Whether the editor is as a squad load leaves it.
    void expectEditorEmpty()
    {
        for (int n = 1; n <= 11; ++n)
            EXPECT_TRUE(text(n)->text().isEmpty()) << n;
        for (int n = 1; n <= 11; ++n)
            EXPECT_EQ(combo(n)->currentIndex(), -1) << n;
    }

    void expectSquadEnabled(bool enabled)
    {
        // The twenty names, the save button and the name field Text11 are enabled and disabled
        // together; Text1 to Text10 and the combo boxes are not part of this.
        for (int k = 1; k <= 20; ++k)
            EXPECT_EQ(name(k)->isEnabled(), enabled) << k;
        EXPECT_EQ(saveButton()->isEnabled(), enabled);
        EXPECT_EQ(text(11)->isEnabled(), enabled);
    }

    GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Tallybook};
    MessageBox::Script boxes;
    tallybook::Form1 form{game.workingFolder()};
};

// Where record k of a team file begins: 130 + 64 x (k - 1).
constexpr qint64 recordAt(int k)
{
    // Record 1 begins at 130 and record 20 at 1346, so the twenty records end at 1410, the least
    // size a team file is accepted at below.
    return 130 + 64 * (k - 1);
}

QStringList marked(const QString& code)
{
    // The names a squad is expected to show when loaded from the game folder as GameFolder makes
    // it, such as "AUS 1" to "AUS 20".
    QStringList expected;
    for (int k = 1; k <= 20; ++k)
        expected.append(code + " " + QString::number(k));
    return expected;
}

} // namespace

TEST_F(Form1Test, StartsWithDesignNamesGreyedAndAnEmptyEditor)
{
    EXPECT_EQ(form.windowTitle(), "Wicketfall Tallybook");
    EXPECT_TRUE(form.isVisible());
    // Before any pick, the labels keep their design names and are greyed, while Text1 to Text10
    // and every combo box stay enabled.
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(name(k)->text(), QString("Label%1").arg(k));
    expectSquadEnabled(false);
    EXPECT_TRUE(title().isEmpty());
    expectEditorEmpty();
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(text(n)->isEnabled()) << n;
    for (int n = 1; n <= 11; ++n)
        EXPECT_TRUE(combo(n)->isEnabled()) << n;
    EXPECT_EQ(saveButton()->text(), " Update Currently Selected Player");
    EXPECT_EQ(saveButton()->toolTip(), "Click Here To Save The Changes You made to currently selected player");
    EXPECT_EQ(text(5)->toolTip(), "Enter Number Here only( Do not enter number with decimal here)");
    EXPECT_EQ(text(8)->toolTip(), text(5)->toolTip());
    EXPECT_EQ(child<QPushButton>(&form, "Command3")->text(), "Exit");
    EXPECT_EQ(child<QPushButton>(&form, "Command1")->text(), "About");
    EXPECT_EQ(child<QLabel>(&form, "Label38")->text(), "Players");

    QStringList menus;
    for (QAction* menu : form.menuBar()->actions())
        menus.append(menu->text());
    EXPECT_EQ(menus, QStringList({"&Teams", "&Path", "Backfill"}));
    EXPECT_EQ(child<QAction>(&form, "mnuResetpath")->text(), "ResetPath");
    EXPECT_EQ(child<QAction>(&form, "mnuRestore")->text(), "Restore");
    const QList<QAction*> teams = child<QMenu>(&form, "mnuTeams")->actions();
    ASSERT_EQ(teams.size(), 20);
    EXPECT_EQ(teams[7]->objectName(), "mnuSouthafrica");
    EXPECT_EQ(teams[19]->text(), "Gullyworks Team");
}

TEST_F(Form1Test, PickingASquadShowsItsTitleAndNames)
{
    const struct
    {
        const char* item;
        const char* code;
        const char* title;
    } squads[] = {
        {"mnuSouthafrica", "SAF", "SouthAfrica"},
        {"mnuSrilanka", "SRL", "Sri Lanka"},
        {"mnualltimenewzealand", "ANZ", "All Time NewZealand"},
        {"mnuAlltimeengland", "ATE", "All Time England"},
        {"mnuAustralia", "AUS", "Australia"},
    };
    for (const auto& squad : squads) {
        pick(squad.item);
        EXPECT_EQ(title(), squad.title);
        EXPECT_EQ(names(), marked(squad.code));
        // form.file is kept relative to the game folder, with backslashes.
        EXPECT_EQ(form.file, QString("\\data\\db\\%1.ctm").arg(squad.code));
        expectSquadEnabled(true);
        expectEditorEmpty();
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Form1Test, NamesAreShownUpToTheirFirstZeroByte)
{
    // Record 1's name fills all 15 bytes, record 2's is only zeros, and record 3's has a zero in
    // the middle.
    game.writeTeamFile("IND",
                       TeamFileBuilder()
                           .name(1, "Fifteen Letters")
                           .name(2, QByteArray(15, '\0'))
                           .name(3, QByteArray("AB\0CD", 5))
                           .name(4, "M\xfcller \x80")
                           .name(5, "<b>Bold</b>"));
    pick("mnuIndia");
    EXPECT_EQ(name(1)->text(), "Fifteen Letters");
    EXPECT_EQ(name(2)->text(), "");
    EXPECT_EQ(name(3)->text(), "AB");
    // The expected text shows byte 0xFC as ü and 0x80 as €, as the Windows-1252 code page reads
    // them.
    EXPECT_EQ(name(4)->text(), QString::fromUtf8("Müller €"));
    EXPECT_EQ(name(5)->text(), "<b>Bold</b>");
    // Markup in a name must show literally, not as rich text.
    EXPECT_EQ(name(5)->textFormat(), Qt::PlainText);
}

TEST_F(Form1Test, AClickedNameShowsItsOwnRecord)
{
    // Every record gets values of its own, so that a byte read from the wrong record shows.
    TeamFileBuilder builder = GameFolder::markedTeam("KEN");
    for (int k = 1; k <= 20; ++k) {
        // The pairs 16-17 and 20-21 are low-byte-first numbers; for example, 1005 for record 5 is
        // stored as 237, then 3. The modulo values keep each list byte inside its list.
        builder.byte(k, 18, k).bestScore(k, 16, 1000 + k).byte(k, 22, 30 + k).bestScore(k, 20, 2000 + k);
        builder.byte(k, 30, 60 + k).byte(k, 27, k % 11).byte(k, 28, 90 + k).byte(k, 34, 120 + k);
        builder.byte(k, 32, 150 + k).byte(k, 36, 180 + k);
        builder.byte(k, 39, k % 3).special(k, (k + 1) % 3).byte(k, 38, (k + 2) % 3).byte(k, 25, k % 3);
        builder.byte(k, 26, k % 2).byte(k, 24, k % 4).byte(k, 37, k % 10).byte(k, 41, k % 6);
        builder.byte(k, 52, (k + 1) % 4).byte(k, 53, (k + 2) % 4).byte(k, 54, (k + 3) % 4);
    }
    game.writeTeamFile("KEN", builder);
    pick("mnuKenya");
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        clickName(k);
        EXPECT_EQ(form.player, k);
        // Text11 shows the record's name as markedTeam left it.
        EXPECT_EQ(text(11)->text(), QString("KEN %1").arg(k));
        // Text1 to Text10 come from bytes 18, 16-17, 22, 20-21, 30, 27, 28 and 34, then 36 and 32,
        // with those last two swapped for record 1.
        const QStringList expectedTexts = {
            QString::number(k),
            QString::number(1000 + k),
            QString::number(30 + k),
            QString::number(2000 + k),
            QString::number(60 + k),
            QString::number(k % 11),
            QString::number(90 + k),
            QString::number(120 + k),
            // Record 1 keeps ODI best wickets at byte 32 and best runs at byte 36; the others the other way.
            QString::number(k == 1 ? 151 : 180 + k),
            QString::number(k == 1 ? 181 : 150 + k),
        };
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(text(n)->text(), expectedTexts[n - 1]) << "Text" << n;
        // Combo1 to Combo11 come from bytes 41, 52, 53, 54, 37, 26, 24 and 25, the special
        // attribute, then bytes 38 and 39.
        const int expectedLists[] = {k % 6, (k + 1) % 4, (k + 2) % 4, (k + 3) % 4, k % 10, k % 2,
                                     k % 4, k % 3,       (k + 1) % 3, (k + 2) % 3, k % 3};
        for (int n = 1; n <= 11; ++n)
            EXPECT_EQ(combo(n)->currentIndex(), expectedLists[n - 1]) << "Combo" << n;
    }
    testsupport::saveScreenshot(&form, "Tallybook-player");
}

TEST_F(Form1Test, OddStoredValuesShowAsTheGameMeansThem)
{
    // Record 1 carries edge values: a high byte of 0x80, a high byte above it, a zero and 0xFF.
    // Records 2 and 3 put values past the end of their lists into bytes 39 and 37.
    game.writeTeamFile("PAK",
                       TeamFileBuilder()
                           .byte(1, 16, 0x64)
                           .byte(1, 17, 0x80) // high byte 0x80 reads as 0
                           .byte(1, 20, 0x64)
                           .byte(1, 21, 0x81)
                           .byte(1, 18, 0)
                           .byte(1, 22, 0xFF)
                           .byte(1, 39, 1)
                           .byte(1, 37, 9)
                           .byte(2, 39, 3)
                           .byte(2, 37, 10) // outside their lists
                           .byte(3, 39, 3));
    pick("mnuPakistan");
    clickName(3);
    EXPECT_EQ(combo(11)->currentIndex(), -1); // nothing shown before: no choice

    clickName(1);
    EXPECT_EQ(text(2)->text(), "100");
    // 0x81 counts in full (129 × 256 + 100 = 33124), while 0x80 above 100 gives just 100.
    EXPECT_EQ(text(4)->text(), "33124");
    EXPECT_EQ(text(1)->text(), "0");
    EXPECT_EQ(text(3)->text(), "255");
    EXPECT_EQ(combo(5)->currentText(), "Right arm fast");

    clickName(2);
    EXPECT_EQ(combo(11)->currentText(), "Dark"); // kept from player 1
    // A byte 37 of 10 is past Combo5's last entry at index 9, so that box also keeps player 1's
    // choice.
    EXPECT_EQ(combo(5)->currentText(), "Right arm fast");

    text(1)->setText("77");
    clickName(2);
    // Clicking the shown player again rereads the record and drops the unsaved 77. Byte 18 of
    // record 2 was never set, so it holds patternByte(212), which is 74.
    EXPECT_EQ(text(1)->text(), QString::number(TeamFileBuilder::patternByte(recordAt(2) + 18)));
}

TEST_F(Form1Test, UpdateWritesTheEditedPlayerAndShowsTheStoredName)
{
    game.writeTeamFile("ENG", GameFolder::markedTeam("ENG").special(3, 0));
    const QByteArray before = game.teamFile("ENG");
    pick("mnuEngland");
    clickName(3);
    text(1)->setText("99");
    text(2)->setText("300");
    combo(9)->setCurrentIndex(1);
    combo(5)->setCurrentIndex(9);
    text(11)->setText("A Very Long Player Name");
    QTest::mouseClick(saveButton(), Qt::LeftButton);

    EXPECT_TRUE(boxes.shown().isEmpty());
    // The label shows the name as stored, cut to 15 bytes, while Text11 keeps the typed text until
    // the record is read again.
    EXPECT_EQ(name(3)->text(), "A Very Long Pla");
    EXPECT_EQ(text(11)->text(), "A Very Long Player Name");

    // Only the 38 bytes the save owns in record 3 may differ; of them we changed these.
    const QByteArray after = game.teamFile("ENG");
    const qint64 base = recordAt(3);
    EXPECT_EQ(after.mid(base, 15), "A Very Long Pla");
    EXPECT_EQ(after[base + 18], 99);
    // 300 is stored low byte first: 44, then 1.
    EXPECT_EQ(after[base + 16], 44);
    EXPECT_EQ(after[base + 17], 1);
    // Combo9's index 1 becomes special attribute 1 at byte 40, and Combo5's index 9 goes to byte
    // 37.
    EXPECT_EQ(after[base + 40], 1);
    EXPECT_EQ(after[base + 37], 9);
    // Every byte outside the 38 the save owns must be as before, in record 3 and in every other
    // record. The list holds the name's 15 bytes and the 23 value bytes.
    QByteArray expected = before;
    for (int r : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 18, 20,
                  21, 22, 24, 25, 26, 27, 28, 30, 32, 34, 36, 37, 38, 39, 40, 41, 52, 53, 54})
        expected[base + r] = after[base + r];
    EXPECT_EQ(after, expected);

    // A second squad and back: the stored values come back as saved.
    pick("mnuIndia");
    pick("mnuEngland");
    clickName(3);
    EXPECT_EQ(text(1)->text(), "99");
    EXPECT_EQ(text(2)->text(), "300");
    EXPECT_EQ(combo(9)->currentText(), "Captain");
    EXPECT_EQ(text(11)->text(), "A Very Long Pla");
}

TEST_F(Form1Test, UpdateBeforeANameOfTheLoadedSquadIsClickedWritesNothing)
{
    pick("mnuEngland");
    QTest::mouseClick(saveButton(), Qt::LeftButton); // no player yet: nothing at all
    EXPECT_TRUE(boxes.shown().isEmpty());

    clickName(4);
    pick("mnuBangladesh");
    // form.player survives the squad change, yet the save is refused until a name of the new squad
    // is clicked.
    EXPECT_EQ(form.player, 4);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"Click a player's name in the list before you update the player."});
    EXPECT_EQ(game.teamFile("ENG"), GameFolder::markedTeam("ENG").bytes());
    EXPECT_EQ(game.teamFile("BAN"), GameFolder::markedTeam("BAN").bytes());
}

TEST_F(Form1Test, ALimitMessageStillSavesTheRestOfThePlayer)
{
    // Player 1 is already captain and player 2 is not.
    game.writeTeamFile("NZL", GameFolder::markedTeam("NZL").special(1, 1).special(2, 0));
    pick("mnuNewzealand");
    clickName(2);
    combo(9)->setCurrentIndex(1);
    text(11)->setText("Hadlee");
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "Tallybook");
    // Worded as the game's players know it.
    EXPECT_EQ(boxes.shown()[0].text,
              "You Have Choosen More Than One Player as a Captain from Special Attribute, You "
              "Can only have one player as a Captain");
    // Byte 40 of record 2 stays 0, while the rest of the player, its name included, is still
    // written.
    EXPECT_EQ(game.teamFile("NZL")[recordAt(2) + 40], 0);
    EXPECT_EQ(name(2)->text(), "Hadlee");
}

TEST_F(Form1Test, AFailedLoadLeavesTheLoadedSquadInPlace)
{
    pick("mnuZimbabwe");
    clickName(5);

    // SCO is deleted and WIN written one byte short of 1410 before the loop. Path1.TXT is broken
    // inside the loop and last, since every pick after that would fail on the path.
    game.removeTeamFile("SCO");
    game.writeTeamFile("WIN", TeamFileBuilder(1409));
    struct Case
    {
        const char* what;
        std::function<void()> breakIt;
        const char* item;
        QString message;
    };
    const Case cases[] = {
        {"missing team file", [] {}, "mnuScotland",
         "The team file " + game.root()
             + "/data/db/SCO.ctm cannot be opened for reading and writing: No such file or directory."},
        {"short team file", [] {}, "mnuWestindies",
         "The team file " + game.root() + "/data/db/WIN.ctm holds 1409 bytes; a team file holds at least 1410."},
        {"missing Path1.TXT", [this] { ASSERT_TRUE(QFile::remove(game.workingFolder() + "/Path1.TXT")); }, "mnuIndia",
         "The game folder cannot be read from " + game.workingFolder() + "/Path1.TXT: No such file or directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        c.breakIt();
        // An ASSERT inside breakIt leaves only the lambda, so its failure is checked here to stop
        // the test.
        if (HasFatalFailure())
            return;
        pick(c.item);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        // Each failed pick leaves Zimbabwe's title, names, file and shown player untouched.
        EXPECT_EQ(title(), "Zimbabwe");
        EXPECT_EQ(names(), marked("ZIM"));
        EXPECT_EQ(form.file, "\\data\\db\\ZIM.ctm");
        EXPECT_EQ(text(11)->text(), "ZIM 5");
    }
    // Opening a missing file for reading and writing must not create it.
    EXPECT_FALSE(QFile::exists(game.root() + "/data/db/SCO.ctm"));

    // Zimbabwe's file is still open: a save goes on to it.
    boxes.clear();
    text(11)->setText("Flower");
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Record 5 is Zimbabwe's shown player, so the name lands at 130 + 64 × 4 = 386.
    EXPECT_EQ(game.teamFile("ZIM").mid(recordAt(5), 6), "Flower");
}

TEST_F(Form1Test, ATeamFileReplacedOrDeletedSinceTheLoadIsNeitherShownNorWritten)
{
    // Backfill's restore, run for real in the same working folder, or a plain delete.
    const auto restoreAustralia = [this] {
        // The backup 1.ctm becomes a team file whose record 3 is named "Restored"; the final pick
        // below shows that the restore put it in place of AUS.ctm.
        testsupport::writeFile(game.workingFolder() + "/1.ctm", TeamFileBuilder().name(3, "Restored").bytes());
        backfill::Form1 backfill(game.workingFolder());
        backfill.show();
        boxes.clear();
        QListWidget* list = child<platform::SimpleComboBox>(&backfill, "Combo1")->list();
        // Clicks the first item of Backfill's team list, then presses Command1 with the
        // confirmation answered Yes beforehand.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        boxes.answer(MessageBox::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&backfill, "Command1"), Qt::LeftButton);
        ASSERT_EQ(boxes.texts(), QStringList({"Are you sure You Want to Restore this Team", "Team Restored"}));
    };
    const auto deleteAustralia = [this] { game.removeTeamFile("AUS"); };
    const struct
    {
        const char* what;
        std::function<void()> replace;
        bool save; // or show another player
    } cases[] = {
        {"restored, then saved", restoreAustralia, true},
        {"restored, then another name clicked", restoreAustralia, false},
        {"deleted, then saved", deleteAustralia, true},
        {"deleted, then another name clicked", deleteAustralia, false},
    };
    const QString message = "The team file " + game.root()
        + "/data/db/AUS.ctm was replaced or removed since the squad was loaded; nothing was read from it or "
          "written to it. Please pick the squad again from the Teams menu.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh Australia file, loads it, shows player 3 and edits its
        // name, so there is unsaved work when the file changes underneath.
        game.writeTeamFile("AUS", GameFolder::markedTeam("AUS"));
        pick("mnuAustralia");
        clickName(3);
        text(11)->setText("Changed");
        c.replace();
        // The file as the replacement left it, or an empty array after a delete, since readFile
        // gives that for a file it cannot open.
        const QByteArray onDisk = game.teamFile("AUS");
        boxes.clear();

        if (c.save)
            QTest::mouseClick(saveButton(), Qt::LeftButton);
        else
            clickName(5);

        EXPECT_EQ(boxes.texts(), QStringList{message});
        EXPECT_EQ(game.teamFile("AUS"), onDisk);
        // The file exists after a restore and not after a delete; the save never recreates it.
        EXPECT_EQ(QFile::exists(game.teamFilePath("AUS")), !onDisk.isEmpty());
        EXPECT_EQ(form.player, 3);
        expectSquadEnabled(false);
        expectEditorEmpty();
        // The squad is greyed and the editor emptied, but player 3 and its old label text stay.
        EXPECT_EQ(name(3)->text(), "AUS 3");
    }

    // Picked again, the squad shows what is at the path now.
    restoreAustralia();
    pick("mnuAustralia");
    EXPECT_EQ(name(3)->text(), "Restored");
    expectSquadEnabled(true);
}

TEST_F(Form1Test, APlayerThatCannotBeReadLeavesTheEditorAsItWas)
{
    pick("mnuAustralia");
    clickName(3);
    text(1)->setText("99");
    const auto editor = [this] {
        QStringList shown;
        for (int n = 1; n <= 11; ++n)
            shown << text(n)->text() << QString::number(combo(n)->currentIndex());
        return shown;
    };
    const QStringList shown = editor();
    const QString teamFile = game.teamFilePath("AUS");
    // 1340 bytes end before record 20, which begins at 1346, and fall short of the 1410 a team
    // file needs.
    ASSERT_TRUE(QFile::resize(teamFile, 1340)); // cut short by another program
    const QByteArray cut = game.teamFile("AUS");

    clickName(20);

    EXPECT_EQ(boxes.texts(),
              QStringList{"The team file " + teamFile
                          + " holds 1340 bytes; a team file holds at least 1410. Player 20 cannot "
                            "be shown."});
    // The refused click changes neither the editor's texts and selections nor the shown player.
    EXPECT_EQ(editor(), shown);
    EXPECT_EQ(form.player, 3);
    expectSquadEnabled(true);

    // Nor can the shown player be saved into the short file.
    boxes.clear();
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(),
              QStringList{"The team file " + teamFile
                          + " holds 1340 bytes; a team file holds at least 1410. The player was not "
                            "saved."});
    // A refused save leaves the cut file exactly as it was.
    EXPECT_EQ(game.teamFile("AUS"), cut);
}

TEST(Form1CaseTest, TeamFilesAreFoundWhateverTheirCase)
{
    // The data folder, the team file and the path file all differ in case from the names the other
    // tests use, so the form has to find them regardless of case.
    GameFolder game("Data/DB");
    ASSERT_TRUE(QFile::rename(game.teamFilePath("AUS"), game.root() + "/Data/DB/aus.CTM"));
    game.writePathFile({}, "PATH1.txt");
    testsupport::CurrentProgram program{suite::Program::Tallybook};
    MessageBox::Script boxes;
    tallybook::Form1 form(game.workingFolder());
    form.Form_Load();
    child<QAction>(&form, "mnuAustralia")->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(child<QLabel>(&form, "Label20")->text(), "AUS 20");
}

TEST_F(Form1Test, PickingTheLoadedSquadAgainReadsItAnew)
{
    pick("mnuKenya");
    clickName(2);
    // The file is rewritten after the squad is loaded; picking it again must show the new name.
    game.writeTeamFile("KEN", TeamFileBuilder().name(2, "Renamed"));
    pick("mnuKenya");
    EXPECT_EQ(name(2)->text(), "Renamed");
    expectEditorEmpty();
    EXPECT_EQ(form.player, 2);
}

TEST_F(Form1Test, ExitEndsTheProgramWithTheSaveInTheFile)
{
    pick("mnuIndia");
    clickName(1);
    text(11)->setText("Gavaskar");
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&form, "Command3"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Record 1 begins at 130, so the saved name is there once Exit has run.
    EXPECT_EQ(game.teamFile("IND").mid(130, 8), "Gavaskar");
}

TEST_F(Form1Test, AboutShowsOneWindowThatClosesWithTheProgram)
{
    auto* aboutButton = child<QPushButton>(&form, "Command1");
    QTest::mouseClick(aboutButton, Qt::LeftButton);
    // A second click must not open a second About window.
    QTest::mouseClick(aboutButton, Qt::LeftButton);
    QPointer<QWidget> aboutWindow = about::aboutWindow(suite::Program::Tallybook);
    ASSERT_NE(aboutWindow, nullptr);
    EXPECT_TRUE(aboutWindow->isVisible());
    EXPECT_EQ(aboutWindow->windowTitle(), "About Tallybook");
    // The window must appear once among the top-level widgets, and no other window named frmAbout
    // may exist.
    EXPECT_EQ(QApplication::topLevelWidgets().count(aboutWindow.data()), 1);
    int aboutWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutWindows += window->objectName() == "frmAbout";
    EXPECT_EQ(aboutWindows, 1);

    form.close();
    // The About window may go away only once events run after the form closes, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&aboutWindow] { return aboutWindow.isNull(); }));
}
