/*
 * Drives each window of the suite, in each state a Chain row names, through the keyboard. It
 * checks which control has the focus at the start, the order Tab visits controls in, and what F10
 * and Alt do. Each row's open is a factory from opening: it builds a fresh fixture, may drive it
 * into the row's state, and returns the window with a shared_ptr that keeps the fixture alive
 * while the test runs. FocusChain's SetUp opens and activates that window before each test, and
 * INSTANTIATE_TEST_SUITE_P makes one case per row of chains.
 */
#include "about/frmAbout.h"
#include "backfill/Form1.h"
#include "cardsetter/Editor.h"
#include "fixturepad/Form1.h"
#include "gamefolder/GameFolderPicker.h"
#include "gamefolder/GameFolderSetup.h"
#include "packinstall/bannerwell/BannerwellRun.h"
#include "packinstall/liverybox/Form2.h"
#include "packinstall/liverybox/LiveryboxRun.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "plotmark/Form1.h"
#include "plotmark/Form2.h"
#include "support/CaseNames.h"
#include "support/FolderClicks.h"
#include "support/GameFolder.h"
#include "support/Keys.h"
#include "support/Widgets.h"
#include "tallybook/TallybookRun.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using tallybooktest::TallybookRun;
using testsupport::child;

namespace {

// A window as a start left it, with whatever keeps its program alive.
struct Opened
{
    // make_shared records the real type's deleter, so a shared_ptr<void> can hold any fixture and
    // still runs its destructor when the last copy goes.
    std::shared_ptr<void> program;
    // May be a window the fixture owns, or one that a start returned, such as a set-up or About
    // window.
    QWidget* window = nullptr;
};

// Returns a factory rather than a fixture, so that building the static chains table opens no
// window. Each call makes a new Program, and windowOf may drive it before naming the window under
// test.
template <typename Program, typename WindowOf> std::function<Opened()> opening(WindowOf windowOf)
{
    return [windowOf] {
        auto program = std::make_shared<Program>();
        // The pointer stays valid only as long as the returned Opened keeps program alive.
        QWidget* window = windowOf(*program);
        return Opened{program, window};
    };
}

// game is declared first so its working folder exists when the form is built over it. Form_Load is
// left to each row, so a row can write Path1.TXT before it.
struct Backfill
{
    testsupport::GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Backfill};
    platform::MessageBox::Script boxes;
    backfill::Form1 form{game.workingFolder()};
};

// No member owns the About window, so the destructor deletes it and a later row starts without
// one.
template <suite::Program program> struct About
{
    ~About() { delete about::aboutWindow(program); }
    testsupport::CurrentProgram current{program};
};

// viewField clicks Command3, which the rows below expect to open the field view and to cut the
// form's Tab round down to Command3 and Command4.
struct Plotmark
{
    Plotmark() { form.show(); }
    void viewField() { QTest::mouseClick(child<QPushButton>(&form, "Command3"), Qt::LeftButton); }

    testsupport::CurrentProgram program{suite::Program::Plotmark};
    platform::MessageBox::Script boxes;
    platform::OpenFileDialog::Script dialogs;
    plotmark::Form1 form;
};

struct Fixturepad
{
    Fixturepad() { form.show(); }
    testsupport::CurrentProgram program{suite::Program::Fixturepad};
    platform::MessageBox::Script boxes;
    platform::OpenFileDialog::Script dialogs;
    fixturepad::Form1 form;
};

struct Chain
{
    // Also names the gtest case through caseName and the screenshot, so the texts of any two rows
    // must give different names.
    const char* window; // and the state it is in
    std::function<Opened()> open;
    // The control that has the focus once the window is active, and the controls Tab goes through from
    // it, in order, before it comes back.
    QStringList tabOrder;
    // The menu that F10 opens; none in a window without menus.
    const char* firstMenu = nullptr;
};

// Named in gtest's messages by the row's window rather than its bytes.
void PrintTo(const Chain& chain, std::ostream* out)
{
    *out << chain.window;
}

// The part of Tallybook's Tab round that its states share; the lists below add the buttons and,
// with a player shown, Text11.
const QStringList tallybookFields = {"Text1",  "Text2",  "Text3",   "Text4",  "Text5",   "Text6",  "Text7",
                                     "Text8",  "Text9",  "Text10",  "Combo9", "Combo11", "Combo6", "Combo7",
                                     "Combo8", "Combo5", "Combo10", "Combo1", "Combo2",  "Combo3", "Combo4"};
const QStringList tallybookWithoutSquad = tallybookFields + QStringList{"Command3", "Command1"};
// With a player shown, Text11 comes before the shared fields and Command2 joins the buttons.
const QStringList tallybookWithSquad =
    QStringList{"Text11"} + tallybookFields + QStringList{"Command2", "Command3", "Command1"};
// Shared by Tallybook's and Backfill's set-up windows, which both build the same folder picker.
const QStringList setupWindow = {"Drive1", "Dir1", "Command1"};

// Rows without a menu leave firstMenu null, which makes the F10 case check that F10 and Alt change
// nothing.
const Chain chains[] = {
    {"Tallybook, started with Path1.TXT", opening<TallybookRun>([](TallybookRun& t) {
         t.startWithPathFile();
         return &t.form;
     }),
     tallybookWithoutSquad, "mnuTeams"},
    {"Tallybook, a player shown", opening<TallybookRun>([](TallybookRun& t) {
         t.startWithPathFile();
         t.showPlayer();
         return &t.form;
     }),
     tallybookWithSquad, "mnuTeams"},
    {"Tallybook's set-up, first start",
     opening<TallybookRun>([](TallybookRun& t) -> QWidget* { return t.startWithoutPathFile(); }), setupWindow},
    {"Tallybook, after the set-up's Ok", opening<TallybookRun>([](TallybookRun& t) {
         t.startWithoutPathFile();
         t.setUp();
         return &t.form;
     }),
     tallybookWithoutSquad, "mnuTeams"},
    {"Tallybook's set-up, after ResetPath",
     opening<TallybookRun>([](TallybookRun& t) -> QWidget* { return t.resetPathAfterASave(); }), setupWindow},
    {"Tallybook, after ResetPath and Ok", opening<TallybookRun>([](TallybookRun& t) {
         t.resetPathAfterASave();
         t.setUp();
         return &t.form;
     }),
     tallybookWithoutSquad, "mnuTeams"},
    {"About window",
     opening<About<suite::Program::Tallybook>>(
         [](auto&) -> QWidget* { return about::showAbout(suite::Program::Tallybook); }),
     {"cmdOK", "cmdSysInfo"}},
    {"About window, Cardsetter's",
     opening<About<suite::Program::Cardsetter>>(
         [](auto&) -> QWidget* { return about::showAbout(suite::Program::Cardsetter); }),
     {"cmdOK", "cmdSysInfo", "Text1"}},
    {"Cardsetter",
     opening<cardsettertest::Editor>([](cardsettertest::Editor& e) { return &e.window; }),
     {"Drive1",    "Dir1",      "cmbTeam",   "cmbType",  "cmbName0", "cmbName1",  "cmbName2",  "cmbName3",  "cmbName4",
      "cmbName5",  "cmbName6",  "cmbName7",  "cmbName8", "cmbName9", "cmbName10", "cmbName11", "cmbName12", "cmbName13",
      "cmbName14", "cmbName15", "cmbName16", "cmdWrite", "cmdHelp",  "cmdAbout",  "Command2"}},
    {"Backfill",
     opening<Backfill>([](Backfill& b) {
         // Path1.TXT is written before Form_Load, so the main form opens; the next row writes
         // none, and Form_Load leaves the set-up window that setupWindow returns.
         b.game.writePathFile();
         b.form.Form_Load();
         return &b.form;
     }),
     {"Combo1", "Command1", "Command2"}},
    {"Backfill's set-up", opening<Backfill>([](Backfill& b) -> QWidget* {
         b.form.Form_Load();
         return b.form.setupWindow();
     }),
     setupWindow},
    {"Plotmark",
     opening<Plotmark>([](Plotmark& p) { return &p.form; }),
     {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Command1", "Command2",
      "Command11", "Command3", "Command4"}},
    {"Plotmark, while the field is viewed",
     opening<Plotmark>([](Plotmark& p) {
         // While the field is viewed, the form's Tab round holds just these two buttons.
         p.viewField();
         return &p.form;
     }),
     {"Command3", "Command4"}},
    {"Plotmark's field view",
     opening<Plotmark>([](Plotmark& p) -> QWidget* {
         p.viewField();
         return p.form.fieldView();
     }),
     {"Command1"}},
    // In the order the controls are described in, not the order they stand in.
    {"Fixturepad",
     opening<Fixturepad>([](Fixturepad& f) { return &f.form; }),
     {"Combo1", "Combo2", "Combo3", "Combo4", "Command1", "Command2", "Command3"}},
    {"Liverybox's set-up, unconfigured",
     opening<liveryboxtest::LiveryboxRun>([](liveryboxtest::LiveryboxRun& run) {
         run.start(false);
         return &run.form1;
     }),
     {"Drive1", "Dir1", "cmb1", "Command1"}},
    {"Liverybox's set-up, configured",
     opening<liveryboxtest::LiveryboxRun>([](liveryboxtest::LiveryboxRun& run) {
         run.start(true);
         return &run.form1;
     }),
     {"cmb1", "Command1"}},
    {"Liverybox's team window",
     opening<liveryboxtest::LiveryboxRun>([](liveryboxtest::LiveryboxRun& run) -> QWidget* {
         run.toTeamWindow();
         return run.form2();
     }),
     {"cmb1", "Command1"}},
    {"Liverybox's install window",
     opening<liveryboxtest::LiveryboxRun>([](liveryboxtest::LiveryboxRun& run) { return run.toInstallWindow(); }),
     {"Command2", "Command1"}},
    {"Bannerwell, unconfigured",
     opening<bannerwelltest::BannerwellRun>([](bannerwelltest::BannerwellRun& run) {
         run.start(false);
         return &run.form1;
     }),
     {"Drive1", "Dir1", "Command5", "Command1", "Command4", "Cmb1", "Command3"}},
    {"Bannerwell, configured",
     opening<bannerwelltest::BannerwellRun>([](bannerwelltest::BannerwellRun& run) {
         run.start(true);
         return &run.form1;
     }),
     {"Command1", "Command4", "Cmb1", "Command3"}},
    {"Bannerwell, a pack chosen",
     opening<bannerwelltest::BannerwellRun>([](bannerwelltest::BannerwellRun& run) {
         run.start(true);
         // Choosing a pack adds Cmb2, Text1 and Command2 after the configured window's four
         // controls.
         run.choosePack(run.folders.root() + "/pack.rar");
         return &run.form1;
     }),
     {"Command1", "Command4", "Cmb1", "Command3", "Cmb2", "Text1", "Command2"}},
};

// Each case gets a new fixture object, so every row opens its window afresh in SetUp.
class FocusChain : public ::testing::TestWithParam<Chain>
{
protected:
    void SetUp() override
    {
        // HasFailure catches EXPECTs that failed inside the opener; a start that went wrong would
        // make the key checks meaningless, so the case stops here.
        opened = GetParam().open();
        ASSERT_FALSE(HasFailure());
        ASSERT_NE(opened.window, nullptr);
        ASSERT_TRUE(opened.window->isVisible());
        // Activation lets the window's first control take the focus that the cases read.
        testsupport::activate(opened.window);
    }

    // Counts program ends over the whole case; the F10 case expects none, so no key may close the
    // program.
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};
    Opened opened;
};

} // namespace

TEST_P(FocusChain, StartsOnTheFirstControlAndTabGoesRoundInOrder)
{
    testsupport::saveScreenshot(opened.window, QString::fromStdString(testsupport::caseName(GetParam().window)));
    // A drive list that a window starts on shows that it has the focus, as it does once Tab has brought it
    // there, and unlike when it has not.
    auto* drives = qobject_cast<platform::DriveListBox*>(QApplication::focusWidget());
    // A picture of the drive list while it has the start's focus, to compare with how it looks
    // after the Tab round.
    const QImage atStart = drives ? drives->grab().toImage() : QImage();

    // tabRound presses Tab from the focused control until the focus comes back, and returns the
    // names visited.
    EXPECT_EQ(testsupport::tabRound(opened.window), GetParam().tabOrder);

    // After the full round the focus is back on the drive list: it must look as it did at the
    // start, and one more Tab must change its look.
    if (drives) {
        ASSERT_TRUE(drives->hasFocus());
        EXPECT_TRUE(drives->grab().toImage() == atStart) << "drawn otherwise once Tab has come round to it";
        testsupport::pressKey(Qt::Key_Tab);
        ASSERT_FALSE(drives->hasFocus());
        EXPECT_FALSE(drives->grab().toImage() == atStart) << "drawn alike without the focus";
    }
}

TEST_P(FocusChain, F10AndAltOpenTheFirstMenuAndNothingElse)
{
    // The control that had the keys, which must have them again once the menu bar is left.
    const QString first = testsupport::focusedControl();
    const char* firstMenu = GetParam().firstMenu;
    if (!firstMenu) {
        testsupport::pressKey(Qt::Key_F10);
        testsupport::pressKey(Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(testsupport::focusedControl(), first);
        EXPECT_TRUE(opened.window->isVisible());
        EXPECT_EQ(ended.count(), 0);
        return;
    }

    auto* bar = opened.window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* menu = child<QMenu>(opened.window, firstMenu);
    ASSERT_NE(menu, nullptr);
    testsupport::pressKey(Qt::Key_F10);
    // qWaitFor spins the event loop until the menu shows, or returns false after its timeout.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    EXPECT_EQ(bar->activeAction(), menu->menuAction());
    // Esc closes the menu, and again leaves the menu bar for the control that had the keys.
    testsupport::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    // The first Escape closes the menu and the second leaves the menu bar. activate restores the
    // window before the focus is compared.
    testsupport::pressKey(Qt::Key_Escape);
    testsupport::activate(opened.window);
    EXPECT_EQ(testsupport::focusedControl(), first);
    EXPECT_EQ(bar->activeAction(), nullptr);

    // Alt alone marks the first menu, without opening it.
    testsupport::pressKey(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), menu->menuAction());
    EXPECT_FALSE(menu->isVisible());
    testsupport::pressKey(Qt::Key_Escape);
    testsupport::activate(opened.window);
    EXPECT_EQ(testsupport::focusedControl(), first);
    EXPECT_TRUE(opened.window->isVisible());
    EXPECT_EQ(ended.count(), 0);
}

// The case name comes from the row's window text, so each row shows up under its own name.
INSTANTIATE_TEST_SUITE_P(Windows, FocusChain, ::testing::ValuesIn(chains),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             return testsupport::caseName(QString::fromLatin1(info.param.window));
                         });
