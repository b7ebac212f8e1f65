/*
 * Covers InstallerSetup, the start and folder confirmation shared by Liverybox and Bannerwell,
 * each described by an InstallerProfile. SetupRun builds a bare window with its own Command1 over
 * temporary program, lock and game folders. start() runs the set-up with a callback that counts
 * the program's own step. It decides from the lock and config.ini whether the program goes on, and
 * shows the picker or hides it. confirm() asks Yes or No about the folder opened in the picker,
 * checks it for user.ini, and writes config.ini only while it is unconfigured. ProgramEnd's spy
 * shows which starts end the program.
 */
#include "packinstall/InstallerSetup.h"
#include "gamefolder/GameFolderPicker.h"
#include "platform/core/SingleInstance.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/MessageBox.h"
#include "support/Files.h"
#include "support/FolderClicks.h"
#include "support/GameFolder.h"
#include "support/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

using packinstall::InstallerFolders;
using packinstall::InstallerProfile;
using packinstall::InstallerSetup;
using platform::MessageBox;
using testsupport::child;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

struct Installer
{
    const char* name;
    // A function returning the profile by reference lets this table be a constant array without
    // copying profiles.
    const InstallerProfile& (*profile)();
    const char* prompt; // Label1 while no folder is stored
};

const Installer installers[] = {
    {"Liverybox", &InstallerProfile::liverybox, "Select your Wicketfall Installation folder"},
    {"Bannerwell", &InstallerProfile::bannerwell, "Select your Wicketfall Installation folder and press Ok"}};

// One installer's first window over a temporary program folder, lock folder and game folder; the
// window holds the program's own Command1 and whatever the set-up makes.
class SetupRun
{
public:
    explicit SetupRun(const Installer& installer)
        : profile(installer.profile())
        , program(profile.program)
    {
        // Built in the body, after both temporary folders exist; the lock folder fills both lock
        // entries.
        folders = {programDir.path(), {lockDir.path(), lockDir.path()}};
    }

    QString configPath() const { return programDir.filePath("config.ini"); }
    void writeConfig(const QByteArray& bytes, const QString& name = "config.ini") const
    {
        writeFile(programDir.filePath(name), bytes);
    }
    QByteArray config() const { return readFile(configPath()); }

    // A window as the program's load leaves it; `ownSteps` counts the program's own start step.
    bool start()
    {
        // A fresh window per start. Cases reset setup before window when starting again, since the
        // set-up was built on that window.
        window = std::make_unique<QWidget>();
        command1 = new QPushButton(QStringLiteral("Command1"), window.get());
        command1->setObjectName("Command1");
        command1->setGeometry(command1Place);
        setup = std::make_unique<InstallerSetup>(profile, window.get(), command1, folders);
        // The callback counts the program's own step and notes whether config.ini existed when it
        // ran.
        const bool started = setup->start([this] {
            ++ownSteps;
            configSeenByOwnStep = QFileInfo::exists(configPath());
        });
        // The window is shown only when the start lets the program go on, so refused starts leave
        // it invisible.
        if (started)
            window->show();
        return started;
    }

    bool pickerShown() const
    {
        // Not the negation of pickerHidden: this needs all three visible and that needs all three
        // explicitly hidden, so a mix makes both false.
        return child<QLabel>(window.get(), "Label1")->isVisible() && setup->picker()->drive1()->isVisible()
            && setup->picker()->dir1()->isVisible();
    }
    bool pickerHidden() const
    {
        return child<QLabel>(window.get(), "Label1")->isHidden() && setup->picker()->drive1()->isHidden()
            && setup->picker()->dir1()->isHidden();
    }
    void openGameFolder(const QString& folder) { testsupport::openFolder(setup->picker()->dir1(), folder); }
    // A start with an empty config.ini, and the game folder opened in the picker.
    bool startUnconfiguredOnTheGameFolder()
    {
        writeConfig("");
        if (!start())
            return false;
        openGameFolder(game.root());
        return true;
    }

    // Command1's place while unconfigured; a profile with configuredCommand1 moves it once a
    // folder is stored.
    static constexpr QRect command1Place{8, 290, 233, 41};

    const InstallerProfile& profile;
    testsupport::CurrentProgram program;
    QTemporaryDir programDir;
    QTemporaryDir lockDir;
    InstallerFolders folders;
    testsupport::GameFolder game;
    MessageBox::Script boxes;
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};
    std::unique_ptr<QWidget> window;
    QPushButton* command1 = nullptr;
    std::unique_ptr<InstallerSetup> setup;
    int ownSteps = 0;
    // False as long as the own step has not run.
    bool configSeenByOwnStep = false;
};

} // namespace

TEST(InstallerSetup, AnEmptyConfigShowsThePickerAndYesStoresTheFolderOnce)
{
    for (const Installer& installer : installers) {
        SCOPED_TRACE(installer.name);
        SetupRun run(installer);
        run.writeConfig("");
        ASSERT_TRUE(run.start());
        EXPECT_FALSE(run.setup->isConfigured());
        EXPECT_TRUE(run.pickerShown());
        EXPECT_EQ(child<QLabel>(run.window.get(), "Label1")->text(), installer.prompt);
        // The own step ran once, even though no folder is stored yet.
        EXPECT_EQ(run.ownSteps, 1);
        testsupport::saveScreenshot(run.window.get(), QString("setup-%1-unconfigured").arg(installer.name));

        run.openGameFolder(run.game.root());
        run.boxes.answer(MessageBox::Answer::Yes);
        // With Yes queued, confirm asks one question, finds user.ini in the game folder and stores
        // the folder.
        EXPECT_TRUE(run.setup->confirm());

        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown()[0].title, "Confirmation");
        EXPECT_EQ(run.boxes.shown()[0].text,
                  QDir::toNativeSeparators(run.game.root()) + " Is this the correct Wicketfall folder ?");
        EXPECT_EQ(run.boxes.shown()[0].buttons, MessageBox::Buttons::YesNo);
        // The native path followed by CR LF.
        EXPECT_EQ(run.config(), QFile::encodeName(QDir::toNativeSeparators(run.game.root())) + "\r\n");
        EXPECT_TRUE(run.setup->isConfigured());
        // The look follows the state at the start until the next one.
        EXPECT_TRUE(run.pickerShown());

        // Configured now: no second question, and the file is never written again.
        run.boxes.clear();
        EXPECT_TRUE(run.setup->confirm());
        EXPECT_TRUE(run.boxes.shown().isEmpty());

        // The set-up is dropped before the window it was built on.
        run.setup.reset();
        run.window.reset();
        // A second start reads the folder just stored and comes up configured, with the picker
        // hidden.
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(run.setup->isConfigured());
        EXPECT_TRUE(run.pickerHidden());
        EXPECT_EQ(run.setup->gameFolder(), QDir::toNativeSeparators(run.game.root()));
        EXPECT_EQ(run.ended.count(), 0);
    }
}

TEST(InstallerSetup, AFilledConfigStartsConfiguredWithThePickerOnTheStoredFolder)
{
    struct Case
    {
        const char* what;
        QByteArray after; // what follows the folder in config.ini
    };
    const Case cases[] = {
        {"CR LF and more lines", "\r\nC:\\elsewhere\r\n"}, {"LF only", "\nsecond"}, {"no line end", ""}};
    for (const Installer& installer : installers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(installer.name) + ": " + c.what);
            SetupRun run(installer);
            run.writeConfig(QFile::encodeName(run.game.root()) + c.after);
            ASSERT_TRUE(run.start());

            EXPECT_TRUE(run.setup->isConfigured());
            EXPECT_TRUE(run.pickerHidden());
            EXPECT_EQ(run.setup->gameFolder(), QDir::toNativeSeparators(run.game.root()));
            EXPECT_EQ(run.setup->picker()->drive1()->drive(), run.setup->picker()->drive1()->driveOf(run.game.root()));
            // Bannerwell's Ok, Command5, is hidden once a folder is stored.
            if (run.profile.okButton) {
                EXPECT_TRUE(child<QPushButton>(run.window.get(), "Command5")->isHidden());
            }
            if (run.profile.configuredCommand1) {
                EXPECT_EQ(run.command1->geometry(), QRect(8, 186, 233, 93)); // 120, 2800, 3495, 1400 twips
            } else {
                EXPECT_EQ(run.command1->geometry(), SetupRun::command1Place);
            }

            EXPECT_TRUE(run.setup->confirm());
            EXPECT_TRUE(run.boxes.shown().isEmpty());
            // Confirming while configured asks nothing and leaves config.ini byte for byte as it
            // was.
            EXPECT_EQ(run.config(), QFile::encodeName(run.game.root()) + c.after);
            // A folder that has lost its user.ini since is not tested again.
            ASSERT_TRUE(QFile::remove(run.game.root() + "/user.ini"));
            run.setup.reset();
            run.window.reset();
            // The restart still goes on with no box, as the stored folder is not checked for
            // user.ini again.
            EXPECT_TRUE(run.start());
            EXPECT_TRUE(run.boxes.shown().isEmpty());
        }
    }
}

TEST(InstallerSetup, AMissingConfigEndsTheProgramBeforeTheWindowShows)
{
    // What counts as present is the presence test's own (PresenceTest). One row per installer, as their
    // own steps come in another order; each stands in another way of not being config.ini, so that the
    // set-up is seen to use that test: a name spelt otherwise, and a folder, which a test for a name
    // alone would take for the file.
    struct Case
    {
        const Installer& installer;
        const char* what;
        bool folder; // a folder config.ini, or else the file spelt Config.ini
        const char* made;
    };
    const Case cases[] = {{installers[0], "spelt with a capital C", false, "Config.ini"},
                          {installers[1], "a folder of that name", true, "config.ini"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installer.name) + ": " + c.what);
        SetupRun run(c.installer);
        if (c.folder)
            ASSERT_TRUE(QDir(run.programDir.path()).mkdir(c.made));
        else
            run.writeConfig("", c.made);

        // The start fails with one Ok box, carrying the profile's text and the program's title,
        // and ends the program.
        EXPECT_FALSE(run.start());
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown()[0].text, run.profile.configMissingText);
        EXPECT_EQ(run.boxes.shown()[0].title, suite::programInfo(run.profile.program).title);
        EXPECT_EQ(run.boxes.shown()[0].buttons, MessageBox::Buttons::Ok);
        EXPECT_EQ(run.ended.count(), 1);
        EXPECT_FALSE(run.window->isVisible());
        // Liverybox fills its kit types before it looks for config.ini, Bannerwell reads its presets after.
        const bool ownStepFirst = run.profile.ownStep == InstallerProfile::OwnStep::AfterInstanceCheck;
        // An own step set to run after the instance check runs before the config.ini check, so it
        // has already counted once here.
        EXPECT_EQ(run.ownSteps, ownStepFirst ? 1 : 0);
        // Nothing made beside it.
        EXPECT_EQ(QDir(run.programDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{c.made});
    }
    EXPECT_EQ(InstallerProfile::liverybox().configMissingText, "Config.ini missing.Reinstall Liverybox");
    EXPECT_EQ(InstallerProfile::bannerwell().configMissingText, "Config.ini missing.Reinstall Bannerwell");
}

TEST(InstallerSetup, ASecondInstanceEndsBeforeAnythingElse)
{
    for (const Installer& installer : installers) {
        SCOPED_TRACE(installer.name);
        SetupRun run(installer);
        run.writeConfig("");
        platform::SingleInstance first;
        // The lock is held under the installer's name in the same lock folder the set-up uses.
        ASSERT_TRUE(first.acquire(installer.name, run.folders.lock));

        // The second start is refused before the program's own step and before config.ini is read.
        EXPECT_FALSE(run.start());
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown()[0].text, run.profile.alreadyRunningText);
        EXPECT_EQ(run.boxes.shown()[0].title, suite::programInfo(run.profile.program).title);
        EXPECT_EQ(run.ended.count(), 1);
        EXPECT_EQ(run.ownSteps, 0);
        EXPECT_FALSE(run.window->isVisible());
    }
    // Bannerwell's text names Liverybox as the process to end, as its window's caption does.
    EXPECT_EQ(InstallerProfile::bannerwell().alreadyRunningText,
              "Bannerwell is already running.Please press Ctrl-Alt-Del if you cannot see the program window select "
              "Liverybox and choose End Process/Application if this occurs");
    EXPECT_EQ(InstallerProfile::liverybox().alreadyRunningText,
              "Liverybox is already running.Please press Ctrl-Alt-Del if you cannot see the program window select "
              "Liverybox and choose End Process/Application if this occurs");
}

TEST(InstallerSetup, TheTwoInstallersRunSideBySide)
{
    SetupRun liverybox(installers[0]);
    liverybox.writeConfig("");
    ASSERT_TRUE(liverybox.start());

    QWidget window;
    // Bannerwell shares Liverybox's folders, lock folder included, and has no Command1; it still
    // starts, and Liverybox's script records no box.
    InstallerSetup bannerwell(InstallerProfile::bannerwell(), &window, nullptr, liverybox.folders);
    EXPECT_TRUE(bannerwell.start());
    EXPECT_TRUE(liverybox.boxes.shown().isEmpty());
}

TEST(InstallerSetup, AFolderWithoutTheGamesUserIniIsRefused)
{
    // As for config.ini: the presence test is PresenceTest's; the confirmation is the same code for both
    // installers, and each row stands in another way of not being user.ini.
    struct Case
    {
        const Installer& installer;
        const char* what;
        bool folder; // a folder user.ini, or else the file spelt User.ini
    };
    const Case cases[] = {{installers[0], "spelt with a capital U", false},
                          {installers[1], "a folder of that name", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installer.name) + ": " + c.what);
        SetupRun run(c.installer);
        run.writeConfig("");
        const QString userIni = run.game.root() + "/user.ini";
        ASSERT_TRUE(QFile::remove(userIni));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(userIni));
        else
            writeFile(run.game.root() + "/User.ini", "[user]\n");
        ASSERT_TRUE(run.start());
        run.openGameFolder(run.game.root());

        run.boxes.answer(MessageBox::Answer::Yes);
        // Yes is answered, but the folder lacks user.ini, so confirm fails with a second box
        // titled Error and stores nothing.
        EXPECT_FALSE(run.setup->confirm());
        ASSERT_EQ(run.boxes.shown().size(), 2);
        EXPECT_EQ(run.boxes.shown()[1].title, "Error");
        EXPECT_EQ(run.boxes.shown()[1].text,
                  "Cannot find essential Wicketfall files.Please check again if you have chosen the correct "
                  "folder.Merely selecting the folder with the mouse is not sufficient.Please DOUBLE CLICK on a "
                  "folder to choose it");
        EXPECT_EQ(run.boxes.shown()[1].buttons, MessageBox::Buttons::Ok);
        EXPECT_EQ(run.config(), "");
        EXPECT_FALSE(run.setup->isConfigured());
        EXPECT_TRUE(run.pickerShown());
        EXPECT_EQ(run.ended.count(), 0);

        // The user may pick another folder and confirm again.
        if (c.folder) {
            ASSERT_TRUE(QDir().rmdir(userIni));
        }
        // With a real user.ini back in place, the same picker state confirms and stores the
        // folder.
        writeFile(userIni, "[user]\n");
        run.boxes.clear();
        run.boxes.answer(MessageBox::Answer::Yes);
        EXPECT_TRUE(run.setup->confirm());
        EXPECT_EQ(run.config(), QFile::encodeName(QDir::toNativeSeparators(run.game.root())) + "\r\n");
    }
}

TEST(InstallerSetup, NoChangesNothing)
{
    for (const Installer& installer : installers) {
        SCOPED_TRACE(installer.name);
        SetupRun run(installer);
        ASSERT_TRUE(run.startUnconfiguredOnTheGameFolder());

        run.boxes.answer(MessageBox::Answer::No);
        // No stops confirm before anything is written: config.ini stays empty and no other file
        // appears beside it.
        EXPECT_FALSE(run.setup->confirm());
        EXPECT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.config(), "");
        EXPECT_EQ(QDir(run.programDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"config.ini"});
        EXPECT_FALSE(run.setup->isConfigured());
        // gameFolder still reports the folder opened in the picker, though nothing was stored.
        EXPECT_EQ(run.setup->gameFolder(), QDir::toNativeSeparators(run.game.root()));
        EXPECT_TRUE(run.pickerShown());
    }
}

TEST(InstallerSetup, BannerwellsOkConfirmsAndDoesNothingOnceConfigured)
{
    SetupRun run(installers[1]);
    run.writeConfig("");
    ASSERT_TRUE(run.start());
    auto* ok = child<QPushButton>(run.window.get(), "Command5");
    EXPECT_EQ(ok->text(), "&Ok");
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(ok->geometry(), QRect(8, 264, 81, 17)); // 120, 3960, 1215, 255 twips
    run.openGameFolder(run.game.root());

    run.boxes.answer(MessageBox::Answer::Yes);
    // Clicking Ok runs the confirmation, with the Yes answer queued above.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(run.config(), QFile::encodeName(QDir::toNativeSeparators(run.game.root())) + "\r\n");
    EXPECT_EQ(run.boxes.shown().size(), 1);

    // Once configured, a second click asks nothing more and Label1 keeps its prompt.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(child<QLabel>(run.window.get(), "Label1")->text(),
              "Select your Wicketfall Installation folder and press Ok");
}

TEST(InstallerSetup, AStoredFolderThatCannotBeOpenedEndsTheProgramWithAWayOut)
{
    struct Case
    {
        const char* what;
        QByteArray firstLine;
    };
    const Case cases[] = {{"a folder deleted since", "/no/such/wicketfall"},
                          {"an empty first line", ""},
                          {"a file, not a folder", "FILE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupRun run(installers[0]);
        QByteArray line = c.firstLine;
        // The FILE marker becomes the path of the game's user.ini, a file where a folder is
        // expected.
        if (line == "FILE")
            line = QFile::encodeName(run.game.root() + "/user.ini");
        run.writeConfig(line + "\r\n");

        // Each bad first line ends the start with one box that tells how to choose the folder
        // again, and config.ini is left unchanged.
        EXPECT_FALSE(run.start());
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown()[0].text,
                  "The Wicketfall folder \"" + QFile::decodeName(line) + "\" stored in " + run.configPath()
                      + " cannot be opened.\nEmpty " + run.configPath() + " to choose the folder again.");
        EXPECT_EQ(run.ended.count(), 1);
        EXPECT_FALSE(run.window->isVisible());
        EXPECT_EQ(run.config(), line + "\r\n");
    }
}

TEST(InstallerSetup, SomethingElseInTheLocksPlaceIsToldAndTheProgramRunsAsIfAlone)
{
    SetupRun run(installers[0]);
    run.writeConfig("");
    // A named pipe, which a start must neither wait on nor take for a lock.
    const QString lock = run.lockDir.filePath("Liverybox.lock");
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    // The start goes on with one box about the lock and no program end.
    EXPECT_TRUE(run.start());
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown()[0].text,
              "Whether Liverybox is already running cannot be checked: The lock file " + QDir::toNativeSeparators(lock)
                  + " is not a file.");
    EXPECT_EQ(run.ended.count(), 0);
    EXPECT_TRUE(run.pickerShown());
}

TEST(InstallerSetup, AConfigThatCannotBeWrittenIsToldAndTheProgramStaysUnconfigured)
{
    SetupRun run(installers[0]);
    // A program folder without write access, whoever runs the program.
    run.folders.program = run.programDir.filePath("readonly");
    testsupport::TmpfsMount disk(run.folders.program, "64k");
    if (!disk.mounted())
        return testsupport::skipOrFail(disk.reason());
    const QString config = run.folders.program + "/config.ini";
    writeFile(config, "");
    // config.ini is written empty first, so the start finds an unconfigured installer before the
    // folder becomes read-only.
    ASSERT_TRUE(disk.remountReadOnly());
    ASSERT_TRUE(run.start());
    run.openGameFolder(run.game.root());

    run.boxes.answer(MessageBox::Answer::Yes);
    // Yes is answered, but writing fails, and the second box names the file and the reason.
    EXPECT_FALSE(run.setup->confirm());
    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown()[1].text,
              "The Wicketfall folder cannot be stored in " + config + ": Existing file " + config + " is not writable");
    EXPECT_EQ(readFile(config), "");
    EXPECT_FALSE(run.setup->isConfigured());
    EXPECT_TRUE(run.pickerShown());
    EXPECT_EQ(run.ended.count(), 0);
}

TEST(InstallerSetup, AFolderTheOtherInstallerStoredMeanwhileIsTakenUpAndNeverOverwritten)
{
    enum class When { BeforeTheConfirmation, WhileTheQuestionStandsOpen };
    struct Case
    {
        const char* what;
        When when;
    };
    const Case cases[] = {{"before the confirmation", When::BeforeTheConfirmation},
                          {"while the question stands open", When::WhileTheQuestionStandsOpen}};
    for (const Installer& installer : installers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(installer.name) + ": " + c.what);
            SetupRun run(installer);
            ASSERT_TRUE(run.startUnconfiguredOnTheGameFolder());

            testsupport::GameFolder otherGame;
            const QByteArray stored = QFile::encodeName(QDir::toNativeSeparators(otherGame.root())) + "\r\n";
            // Plays the other installer storing a different game folder in the shared config.ini.
            const auto storeElsewhere = [&run, &stored] { run.writeConfig(stored); };
            if (c.when == When::BeforeTheConfirmation)
                storeElsewhere();
            else
                run.boxes.answer(MessageBox::Answer::Yes, storeElsewhere);

            // confirm reads config.ini again, takes up the folder found there and does not
            // overwrite it.
            EXPECT_TRUE(run.setup->confirm());
            // When the folder is stored before the confirmation, no question is asked at all.
            EXPECT_EQ(run.boxes.shown().size(), c.when == When::BeforeTheConfirmation ? 0 : 1);
            EXPECT_EQ(run.config(), stored);
            EXPECT_TRUE(run.setup->isConfigured());
            EXPECT_EQ(run.setup->gameFolder(), QDir::toNativeSeparators(otherGame.root()));
            // As a start with that file: the picker hidden, Bannerwell's install button in its place.
            EXPECT_TRUE(run.pickerHidden());
            if (run.profile.configuredCommand1) {
                EXPECT_EQ(run.command1->geometry(), QRect(8, 186, 233, 93));
            }
            EXPECT_EQ(run.ended.count(), 0);
        }
    }
}

TEST(InstallerSetup, AFolderStoredMeanwhileThatCannotBeOpenedEndsTheProgramAtTheConfirmation)
{
    for (const Installer& installer : installers) {
        SCOPED_TRACE(installer.name);
        SetupRun run(installer);
        ASSERT_TRUE(run.startUnconfiguredOnTheGameFolder());
        run.writeConfig("/no/such/wicketfall\r\n");

        // A folder stored meanwhile that cannot be opened ends the program before any question is
        // asked, and config.ini is left as written.
        EXPECT_FALSE(run.setup->confirm());
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown()[0].text,
                  "The Wicketfall folder \"/no/such/wicketfall\" stored in " + run.configPath()
                      + " cannot be opened.\nEmpty " + run.configPath() + " to choose the folder again.");
        EXPECT_EQ(run.ended.count(), 1);
        EXPECT_EQ(run.config(), "/no/such/wicketfall\r\n");
    }
}
