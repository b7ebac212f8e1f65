/*
 * Tests PresetSlots against a temporary program and game folder built by BannerwellFolders. It
 * covers reading the four slots' names, picking a slot by its text, adding a pack as a preset,
 * copying a preset into the overlay folder, and restoring the shipped overlays. Most tests compare
 * whole trees, either of one folder or of everything with one folder cut out by outside(), so they
 * catch what an operation wrote and anything else it touched. The failure tables state the full
 * error text and require the tree and the returned name to stay as they were.
 */
#include "packinstall/bannerwell/PresetSlots.h"

#include "packinstall/bannerwell/BannerwellFolders.h"
#include "support/Files.h"
#include "support/Printers.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using bannerwell::PresetSlots;
using bannerwelltest::BannerwellFolders;
using bannerwelltest::rarEntries;
using bannerwelltest::shippedOverlays;
using bannerwelltest::Tree;
using testsupport::treeOf;
using testsupport::writeBytes;

namespace {

// The entries of `tree` that lie outside `folder` (given relative to the tree's root).
Tree outside(const Tree& tree, const QString& folder)
{
    // Keeps an entry unless it is the folder itself or lies beneath it. The '/' suffix stops a
    // sibling being cut by a shared prefix: with folder "a/b", the key "a/bc" is kept, since it
    // does not start with "a/b/".
    Tree rest;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        if (it.key() != folder && !it.key().startsWith(folder + QLatin1Char('/')))
            rest.insert(it.key(), it.value());
    }
    return rest;
}

// The pack holds menu/Title.png with a capital letter, yet filledPreset expects its bytes at
// menu/title.png. So adding must lay a pack file over the shipped file of the same name without
// regard to case. pitch.png exists only in the pack, and batsman.png only in the shipped overlays.
const Tree packOverlays{{"score.png", "pack score"}, {"menu/Title.png", "pack title"}, {"pitch.png", "pack pitch"}};

// The shipped overlays with the pack's laid over them.
const Tree filledPreset{
    {"score.png", "pack score"},      {"batsman.png", "shipped batsman"}, {"menu", "<folder>"},
    {"menu/title.png", "pack title"}, {"pitch.png", "pack pitch"},
};

// Fixture with a fresh folder set, a PresetSlots bound to its program folder, and a pack already
// written. Members are initialised in declaration order, so folders must stay declared before
// presets and pack, which both read it.
class Presets : public ::testing::Test
{
protected:
    // Turns an absolute path into the root-relative form that everything() and outside() use as
    // keys.
    QString relative(const QString& path) const { return QDir(folders.root()).relativeFilePath(path); }

    BannerwellFolders folders;
    PresetSlots presets{folders.programFolder()};
    const QString pack = folders.writePack("stadium.rar", rarEntries(packOverlays));
};

} // namespace

// One name-file case: a label for output and test names, a step that writes or removes slot 3's
// name file, and the name readNames must then report for slot 3.
struct NameCase
{
    const char* title;
    std::function<void(const BannerwellFolders&)> nameFile;
    QString name;
};

// gtest finds PrintTo by argument-dependent lookup and uses it to print the parameter, so failures
// show the case title instead of raw bytes.
void PrintTo(const NameCase& nameCase, std::ostream* out)
{
    *out << nameCase.title;
}

class PresetNames : public ::testing::TestWithParam<NameCase>
{
};

// Only slot 3 varies. The other three name files, as BannerwellFolders leaves them, all read as
// None installed.
TEST_P(PresetNames, AreTheFirstLineOfEachNameFile)
{
    const BannerwellFolders folders;
    GetParam().nameFile(folders);
    PresetSlots::Names names;
    ASSERT_TRUE(PresetSlots(folders.programFolder()).readNames(&names).ok());
    EXPECT_EQ(names, (PresetSlots::Names{"None installed", "None installed", GetParam().name, "None installed"}));
}

// The cases set an empty first line, which reads as an empty name, against an empty or missing
// file, which reads as None installed. Only the text before the first CR LF counts as the name.
INSTANTIATE_TEST_SUITE_P(
    Slot3, PresetNames,
    ::testing::Values(
        NameCase{"a name and a line end", [](const auto& f) { f.writeName(3, "Classic blue\r\n"); }, "Classic blue"},
        NameCase{"further lines", [](const auto& f) { f.writeName(3, "Classic blue\r\nold name\r\n"); },
                 "Classic blue"},
        NameCase{"Windows-1252 text",
                 [](const auto& f) {
                     // Writes Windows-1252 bytes beyond ASCII that must come back as the Unicode
                     // string below, so the name file is decoded with that code page.
                     f.writeName(3,
                                 "Caf\xe9 \x80 \x93"
                                 "2\x94\r\n");
                 },
                 QString::fromUtf8("Café € “2”")},
        NameCase{"an empty first line", [](const auto& f) { f.writeName(3, "\r\n"); }, ""},
        NameCase{"an empty file", [](const auto& f) { f.writeName(3, ""); }, "None installed"},
        NameCase{"no file", [](const auto& f) { EXPECT_TRUE(QFile::remove(f.nameFile(3))); }, "None installed"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores
        // and hyphens are dropped. For example, "Windows-1252 text" becomes "Windows1252_text".
        QString name = QString::fromLatin1(info.param.title);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('-'));
        return name.toStdString();
    });

// Slots 1 and 3 have their name files replaced by folders. Both read as None installed, while slot
// 4's good file is still read. The error names only Preset 1, the lowest unreadable slot.
TEST(PresetNamesUnreadable, CountAsEmptySlotsAndTheFirstIsReportedByName)
{
    const BannerwellFolders folders;
    folders.writeName(4, "Night match\r\n");
    for (int slot : {1, 3}) {
        ASSERT_TRUE(QFile::remove(folders.nameFile(slot)));
        ASSERT_TRUE(QDir().mkdir(folders.nameFile(slot)));
    }
    PresetSlots::Names names;
    const platform::Outcome read = PresetSlots(folders.programFolder()).readNames(&names);
    EXPECT_EQ(names, (PresetSlots::Names{"None installed", "None installed", "None installed", "Night match"}));
    EXPECT_EQ(read.error,
              "The name of Preset 1 cannot be read from " + folders.nameFile(1) + ".\nIt is a folder, not a file.");
}

// Matching is exact and case-sensitive, takes the highest matching slot counted from 1, and
// returns 0 for no slot. "Blue" is in slots 1 and 3 and gives 3, while "blue" gives 0. The empty
// name picks slot 2, but the None installed in slot 4 is never chosen.
TEST(PresetChoice, TakesTheHighestSlotOfTheTextAndNeverAnEmptyOne)
{
    const PresetSlots::Names names{"Blue", "", "Blue", "None installed"};
    EXPECT_EQ(PresetSlots::slotNamed(names, "Blue"), 3);
    EXPECT_EQ(PresetSlots::slotNamed(names, ""), 2);
    EXPECT_EQ(PresetSlots::slotNamed(names, "None installed"), 0);
    EXPECT_EQ(PresetSlots::slotNamed(names, "Choose a Popup preset"), 0);
    EXPECT_EQ(PresetSlots::slotNamed(names, "blue"), 0);
}

// Adding into slot 2 writes the name with CR LF and fills the preset folder with the shipped
// overlays, with the pack laid over them. Outside the preset folder, only the name file may
// change.
TEST_F(Presets, AddingLaysThePackOverTheShippedOverlaysInANewPresetFolder)
{
    const Tree before = folders.everything();
    QString stored;
    const platform::Outcome added = presets.add(2, folders.gameFolder(), pack, "Stadium", &stored);
    ASSERT_TRUE(added.ok()) << added.error.toStdString();

    EXPECT_EQ(stored, "Stadium");
    EXPECT_EQ(folders.nameFileBytes(2), "Stadium\r\n");
    EXPECT_EQ(treeOf(folders.presetFolder(2)), filledPreset);
    // The expected outer tree is the earlier one without the old name-file entry, plus the new
    // bytes under the same key.
    Tree expected = outside(before, relative(folders.nameFile(2)));
    expected.insert(relative(folders.nameFile(2)), "Stadium\r\n");
    EXPECT_EQ(outside(folders.everything(), relative(folders.presetFolder(2))), expected);
}

// Refills a preset folder already in use. crowd.png, held by neither the shipped overlays nor the
// pack, must survive. The earlier score.png is overwritten, and the old name is replaced.
TEST_F(Presets, RefillingKeepsWhatTheFolderHeldAndReplacesTheName)
{
    writeBytes(folders.presetFolder(1) + "/crowd.png", "an earlier pack's crowd");
    writeBytes(folders.presetFolder(1) + "/score.png", "an earlier pack's score");
    folders.writeName(1, "Earlier\r\n");

    QString stored;
    ASSERT_TRUE(presets.add(1, folders.gameFolder(), pack, QString::fromUtf8("Café ✓"), &stored).ok());

    Tree expected = filledPreset;
    expected.insert("crowd.png", "an earlier pack's crowd");
    EXPECT_EQ(treeOf(folders.presetFolder(1)), expected);
    // What the file holds is what the list shows: a character the code page lacks is stored as "?".
    EXPECT_EQ(folders.nameFileBytes(1), "Caf\xe9 ?\r\n");
    EXPECT_EQ(stored, QString::fromUtf8("Café ?"));
}

// The folder set is built with a mixed-case overlay path and an existing TEMPOVERLAY3 folder.
// Adding and then using slot 3 must reuse that folder rather than create a twin of another case.
// The listing must still hold exactly two folders, and the old file must stay.
TEST(PresetFolders, AreFoundWithoutRegardToCase)
{
    const BannerwellFolders folders("Data/GFX/Overlays");
    writeBytes(folders.gameFolder() + "/Data/GFX/Overlays/TEMPOVERLAY3/old.png", "old");
    const QString pack = folders.writePack("p.rar", {{"score.png", "pack score"}});
    const PresetSlots presets(folders.programFolder());

    QString stored;
    ASSERT_TRUE(presets.add(3, folders.gameFolder(), pack, "Caps", &stored).ok());
    ASSERT_TRUE(presets.use(3, folders.gameFolder()).ok());

    const QDir overlays(folders.gameFolder() + "/Data/GFX/Overlays");
    EXPECT_EQ(overlays.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase),
              (QStringList{"tempOverlay", "TEMPOVERLAY3"}));
    EXPECT_EQ(testsupport::readBytes(overlays.filePath("TEMPOVERLAY3/old.png")), "old");
    EXPECT_EQ(testsupport::readBytes(folders.overlayFolder() + "/score.png"), "pack score");
}

struct AddFailure
{
    const char* title;
    // Spoils the fixture and returns the pack to add.
    std::function<QString(const BannerwellFolders&)> arrange;
    // The whole message; <root> stands for the temporary folder that holds the program and game folders.
    QString message;
};

void PrintTo(const AddFailure& failure, std::ostream* out)
{
    *out << failure.title;
}

class FailedAdd : public ::testing::TestWithParam<AddFailure>
{
};

// Slot 4 starts with a file and a name, so a failed add that cleared or renamed either would show
// in the tree. The snapshot is taken after arrange, so only add's own changes are compared.
TEST_P(FailedAdd, LeavesThePresetFolderAndItsNameAsTheyWere)
{
    const BannerwellFolders folders;
    writeBytes(folders.presetFolder(4) + "/score.png", "the preset's score");
    folders.writeName(4, "Kept\r\n");
    const QString pack = GetParam().arrange(folders);
    const Tree before = folders.everything();

    // A sentinel: the output name must not be written when add fails.
    QString stored = "untouched";
    const platform::Outcome added =
        PresetSlots(folders.programFolder()).add(4, folders.gameFolder(), pack, "New name", &stored);

    // QString(...) copies the message, so replace works on the copy and never on the shared
    // parameter.
    EXPECT_EQ(added.error, QString(GetParam().message).replace("<root>", folders.root()));
    EXPECT_EQ(stored, "untouched");
    EXPECT_EQ(folders.everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Preset4, FailedAdd,
    ::testing::Values(
        AddFailure{"no shipped overlays",
                   [](const auto& f) {
                       EXPECT_TRUE(QFile::remove(f.shippedArchive()));
                       return f.writePack("p.rar", {{"score.png", "pack"}});
                   },
                   "The game's shipped overlays <root>/program/qvpop.rar cannot be unpacked for Preset 4.\n"
                   "The archive does not exist."},
        AddFailure{"shipped overlays damaged",
                   [](const auto& f) {
                       QByteArray bytes = testsupport::readBytes(f.shippedArchive());
                       // Keeping the first half of the shipped archive makes reading fail partway,
                       // here after the entry batsman.png.
                       writeBytes(f.shippedArchive(), bytes.left(bytes.size() / 2));
                       return f.writePack("p.rar", {{"score.png", "pack"}});
                   },
                   "The game's shipped overlays <root>/program/qvpop.rar cannot be unpacked for Preset 4.\n"
                   "The archive cannot be read after \"batsman.png\": unknown error"},
        AddFailure{"no pack", [](const auto& f) { return f.root() + "/packs/gone.rar"; },
                   "The TV popups pack <root>/packs/gone.rar cannot be unpacked.\nThe archive does not exist."},
        AddFailure{"pack that is no archive", [](const auto& f) { return f.writePackBytes("p.rar", "not a RAR"); },
                   "The TV popups pack <root>/packs/p.rar cannot be unpacked.\nThe file is not a RAR or ZIP archive."},
        AddFailure{
            "pack climbing out",
            [](const auto& f) {
                // The entry name is given with backslashes but reported with forward slashes, so
                // separators are normalised before the path is checked against the destination.
                return f.writePack("p.rar", {{"score.png", "pack"}, {"..\\tempOverlay\\score.png", "evil"}});
            },
            "The TV popups pack <root>/packs/p.rar cannot be unpacked.\nThe entry \"../tempOverlay/score.png\" points "
            "outside the destination folder."},
        AddFailure{"pack with an encrypted entry",
                   [](const auto& f) {
                       testsupport::RarEntry entry{"score.png", "pack"};
                       entry.encrypted = true;
                       return f.writePack("p.rar", {entry});
                   },
                   "The TV popups pack <root>/packs/p.rar cannot be unpacked.\nThe entry \"score.png\" is encrypted."},
        // The shipped overlays hold the folder menu.
        AddFailure{"a file where the preset needs a folder",
                   [](const auto& f) {
                       // A plain file named menu sits where the shipped menu folder must go, so
                       // filling the preset folder cannot proceed.
                       writeBytes(f.presetFolder(4) + "/menu", "a file named menu");
                       return f.writePack("p.rar", {{"score.png", "pack"}});
                   },
                   "The preset folder <root>/game/data/gfx/overlays/tempOverlay4 cannot be filled.\n"
                   "The folder \"menu\" cannot replace \"<root>/game/data/gfx/overlays/tempOverlay4/menu\", "
                   "which is not a folder."}),
    [](const auto& info) {
        // Same naming rule as for the name cases. These titles hold no hyphens, so only spaces
        // change.
        QString name = QString::fromLatin1(info.param.title);
        return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// The name file is replaced by a folder. Writing the name fails after the overlays are already in
// the preset folder, and the error says so. The output name stays untouched, and the folder is
// left where it was.
TEST_F(Presets, ANameThatCannotBeWrittenIsReportedAfterTheOverlaysAreIn)
{
    ASSERT_TRUE(QFile::remove(folders.nameFile(1)));
    ASSERT_TRUE(QDir().mkdir(folders.nameFile(1)));
    QString stored = "untouched";
    const platform::Outcome added = presets.add(1, folders.gameFolder(), pack, "Stadium", &stored);

    EXPECT_EQ(added.error,
              "The overlays are in " + folders.presetFolder(1) + ", but the preset's name cannot be written to "
                  + folders.nameFile(1) + ".\nFilename refers to a directory");
    EXPECT_EQ(stored, "untouched");
    EXPECT_TRUE(QFileInfo(folders.nameFile(1)).isDir());
}

// The preset holds both Menu and menu folders, and both land under the overlay folder's existing
// menu folder. Files found only in the overlay folder, such as mine.png, stay. Nothing outside the
// overlay folder may change.
TEST_F(Presets, UsingCopiesThePresetOverTheOverlayFolderAndKeepsTheRest)
{
    writeBytes(folders.presetFolder(2) + "/score.png", "preset score");
    writeBytes(folders.presetFolder(2) + "/Menu/title.png", "preset title");
    writeBytes(folders.presetFolder(2) + "/menu/deep/new.png", "preset new");
    const Tree before = folders.everything();

    const platform::Outcome used = presets.use(2, folders.gameFolder());
    ASSERT_TRUE(used.ok()) << used.error.toStdString();

    EXPECT_EQ(treeOf(folders.overlayFolder()),
              (Tree{{"score.png", "preset score"},
                    {"batsman.png", "shipped batsman"},
                    {"menu", "<folder>"},
                    {"menu/title.png", "preset title"},
                    {"menu/deep", "<folder>"},
                    {"menu/deep/new.png", "preset new"},
                    {"mine.png", "the user's own"}}));
    EXPECT_EQ(outside(folders.everything(), relative(folders.overlayFolder())),
              outside(before, relative(folders.overlayFolder())));
}

// Slot 3 has no folder in this fixture, so use fails, names the missing folder, and leaves the
// whole tree as it was.
TEST_F(Presets, UsingAPresetWhoseFolderIsGoneChangesNothing)
{
    const Tree before = folders.everything();
    const platform::Outcome used = presets.use(3, folders.gameFolder());
    EXPECT_EQ(used.error,
              "Preset 3 cannot be copied into " + folders.overlayFolder() + ".\nThe folder \"" + folders.presetFolder(3)
                  + "\" does not exist.");
    EXPECT_EQ(folders.everything(), before);
}

// Restoring overwrites the shipped files and leaves others. pitch.png is not among the shipped
// overlays, so the preset's copy survives, as does mine.png.
TEST_F(Presets, RestoringUnpacksTheShippedOverlaysAndKeepsOtherFiles)
{
    writeBytes(folders.overlayFolder() + "/pitch.png", "a preset's pitch");
    const platform::Outcome restored = presets.restoreShipped(folders.gameFolder());
    ASSERT_TRUE(restored.ok()) << restored.error.toStdString();
    EXPECT_EQ(treeOf(folders.overlayFolder()),
              (Tree{{"score.png", "shipped score"},
                    {"batsman.png", "shipped batsman"},
                    {"menu", "<folder>"},
                    {"menu/title.png", "shipped title"},
                    {"mine.png", "the user's own"},
                    {"pitch.png", "a preset's pitch"}}));
}

// shippedOverlays() lists files only, so the menu folder entry that treeOf reports is added by
// hand.
TEST_F(Presets, RestoringCreatesAMissingOverlayFolder)
{
    ASSERT_TRUE(QDir(folders.overlayFolder()).removeRecursively());
    ASSERT_TRUE(presets.restoreShipped(folders.gameFolder()).ok());
    Tree expected = shippedOverlays();
    expected.insert("menu", "<folder>");
    EXPECT_EQ(treeOf(folders.overlayFolder()), expected);
}

TEST_F(Presets, RestoringWithoutTheShippedOverlaysChangesNothing)
{
    // A short header followed by plain text gives an archive file that exists but cannot be
    // unpacked. Restoring must fail and leave every folder as it was.
    writeBytes(folders.shippedArchive(), "Rar!\x1a\x07\x00 and then nothing");
    const Tree before = folders.everything();
    const platform::Outcome restored = presets.restoreShipped(folders.gameFolder());
    EXPECT_EQ(restored.error,
              "The game's shipped overlays " + folders.shippedArchive() + " cannot be unpacked into "
                  + folders.overlayFolder() + ".\nThe file is not a RAR or ZIP archive.");
    EXPECT_EQ(folders.everything(), before);
}
