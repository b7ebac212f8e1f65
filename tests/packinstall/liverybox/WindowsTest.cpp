/*
 * Tests the three Liverybox windows through LiveryboxRun. The set-up window stores the game folder
 * in config.ini and passes the kit type on. The team window lists teams, shows the installed kit
 * of the picked team and passes the team to the install window. The file also covers errors,
 * cancelled and typed-over choices, and the close box that ends the program. The teamKitFolders
 * table serves two tests: its order is the expected list order in the team window, and its folders
 * are the expected results of kitFolderPath.
 */
#include "gamefolder/GameFolderPicker.h"
#include "packinstall/liverybox/Form2.h"
#include "packinstall/liverybox/Form3.h"
#include "packinstall/liverybox/KitFolders.h"
#include "packinstall/liverybox/LiveryboxRun.h"
#include "platform/gui/DirListBox.h"
#include "support/CaseNames.h"
#include "support/ComboPicks.h"
#include "support/FolderClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using liveryboxtest::LiveryboxRun;
using platform::MessageBox;
using testsupport::child;
using testsupport::readFile;

namespace {

// Reads every item's text in list order. Text the list merely shows, such as a typed or
// placeholder value, is not an item and is not included.
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Compared whole, spelling included, with the error box text.
const QString kitFilesMissing = "Cant find your kit files.If you get an ActiveX 429 error you may need to run "
                                "Installocxdll.bat in your Liverybox folder.You can try to continue but kit previews "
                                "will be off";

// The team window's list, in list order, and each team's kit folder. "Pakisthan" and All Time
// Australia's "gullyworks" are as the game's players know them.
const struct
{
    const char* team;
    const char* kitFolder;
} teamKitFolders[] = {
    {"Australia", "australi"},
    {"Bangladesh", "bangldsh"},
    {"England", "england"},
    {"India", "india"},
    {"Kenya", "kenya"},
    {"New Zealand", "nzealand"},
    {"Pakisthan", "pakistan"},
    {"Practice Kit", "practice"},
    {"Scotland", "scotland"},
    {"South Africa", "safrica"},
    {"Sri Lanka", "srilanka"},
    {"West Indies", "windies"},
    {"Zimbabwe", "zimbabwe"},
    {"All Time Australia", "gullyworks"},
    {"All Time England", "ATeng"},
    {"All Time New Zealand", "ATnzl"},
    {"All Time South Africa", "ATsaf"},
    {"All Time West Indies", "ATwin"},
    {"All Star World", "allstar"},
};

// A custom frame without minimise or maximise buttons and with equal minimum and maximum sizes
// means the window cannot be resized.
void expectFixedFrame(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

} // namespace

TEST(LiveryboxSetupWindow, UnconfiguredItAsksForTheFolderAndHandsItToTheTeamWindow)
{
    LiveryboxRun run;
    run.start(false);
    ASSERT_TRUE(run.form1.isVisible());
    EXPECT_EQ(run.form1.windowTitle(), "Liverybox 2.0");
    expectFixedFrame(&run.form1);
    // An orange window background, given as RGB.
    EXPECT_EQ(run.form1.palette().color(QPalette::Window), QColor(252, 152, 4));
    EXPECT_TRUE(child<QLabel>(&run.form1, "Label1")->isVisible());
    EXPECT_TRUE(child<QWidget>(&run.form1, "Dir1")->isVisible());
    EXPECT_EQ(child<QLabel>(&run.form1, "Label5")->text(), "Choose type of kit");
    auto* cmb1 = child<QComboBox>(&run.form1, "cmb1");
    EXPECT_EQ(itemsOf(cmb1), (QStringList{"ODI Kits", "Test Kits"}));
    EXPECT_EQ(cmb1->currentText(), "ODI Kits");
    EXPECT_EQ(child<QPushButton>(&run.form1, "Command1")->text(), "O&K");
    // The team window exists from the start, hidden, with the first kit type.
    ASSERT_NE(run.form2(), nullptr);
    EXPECT_FALSE(run.form2()->isVisible());
    EXPECT_EQ(run.form2()->kitType(), "ODI Kits");
    testsupport::saveScreenshot(&run.form1, "liverybox-form1-unconfigured");

    // The folder is opened in the picker and Yes is scripted before the click, because the
    // confirmation box appears during the click.
    testsupport::openFolder(run.form1.setup()->picker()->dir1(), run.game.root());
    run.boxes.answer(MessageBox::Answer::Yes);
    QTest::mouseClick(child<QPushButton>(&run.form1, "Command1"), Qt::LeftButton);

    // The question shows the root with native separators.
    EXPECT_EQ(run.boxes.texts(),
              QStringList{QDir::toNativeSeparators(run.game.root()) + " Is this the correct Wicketfall folder ?"});
    // The confirmed folder is stored as native-separator bytes followed by CRLF.
    EXPECT_EQ(readFile(run.programFolder() + "/config.ini"),
              QFile::encodeName(QDir::toNativeSeparators(run.game.root())) + "\r\n");
    EXPECT_TRUE(run.form2()->isVisible());
    EXPECT_FALSE(run.form1.isVisible());
    EXPECT_EQ(run.form2()->gameFolder(), QDir::toNativeSeparators(run.game.root()));
    // Moving to the team window does not end the program.
    EXPECT_EQ(run.ended.count(), 0);
}

TEST(LiveryboxSetupWindow, AnsweredNoOrWithoutUserIniItStays)
{
    // Two ways to stay on the set-up window: answering No, or answering Yes when the folder has no
    // user.ini.
    for (const bool withUserIni : {true, false}) {
        SCOPED_TRACE(withUserIni ? "No" : "no user.ini");
        LiveryboxRun run;
        if (!withUserIni) {
            ASSERT_TRUE(QFile::remove(run.game.root() + "/user.ini"));
        }
        run.start(false);
        testsupport::openFolder(run.form1.setup()->picker()->dir1(), run.game.root());
        run.boxes.answer(withUserIni ? MessageBox::Answer::No : MessageBox::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&run.form1, "Command1"), Qt::LeftButton);

        // Without user.ini, a second box follows the confirmation question.
        EXPECT_EQ(run.boxes.shown().size(), withUserIni ? 1 : 2);
        // config.ini stays as empty as start(false) wrote it.
        EXPECT_EQ(readFile(run.programFolder() + "/config.ini"), "");
        EXPECT_TRUE(run.form1.isVisible());
        EXPECT_FALSE(run.form2()->isVisible());
    }
}

TEST(LiveryboxSetupWindow, ConfiguredItGoesStraightOnWithTheStoredFolderAndThePickedKitType)
{
    LiveryboxRun run;
    run.start(true);
    // A configured start hides the folder-picking widgets.
    EXPECT_TRUE(child<QLabel>(&run.form1, "Label1")->isHidden());
    EXPECT_TRUE(child<QWidget>(&run.form1, "Drive1")->isHidden());
    EXPECT_TRUE(child<QWidget>(&run.form1, "Dir1")->isHidden());
    EXPECT_EQ(run.form2()->gameFolder(), QDir::toNativeSeparators(run.game.root()));
    testsupport::saveScreenshot(&run.form1, "liverybox-form1-configured");

    auto* cmb1 = child<QComboBox>(&run.form1, "cmb1");
    // A pick reaches the team window at once, before Command1 is clicked.
    testsupport::pickItem(cmb1, "Test Kits");
    EXPECT_EQ(run.form2()->kitType(), "Test Kits");
    testsupport::pickItem(cmb1, "ODI Kits");
    EXPECT_EQ(run.form2()->kitType(), "ODI Kits");

    QTest::mouseClick(child<QPushButton>(&run.form1, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_TRUE(run.form2()->isVisible());
    EXPECT_FALSE(run.form1.isVisible());
    EXPECT_EQ(run.ended.count(), 0);
}

namespace {

// Text typed into a window's list over what it shows, then Return and a click on the window's button,
// as a user leaves the list. The list keeps typed text apart from picks (tested with the list itself);
// each row shows that its window hands on only a pick.
struct TypedIntoTheList
{
    // Label used in the trace and in the test name.
    const char* window;
    // Brings the run to the window, with what a user picks there first, and gives the window.
    std::function<QWidget*(LiveryboxRun&)> show;
    // Text typed over the list, different from the pick made in show.
    const char* typed;
    // Checks after the click that only the earlier pick, or none, went on.
    std::function<void(const LiveryboxRun&)> expectNothingHandedOn;
};

// GoogleTest finds this PrintTo for the parameter, so a failing row is printed by its window
// label.
void PrintTo(const TypedIntoTheList& row, std::ostream* out)
{
    *out << row.window;
}

class LiveryboxTypedText : public ::testing::TestWithParam<TypedIntoTheList>
{
};

// In the set-up row, typing "Test Kits" still sends "ODI Kits" on. In the team row, India was
// picked, yet after typing the click still asks for a team, while the install window keeps India.
const TypedIntoTheList typedIntoTheLists[] = {
    {"the set-up window",
     [](LiveryboxRun& run) -> QWidget* {
         run.start(true);
         return &run.form1;
     },
     "Test Kits",
     [](const LiveryboxRun& run) {
         ASSERT_TRUE(run.form2()->isVisible());
         EXPECT_EQ(run.form2()->kitType(), "ODI Kits");
     }},
    {"the team window",
     [](LiveryboxRun& run) -> QWidget* {
         run.toTeamWindow();
         run.pickTeam("India");
         return run.form2();
     },
     "England",
     [](const LiveryboxRun& run) {
         EXPECT_EQ(run.boxes.texts(), QStringList{"Select Team"});
         EXPECT_TRUE(run.dialogs.shown().isEmpty());
         EXPECT_TRUE(run.form2()->isVisible());
         ASSERT_NE(run.form3(), nullptr);
         EXPECT_EQ(run.form3()->team(), "India");
     }},
};

} // namespace

TEST_P(LiveryboxTypedText, HandsNothingOnToTheNextWindow)
{
    const TypedIntoTheList& row = GetParam();
    LiveryboxRun run;
    QWidget* window = row.show(run);
    auto* cmb1 = child<QComboBox>(window, "cmb1");
    testsupport::typeText(cmb1, row.typed);
    // Return is sent to whichever widget has the focus, as it would be from a user at the
    // keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
    // The typed text stays shown in the list.
    EXPECT_EQ(cmb1->currentText(), row.typed);
    row.expectNothingHandedOn(run);
}

// caseName turns each row's window label into its test name.
INSTANTIATE_TEST_SUITE_P(Liverybox, LiveryboxTypedText, ::testing::ValuesIn(typedIntoTheLists),
                         [](const auto& info) { return testsupport::caseName(info.param.window); });

TEST(LiveryboxSetupWindow, TheArrowKeysPickAKitType)
{
    LiveryboxRun run;
    run.start(true);
    auto* cmb1 = child<QComboBox>(&run.form1, "cmb1");
    // Arrow keys move between items whatever text has been typed: Down goes from the first item to
    // "Test Kits", and Up comes back.
    testsupport::typeText(cmb1, "ODI");
    QTest::keyClick(cmb1, Qt::Key_Down);
    EXPECT_EQ(cmb1->currentText(), "Test Kits");
    EXPECT_EQ(run.form2()->kitType(), "Test Kits");
    QTest::keyClick(cmb1, Qt::Key_Up);
    EXPECT_EQ(run.form2()->kitType(), "ODI Kits");
}

TEST(LiveryboxTeamWindow, ItListsTheTeamsAndAsksForOneBeforeAPack)
{
    LiveryboxRun run;
    run.toTeamWindow();
    liverybox::Form2* form2 = run.form2();
    EXPECT_EQ(form2->windowTitle(), "Liverybox 2.0");
    expectFixedFrame(form2);
    auto* cmb1 = child<QComboBox>(form2, "cmb1");
    QStringList teams;
    // The expected list is built from the table, so the table's order must match the list's order.
    for (const auto& row : teamKitFolders)
        teams.append(row.team);
    EXPECT_EQ(itemsOf(cmb1), teams);
    // "Select Team" is shown but is not among the items.
    EXPECT_EQ(cmb1->currentText(), "Select Team");
    EXPECT_TRUE(child<QLabel>(form2, "Label1")->isHidden());
    EXPECT_EQ(child<QPushButton>(form2, "Command1")->text(), "Select Kit Pack to Install");
    testsupport::saveScreenshot(form2, "liverybox-form2-start");

    QTest::mouseClick(child<QPushButton>(form2, "Command1"), Qt::LeftButton);
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown()[0].text, "Select Team");
    EXPECT_EQ(run.boxes.shown()[0].title, "Liverybox");
    EXPECT_TRUE(run.dialogs.shown().isEmpty());
    // No install window exists before a team is picked.
    EXPECT_EQ(run.form3(), nullptr);
}

TEST(LiveryboxKitFolders, EachTeamHasItsOwnKitFolderBelowTheKitType)
{
    // A game folder without kit folders yet: each path names where the team's kit goes.
    const QTemporaryDir dir;
    const QString game = dir.path();
    for (const auto& row : teamKitFolders) {
        SCOPED_TRACE(row.team);
        // The folder part is given with backslashes; the result is joined with forward slashes
        // under data/gfx.
        EXPECT_EQ(liverybox::kitFolderPath(game, "\\uniforms\\", row.team),
                  game + "/data/gfx/uniforms/" + row.kitFolder);
    }
    // The name is compared exactly.
    EXPECT_EQ(liverybox::kitFolderPath(game, "\\uniforms\\", "india"), "");
    // The placeholder is not a team, so it also gives an empty path.
    EXPECT_EQ(liverybox::kitFolderPath(game, "\\uniforms\\", "Select Team"), "");
}

TEST(LiveryboxTeamWindow, APickShowsTheCurrentKitOfTheKitTypeAndHandsTheTeamOn)
{
    struct Case
    {
        const char* kitType;
        const char* team;
        QSize shown;
        const char* folderPart;
    };
    // The shown sizes tell the kits apart: 420×300 for India's one-day kit, 50×20 for its test
    // kit, and 24×36 for the practice kit.
    const Case cases[] = {
        {"", "India", liveryboxtest::indiaOdiKit, "\\uniforms\\"},
        {"Test Kits", "India", liveryboxtest::indiaTestKit, "\\white\\"},
        // The practice kit is always looked for among the one-day kits, and installed by the kit type.
        {"Test Kits", "Practice Kit", liveryboxtest::practiceKit, "\\white\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kitType) + " " + c.team);
        LiveryboxRun run;
        run.toTeamWindow(c.kitType);
        run.pickTeam(c.team);

        EXPECT_TRUE(run.boxes.shown().isEmpty()) << run.boxes.texts().join('|').toStdString();
        EXPECT_TRUE(child<QLabel>(run.form2(), "Label1")->isVisible());
        EXPECT_EQ(child<QLabel>(run.form2(), "Label1")->text(), "Currenly installed kit for selected team");
        // The picture label takes the size of the kit it shows.
        EXPECT_EQ(run.picture(run.form2())->size(), c.shown);
        // The window grows to show the whole kit.
        EXPECT_TRUE(run.form2()->rect().contains(run.picture(run.form2())->geometry()));
        testsupport::saveScreenshot(run.form2(), QString("liverybox-form2-%1").arg(c.shown.width()));
        ASSERT_NE(run.form3(), nullptr);
        EXPECT_FALSE(run.form3()->isVisible());
        EXPECT_EQ(run.form3()->kitTypeFolderPart(), c.folderPart);
        EXPECT_EQ(run.form3()->team(), c.team);
        EXPECT_EQ(run.form3()->gameFolder(), QDir::toNativeSeparators(run.game.root()));
    }
}

TEST(LiveryboxTeamWindow, AKitThatCannotBeShownGivesTheErrorAndKeepsThePicture)
{
    struct Case
    {
        const char* what;
        const char* team;
        void (*prepare)(const LiveryboxRun&);
    };
    // Kenya has no folder at all. The two England cases create the england folder, once with the
    // file named Kit01.png and once with kit01.png holding text.
    const Case cases[] = {
        {"no kit folder", "Kenya", [](const LiveryboxRun&) {}},
        {"kit01.png spelt otherwise", "England",
         [](const LiveryboxRun& run) {
             liveryboxtest::writeKitPicture(run.gamePath("data/gfx/uniforms/england/Kit01.png"), {8, 8});
         }},
        {"kit01.png not a picture", "England",
         [](const LiveryboxRun& run) {
             testsupport::writeFile(run.gamePath("data/gfx/uniforms/england/kit01.png"), "not a picture");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveryboxRun run;
        c.prepare(run);
        run.toTeamWindow();
        // India is picked first so that the picture holds its 420×300 kit; the checks then show
        // that an error leaves that picture in place.
        run.pickTeam("India");
        // Both answers are tried; neither changes what the window keeps.
        for (const MessageBox::Answer answer : {MessageBox::Answer::Ok, MessageBox::Answer::Cancel}) {
            // Cleared for each answer so that exactly one box is counted per pick.
            run.boxes.clear();
            run.boxes.answer(answer);
            run.pickTeam(c.team);
            ASSERT_EQ(run.boxes.shown().size(), 1);
            EXPECT_EQ(run.boxes.shown()[0].title, "Error");
            EXPECT_EQ(run.boxes.shown()[0].text, kitFilesMissing);
            EXPECT_EQ(run.boxes.shown()[0].buttons, MessageBox::Buttons::OkCancel);
            EXPECT_EQ(run.picture(run.form2())->size(), liveryboxtest::indiaOdiKit);
            // The install goes to the team picked last.
            EXPECT_EQ(run.form3()->team(), c.team);
            EXPECT_TRUE(run.form2()->isVisible());
        }
    }
}

TEST(LiveryboxTeamWindow, KitFoldersAreFoundWhateverTheirLetterCase)
{
    LiveryboxRun run;
    QDir gfx(run.gamePath("data/gfx"));
    // The kit-type and team folders are both renamed with capital letters, yet the India kit is
    // still found.
    ASSERT_TRUE(gfx.rename("uniforms", "Uniforms"));
    ASSERT_TRUE(QDir(run.gamePath("data/gfx/Uniforms")).rename("india", "INDIA"));
    run.toTeamWindow();
    run.pickTeam("India");
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(run.picture(run.form2())->size(), liveryboxtest::indiaOdiKit);
}

TEST(LiveryboxTeamWindow, ACancelledChoiceChangesNothing)
{
    LiveryboxRun run;
    run.toTeamWindow();
    run.pickTeam("India");
    // An empty pack answers the file dialog as a cancel.
    run.choosePack({});
    ASSERT_EQ(run.dialogs.shown().size(), 1);
    EXPECT_EQ(run.dialogs.shown()[0].title, "Select Patch File");
    // The filter pairs a label with a pattern, RAR first, and index 1 selects the first pair.
    EXPECT_EQ(run.dialogs.shown()[0].filter, "RAR|*.rar|ZIP|*.zip");
    EXPECT_EQ(run.dialogs.shown()[0].filterIndex, 1);
    EXPECT_TRUE(run.form2()->isVisible());
    EXPECT_FALSE(run.form3()->isVisible());
    // A cancel creates no preview folder.
    EXPECT_FALSE(QFileInfo::exists(run.previewFolder()));
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

TEST(Liverybox, AnyWindowsCloseBoxEndsTheProgram)
{
    // Each window gets a fresh run that is first brought to the team window.
    for (const int window : {1, 2, 3}) {
        SCOPED_TRACE(window);
        LiveryboxRun run;
        run.toTeamWindow();
        QWidget* closing = run.form2();
        if (window == 1) {
            // Back to a fresh start on the set-up window.
            run.form2()->hide();
            run.form1.show();
            closing = &run.form1;
        } else if (window == 3) {
            run.pickTeam("India");
            run.form3()->show();
            run.form2()->hide();
            closing = run.form3();
        }
        EXPECT_EQ(run.ended.count(), 0);
        closing->close();
        // Closing ends the program exactly once and leaves neither the set-up window nor the team
        // window visible.
        EXPECT_EQ(run.ended.count(), 1);
        EXPECT_FALSE(run.form1.isVisible());
        EXPECT_FALSE(run.form2()->isVisible());
    }
}
