/*
 * Tests Bannerwell's Form1 from end to end: start-up with and without a stored game folder,
 * choosing a pack, adding a preset to one of four slots, using a preset, and restoring the shipped
 * overlays. Each test builds a fresh BannerwellRun, changes the seeded folders, queues message box
 * answers or dialog picks, clicks buttons by object name, and then checks the boxes shown, the
 * widget states and the bytes on disk. Many tests compare everything() snapshots to show that a
 * refused action leaves every file as it was.
 */
#include "gamefolder/GameFolderPicker.h"
#include "packinstall/bannerwell/BannerwellRun.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "support/ComboPicks.h"
#include "support/Files.h"
#include "support/FolderClicks.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using bannerwelltest::BannerwellRun;
using bannerwelltest::rarEntries;
using bannerwelltest::Tree;
using platform::MessageBox;
using testsupport::child;
using testsupport::readBytes;
using testsupport::treeOf;
using testsupport::writeBytes;

namespace {

// These texts are compared exactly against what the form shows.
const QString prompt = "Choose a Popup preset";
const QString added = "Preset added successfully";
const QString installed = "TV Popups Pack Installed Successfully!";
const QString restored = "Original QV Popups restored";
// The four name files start as "None installed" plus CRLF, and the list items appear without the
// line ending.
const QStringList emptySlots{"None installed", "None installed", "None installed", "None installed"};

// The form shows paths with native separators, so expected texts are converted in the same way.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Visibility also needs the form itself to be shown, while isHidden checks only each widget's own
// flag. So addControlsHidden is not simply the negation of this.
bool addControlsShown(const BannerwellRun& run)
{
    return child<QLabel>(&run.form1, "Label5")->isVisible() && run.slotList()->isVisible() && run.nameBox()->isVisible()
        && run.button("Command2")->isVisible();
}

bool addControlsHidden(const BannerwellRun& run)
{
    return child<QLabel>(&run.form1, "Label5")->isHidden() && run.slotList()->isHidden() && run.nameBox()->isHidden()
        && run.button("Command2")->isHidden();
}

// A preset folder holding one overlay that tells the slot apart.
void fillPresetFolder(const BannerwellRun& run, int slot)
{
    // The content carries the slot number, so a copy into the overlay folder shows which preset
    // was used.
    writeBytes(run.folders.presetFolder(slot) + "/score.png", QString("preset %1 score").arg(slot).toUtf8());
}

} // namespace

// Slot 2 is renamed and slot 4's name file is removed; the missing file still shows as "None
// installed", and no box is raised.
TEST(BannerwellStart, ConfiguredItShowsThePresetNamesAndTheInstallButtonInThePickersPlace)
{
    BannerwellRun run;
    run.folders.writeName(2, "Stadium\r\n");
    ASSERT_TRUE(QFile::remove(run.folders.nameFile(4)));
    run.start(true);

    ASSERT_TRUE(run.form1.isVisible());
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    // The players know Bannerwell's window by Liverybox's caption.
    EXPECT_EQ(run.form1.windowTitle(), "Liverybox 1.0");
    EXPECT_EQ(run.form1.size(), QSize(474, 530));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(run.form1.minimumSize(), run.form1.maximumSize());
    EXPECT_FALSE(run.form1.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(run.form1.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(run.form1.palette().color(QPalette::Window), QColor(252, 152, 4));

    EXPECT_EQ(BannerwellRun::items(run.presetList()),
              (QStringList{"None installed", "Stadium", "None installed", "None installed"}));
    EXPECT_EQ(run.presetList()->currentText(), prompt);
    EXPECT_EQ(run.button("Command3")->text(), "&Use this Preset  in the game");
    EXPECT_EQ(run.button("Command4")->text(), "&Restore the original QV popups");
    EXPECT_TRUE(addControlsHidden(run));

    EXPECT_EQ(run.button("Command1")->text(), "&Install a new TV Popups Pack");
    // At 15 twips per pixel, 120 becomes 8, 2800 becomes 186 after truncation, 3495 becomes 233
    // and 1400 becomes 93.
    EXPECT_EQ(run.button("Command1")->geometry(), QRect(8, 186, 233, 93)); // 120, 2800, 3495 x 1400 twips
    EXPECT_TRUE(child<QLabel>(&run.form1, "Label1")->isHidden());
    // When configured, the drive and folder pickers stay hidden, and Command1 takes their place.
    EXPECT_TRUE(run.form1.setup()->picker()->drive1()->isHidden());
    EXPECT_TRUE(run.form1.setup()->picker()->dir1()->isHidden());
    EXPECT_TRUE(run.button("Command5")->isHidden());
    testsupport::saveScreenshot(&run.form1, "bannerwell-form1-configured");
}

TEST(BannerwellStart, UnconfiguredItShowsThePickerWithOkAndTheInstallButtonBelow)
{
    BannerwellRun run;
    run.start(false);

    ASSERT_TRUE(run.form1.isVisible());
    EXPECT_EQ(child<QLabel>(&run.form1, "Label1")->text(), "Select your Wicketfall Installation folder and press Ok");
    EXPECT_EQ(run.form1.setup()->picker()->drive1()->geometry(), QRect(8, 128, 233, 21));
    EXPECT_EQ(run.form1.setup()->picker()->dir1()->geometry(), QRect(8, 160, 233, 96));
    EXPECT_EQ(run.button("Command5")->text(), "&Ok");
    EXPECT_EQ(run.button("Command5")->geometry(), QRect(8, 264, 81, 17));
    EXPECT_TRUE(run.button("Command5")->isVisible());
    EXPECT_EQ(run.button("Command1")->geometry(), QRect(8, 288, 233, 41));
    EXPECT_EQ(BannerwellRun::items(run.presetList()), emptySlots);
    testsupport::saveScreenshot(&run.form1, "bannerwell-form1-unconfigured");

    // "&Ok" stores the folder the picker shows once its user.ini proves it.
    testsupport::openFolder(run.form1.setup()->picker()->dir1(), run.folders.gameFolder());
    // The queued Yes answers the box that the Ok click raises.
    run.boxes.answer(MessageBox::Answer::Yes);
    run.click("Command5");
    EXPECT_EQ(readBytes(run.folders.programFolder() + "/config.ini"),
              QFile::encodeName(native(run.folders.gameFolder())) + "\r\n");
}

TEST(BannerwellStart, WithoutConfigIniItEndsWithItsOwnMessage)
{
    BannerwellRun run;
    // Form_Load is called without start, so no config.ini exists. The form shows one box, signals
    // the program end once and never becomes visible.
    run.form1.Form_Load();
    EXPECT_EQ(run.boxes.texts(), QStringList{"Config.ini missing.Reinstall Bannerwell"});
    EXPECT_EQ(run.boxes.shown()[0].title, "Bannerwell 1.0");
    EXPECT_EQ(run.ended.count(), 1);
    EXPECT_FALSE(run.form1.isVisible());
}

TEST(BannerwellStart, AnUnreadableNameFileIsToldOnceAndShowsAsAnEmptySlot)
{
    BannerwellRun run;
    run.folders.writeName(1, "Blue\r\n");
    ASSERT_TRUE(QFile::remove(run.folders.nameFile(3)));
    // A directory in place of popup3.ini makes that name file unreadable. The single box names its
    // path, and the slot shows as empty.
    ASSERT_TRUE(QDir().mkdir(run.folders.nameFile(3)));
    run.start(true);

    ASSERT_TRUE(run.form1.isVisible());
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_TRUE(run.boxes.shown()[0].text.contains(native(run.folders.nameFile(3))));
    EXPECT_EQ(BannerwellRun::items(run.presetList()),
              (QStringList{"Blue", "None installed", "None installed", "None installed"}));
}

TEST(BannerwellPack, UnconfiguredTheFolderIsConfirmedFirstAndNoChoosesNothing)
{
    BannerwellRun run;
    const QString pack = run.folders.writePack("stadium.rar", {{"score.png", "pack score"}});
    run.start(false);
    testsupport::openFolder(run.form1.setup()->picker()->dir1(), run.folders.gameFolder());

    // Answering No to the folder question stops there: no file dialog, no add controls, and
    // config.ini stays empty.
    run.boxes.answer(MessageBox::Answer::No);
    run.click("Command1");
    EXPECT_EQ(run.boxes.texts(),
              QStringList{native(run.folders.gameFolder()) + " Is this the correct Wicketfall folder ?"});
    EXPECT_TRUE(run.dialogs.shown().isEmpty());
    EXPECT_TRUE(addControlsHidden(run));
    EXPECT_EQ(readBytes(run.folders.programFolder() + "/config.ini"), "");

    run.boxes.clear();
    // With Yes, the confirmation is the only box, and the folder is stored before the pack dialog
    // opens.
    run.boxes.answer(MessageBox::Answer::Yes);
    run.choosePack(pack);
    EXPECT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(readBytes(run.folders.programFolder() + "/config.ini"),
              QFile::encodeName(native(run.folders.gameFolder())) + "\r\n");
    ASSERT_EQ(run.dialogs.shown().size(), 1);
    EXPECT_EQ(run.dialogs.shown()[0].title, "Select TV Popups Pack File");
    // The dialog's filter is passed in this pipe-separated form.
    EXPECT_EQ(run.dialogs.shown()[0].filter, "RAR|*.rar|");
    EXPECT_TRUE(addControlsShown(run));
    // The look stays unconfigured until the next start.
    EXPECT_TRUE(run.button("Command5")->isVisible());
    testsupport::saveScreenshot(&run.form1, "bannerwell-form1-unconfigured-pack-chosen");
}

TEST(BannerwellPack, AFolderWithoutUserIniIsRefusedAndNoDialogShows)
{
    BannerwellRun run;
    // Without user.ini the picked folder is refused: an Error box follows the confirmation, and no
    // pack dialog opens.
    ASSERT_TRUE(QFile::remove(run.folders.gameFolder() + "/user.ini"));
    run.start(false);
    testsupport::openFolder(run.form1.setup()->picker()->dir1(), run.folders.gameFolder());
    run.boxes.answer(MessageBox::Answer::Yes);
    run.click("Command1");
    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown()[1].title, "Error");
    EXPECT_TRUE(run.dialogs.shown().isEmpty());
    EXPECT_TRUE(addControlsHidden(run));
}

TEST(BannerwellPack, ChoosingTwiceKeepsTheFourSlotItemsAndWhatTheUserTyped)
{
    BannerwellRun run;
    const QString pack = run.folders.writePack("stadium.rar", {{"score.png", "pack score"}});
    run.start(true);

    // Cancelling the dialog leaves the add controls hidden.
    run.choosePack({});
    EXPECT_TRUE(addControlsHidden(run));

    run.choosePack(pack);
    ASSERT_TRUE(addControlsShown(run));
    EXPECT_EQ(BannerwellRun::items(run.slotList()), (QStringList{"Preset 1", "Preset 2", "Preset 3", "Preset 4"}));
    EXPECT_EQ(run.slotList()->currentText(), "Preset 1");
    EXPECT_EQ(run.nameBox()->text(), "Enter Preset name");
    EXPECT_EQ(child<QLabel>(&run.form1, "Label5")->text(), "Choose a preset no: to install to:");

    testsupport::typeText(run.slotList(), "Preset 3");
    testsupport::typeText(run.nameBox(), "Mine");
    // Choosing again and then cancelling keeps the controls shown and does not refill the slot
    // list or reset the typed slot and name.
    run.choosePack(pack);
    run.choosePack({});
    EXPECT_TRUE(addControlsShown(run));
    EXPECT_EQ(BannerwellRun::items(run.slotList()), (QStringList{"Preset 1", "Preset 2", "Preset 3", "Preset 4"}));
    EXPECT_EQ(run.slotList()->currentText(), "Preset 3");
    EXPECT_EQ(run.nameBox()->text(), "Mine");
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    testsupport::saveScreenshot(&run.form1, "bannerwell-form1-pack-chosen");
}

TEST(BannerwellAdd, FillingSlots2And3InOneRunShowsBothNames)
{
    BannerwellRun run;
    const QString stadium = run.folders.writePack("stadium.rar", {{"score.png", "stadium score"}});
    // This pack stores its entry as "Menu\title.png", with a capital letter and a backslash.
    const QString night = run.folders.writePack("night.rar", {{"Menu\\title.png", "night title"}});
    run.start(true);

    run.choosePack(stadium);
    run.addPreset("Preset 2", "Stadium");
    run.choosePack(night);
    run.addPreset("Preset 3", "Night");

    EXPECT_EQ(run.boxes.texts(), (QStringList{added, added}));
    EXPECT_EQ(run.boxes.shown()[0].title, "Bannerwell 1.0");
    EXPECT_EQ(BannerwellRun::items(run.presetList()),
              (QStringList{"None installed", "Stadium", "Night", "None installed"}));
    EXPECT_EQ(run.presetList()->currentText(), prompt);
    EXPECT_EQ(run.folders.nameFileBytes(2), "Stadium\r\n");
    EXPECT_EQ(run.folders.nameFileBytes(3), "Night\r\n");
    EXPECT_EQ(readBytes(run.folders.presetFolder(2) + "/score.png"), "stadium score");
    // Preset 3 starts from the shipped score.png in qvpop.rar, not from the changed one in the
    // overlay folder.
    EXPECT_EQ(readBytes(run.folders.presetFolder(3) + "/score.png"), "shipped score");
    // The pack's "Menu\title.png" ends up at the shipped menu/title.png.
    EXPECT_EQ(readBytes(run.folders.presetFolder(3) + "/menu/title.png"), "night title");
    EXPECT_EQ(run.folders.nameFileBytes(1), "None installed\r\n");
    // An untouched slot keeps its name and gets no preset folder.
    EXPECT_FALSE(QFileInfo::exists(run.folders.presetFolder(1)));
}

TEST(BannerwellAdd, ASlotTextThatNamesNoSlotDoesNothing)
{
    BannerwellRun run;
    const QString pack = run.folders.writePack("stadium.rar", {{"score.png", "pack score"}});
    run.start(true);
    run.choosePack(pack);
    const Tree before = run.folders.everything();

    // Only exact item texts count: an out-of-range number, the wrong case, a trailing space and an
    // empty text all raise no box and write nothing.
    for (const QString& text : QStringList{"Preset 5", "preset 1", "Preset 1 ", ""}) {
        run.addPreset(text, "Stadium");
        EXPECT_TRUE(run.boxes.shown().isEmpty()) << text.toStdString();
    }
    EXPECT_EQ(run.folders.everything(), before);
    EXPECT_EQ(BannerwellRun::items(run.presetList()), emptySlots);
}

TEST(BannerwellAdd, AnEmptyNameIsAnEmptyItemThatAnEmptyTextUses)
{
    BannerwellRun run;
    const QString pack = run.folders.writePack("stadium.rar", {{"score.png", "pack score"}});
    run.start(true);
    run.choosePack(pack);
    run.addPreset("Preset 1", "");

    // An empty name is stored as just CRLF and shows as an empty first item.
    EXPECT_EQ(run.folders.nameFileBytes(1), "\r\n");
    EXPECT_EQ(BannerwellRun::items(run.presetList()),
              (QStringList{"", "None installed", "None installed", "None installed"}));
    testsupport::pickItem(run.presetList(), 0);
    // Picking the empty item makes the current text empty, which matches slot 1's name, so
    // Command3 uses slot 1.
    ASSERT_EQ(run.presetList()->currentText(), "");
    run.click("Command3");

    EXPECT_EQ(run.boxes.texts(), (QStringList{added, installed}));
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/score.png"), "pack score");
}

TEST(BannerwellAdd, APackThatCannotBeUnpackedIsToldAndChangesNothing)
{
    BannerwellRun run;
    fillPresetFolder(run, 2);
    run.folders.writeName(2, "Kept\r\n");
    // A damaged pack, written as-is rather than built by rar4Archive.
    const QString pack = run.folders.writePackBytes("broken.rar", "Rar!\x1a\x07\x00 broken");
    run.start(true);
    run.choosePack(pack);
    const Tree before = run.folders.everything();

    run.addPreset("Preset 2", "Broken");

    // A single Ok box names the pack. Slot 2 keeps both its name and its preset folder.
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_TRUE(run.boxes.shown()[0].text.contains(native(pack))) << run.boxes.shown()[0].text.toStdString();
    EXPECT_EQ(run.boxes.shown()[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(run.folders.everything(), before);
    EXPECT_EQ(BannerwellRun::items(run.presetList()),
              (QStringList{"None installed", "Kept", "None installed", "None installed"}));
}

TEST(BannerwellAdd, AProgramFolderWithoutWriteAccessKeepsTheNameAndSaysWhy)
{
    BannerwellRun run;
    const QString program = run.folders.programFolder();
    const Tree files = treeOf(program);
    // A 1 MB tmpfs is mounted over the program folder. The test skips or fails when mounting is
    // not possible.
    const testsupport::TmpfsMount disk(program, "1m");
    if (!disk.mounted())
        return testsupport::skipOrFail(disk.reason());
    // The mount hides the seeded files, so they are copied back onto it before it is made
    // read-only.
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        writeBytes(program + "/" + file.key(), file.value());
    writeBytes(program + "/config.ini", QFile::encodeName(run.folders.gameFolder()) + "\r\n");
    ASSERT_TRUE(disk.remountReadOnly());
    const QString pack = run.folders.writePack("stadium.rar", {{"score.png", "pack score"}});
    // Form_Load is called directly because start would try to write config.ini into the read-only
    // folder.
    run.form1.Form_Load();
    run.choosePack(pack);

    run.addPreset("Preset 4", "Stadium");

    ASSERT_EQ(run.boxes.shown().size(), 1);
    const QString text = run.boxes.shown()[0].text;
    // One box names both the name file and the preset folder that could not be written, and slot 4
    // keeps its old name.
    EXPECT_TRUE(text.contains(native(run.folders.nameFile(4)))) << text.toStdString();
    EXPECT_TRUE(text.contains(native(run.folders.presetFolder(4)))) << text.toStdString();
    EXPECT_EQ(run.folders.nameFileBytes(4), "None installed\r\n");
    EXPECT_EQ(BannerwellRun::items(run.presetList()), emptySlots);
}

TEST(BannerwellUse, TwoSlotsOfOneNameUseTheHigher)
{
    BannerwellRun run;
    // Slots 1 and 3 share the name "Blue"; picking it copies slot 3's folder, and mine.png is left
    // in place.
    for (int slot : {1, 3}) {
        fillPresetFolder(run, slot);
        run.folders.writeName(slot, "Blue\r\n");
    }
    run.start(true);
    testsupport::pickItem(run.presetList(), "Blue");
    run.click("Command3");

    EXPECT_EQ(run.boxes.texts(), QStringList{installed});
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/score.png"), "preset 3 score");
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/mine.png"), "the user's own");
}

TEST(BannerwellUse, ATypedNameIsReadAgainFromTheNameFiles)
{
    BannerwellRun run;
    run.start(true);
    // Another run of Bannerwell filled slot 2 since this one started.
    fillPresetFolder(run, 2);
    run.folders.writeName(2, "Late\r\n");

    // The list was filled before slot 2 was named, yet the typed name is still found in the name
    // files.
    run.usePreset("Late");

    EXPECT_EQ(run.boxes.texts(), QStringList{installed});
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/score.png"), "preset 2 score");
    // The list is not rebuilt by a use.
    EXPECT_EQ(BannerwellRun::items(run.presetList()), emptySlots);
}

TEST(BannerwellUse, TextsThatNameNoPresetDoNothing)
{
    BannerwellRun run;
    for (int slot = 1; slot <= 4; ++slot)
        fillPresetFolder(run, slot);
    run.folders.writeName(1, "Blue\r\n");
    // A preset may be named like an empty slot; it counts as one.
    run.folders.writeName(2, "None installed\r\n");
    run.start(true);
    const Tree before = run.folders.everything();

    // Clicking with the prompt text, before anything is picked, is the first text to try.
    run.click("Command3"); // the prompt as the list starts
    // "None installed" matches slot 2's name but counts as an empty slot. The other texts differ
    // in case, are cut short, have a trailing space, are unknown or are empty.
    for (const QString& text : QStringList{"None installed", "blue", "Blu", "Blue ", "Red", ""})
        run.usePreset(text);

    EXPECT_TRUE(run.boxes.shown().isEmpty()) << run.boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(run.folders.everything(), before);
}

TEST(BannerwellUse, APresetWhoseFolderIsGoneIsToldWithoutSuccess)
{
    BannerwellRun run;
    // The name file names a preset whose folder was never made, so the use reports the missing
    // folder and copies nothing.
    run.folders.writeName(2, "Gone\r\n");
    run.start(true);
    const Tree before = run.folders.everything();

    run.usePreset("Gone");

    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_TRUE(run.boxes.shown()[0].text.contains(native(run.folders.presetFolder(2))))
        << run.boxes.shown()[0].text.toStdString();
    EXPECT_EQ(run.folders.everything(), before);
}

TEST(BannerwellRestore, ShowsThePathFirstThenPutsTheShippedOverlaysBackKeepingOthers)
{
    BannerwellRun run;
    // pitch.png is not in the shipped archive, so the restore has to leave it where it is.
    writeBytes(run.folders.overlayFolder() + "/pitch.png", "a preset's pitch");
    run.start(true);
    run.click("Command4");

    // The overlay folder's path is shown first, then the restored message.
    EXPECT_EQ(run.boxes.texts(), (QStringList{native(run.folders.overlayFolder()), restored}));
    EXPECT_EQ(run.boxes.shown()[0].title, "Bannerwell 1.0");
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/score.png"), "shipped score");
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/pitch.png"), "a preset's pitch");
}

TEST(BannerwellRestore, WithoutTheShippedOverlaysItIsToldAfterThePathAndChangesNothing)
{
    BannerwellRun run;
    // Without qvpop.rar, the second box names the archive's path instead of the restored message,
    // and no file changes.
    ASSERT_TRUE(QFile::remove(run.folders.shippedArchive()));
    run.start(true);
    const Tree before = run.folders.everything();
    run.click("Command4");

    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown()[0].text, native(run.folders.overlayFolder()));
    EXPECT_TRUE(run.boxes.shown()[1].text.contains(native(run.folders.shippedArchive())));
    EXPECT_NE(run.boxes.shown()[1].text, restored);
    EXPECT_EQ(run.folders.everything(), before);
}

TEST(BannerwellGameFolder, BeforeItIsStoredTheButtonsUseThePickersFolder)
{
    BannerwellRun run;
    run.start(false);
    testsupport::openFolder(run.form1.setup()->picker()->dir1(), run.folders.gameFolder());
    // Unconfigured, Command4 works on the picker's folder without asking for confirmation, and
    // config.ini stays empty.
    run.click("Command4");

    EXPECT_EQ(run.boxes.texts(), (QStringList{native(run.folders.overlayFolder()), restored}));
    EXPECT_EQ(readBytes(run.folders.overlayFolder() + "/score.png"), "shipped score");
    EXPECT_EQ(readBytes(run.folders.programFolder() + "/config.ini"), "");
}
