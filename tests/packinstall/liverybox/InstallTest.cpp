/*
 * Tests the Liverybox kit installer end to end through LiveryboxRun. A pack, written as ZIP or RAR
 * 4, is chosen for a team, unpacked into a preview folder, previewed, then installed. The first
 * install moves the team's kit folder to a sibling named with "back" appended and puts the pack in
 * its place. A later install writes over the kit and leaves that backup alone. The failure cases
 * require a message box naming the pack, an emptied preview, and an unchanged tree beside the game
 * folder.
 */
#include "packinstall/liverybox/Form2.h"
#include "packinstall/liverybox/Form3.h"
#include "packinstall/liverybox/LiveryboxRun.h"
#include "support/ArchiveMaker.h"
#include "support/Files.h"
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using liveryboxtest::LiveryboxRun;
using platform::MessageBox;
using testsupport::ArchiveEntry;
using testsupport::child;
using testsupport::treeOf;

namespace {

using Tree = QMap<QString, QByteArray>;

// Encodes a solid-colour image of the given size as PNG bytes, so the previewed picture's size can
// be checked against it.
QByteArray kitPng(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0x30, 0x30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A pack's files by name.
using Pack = QMap<QString, QByteArray>;

enum class Format { Zip, Rar };

// ZIP packs go through writeArchive, whose result is checked. RAR packs are built in memory as RAR
// 4 and written out. Entry names pass through toLatin1, so RAR names here must be Latin-1.
QString writePack(const LiveryboxRun& run, const QString& name, const Pack& files, Format format = Format::Zip)
{
    const QString path = run.packPath(name);
    if (format == Format::Zip) {
        QList<ArchiveEntry> entries;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            entries.append({it.key(), it.value()});
        EXPECT_TRUE(testsupport::writeArchive(path, entries));
    } else {
        QList<testsupport::RarEntry> entries;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            entries.append({it.key().toLatin1(), it.value()});
        testsupport::writeBytes(path, testsupport::rar4Archive(entries));
    }
    return path;
}

// The game folder's tree once `kitFolder` has become its backup and the pack has landed in its place.
Tree afterFirstInstall(const Tree& before, const QString& kitFolder, const Pack& pack)
{
    Tree after;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString& path = it.key();
        // The folder and its contents move under the name with "back" appended. For example,
        // data/gfx/uniforms/india/kit02.png becomes data/gfx/uniforms/indiaback/kit02.png. The
        // equality test maps the folder's own entry.
        if (path == kitFolder || path.startsWith(kitFolder + "/"))
            after.insert(kitFolder + "back" + path.mid(kitFolder.size()), it.value());
        else
            after.insert(path, it.value());
    }
    // The kit folder is recreated, holding only the pack's files.
    after.insert(kitFolder, "<folder>");
    for (auto it = pack.cbegin(); it != pack.cend(); ++it)
        after.insert(kitFolder + "/" + it.key(), it.value());
    return after;
}

const QSize packKit{64, 48};
const Pack kitPack{{"kit01.png", kitPng(packKit)}, {"kit02.png", "pack's kit 2"}, {"kit03.png", "pack's kit 3"}};

// An install is complete only when the last box is Install Complete with an OK button and the run
// has ended exactly once. ASSERT_FALSE returns early, so last() is never called on an empty list.
void expectInstallComplete(const LiveryboxRun& run)
{
    ASSERT_FALSE(run.boxes.shown().isEmpty());
    const MessageBox::Shown& last = run.boxes.shown().last();
    EXPECT_EQ(last.title, "Install Complete");
    EXPECT_EQ(last.text, "Selected Team Kit has been installed successfully!");
    EXPECT_EQ(last.buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(run.ended.count(), 1);
}

} // namespace

// Three rows: a ZIP for the default kit type, a RAR for Test Kits, and the practice kit. The
// practice kit's folder does not exist yet, so the parent and kit folders are created and no
// backup is made.
TEST(LiveryboxInstall, APackIsPreviewedAndInstalledWithTheOldKitKeptAsBackup)
{
    struct Case
    {
        const char* kitType;
        const char* team;
        const char* kitFolder;
        Format format;
    };
    const Case cases[] = {
        {"", "India", "data/gfx/uniforms/india", Format::Zip},
        {"Test Kits", "India", "data/gfx/white/india", Format::Rar},
        // The practice kit is shown from the one-day kits but installed by the kit type; the game has no
        // Test practice kit yet, so there is nothing to keep.
        {"Test Kits", "Practice Kit", "data/gfx/white/practice", Format::Zip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.team) + " in " + c.kitFolder);
        LiveryboxRun run;
        const QString pack = writePack(run, c.format == Format::Zip ? "kits.zip" : "kits.rar", kitPack, c.format);
        const Tree before = treeOf(run.game.root());
        run.toTeamWindow(c.kitType);
        run.pickTeam(c.team);
        run.choosePack(pack);

        // Choosing a pack moves from Form2 to Form3 without ending the run. The preview folder
        // then holds exactly the pack's files.
        EXPECT_TRUE(run.form3()->isVisible());
        EXPECT_FALSE(run.form2()->isVisible());
        EXPECT_EQ(run.ended.count(), 0);
        EXPECT_EQ(run.form3()->pack(), pack);
        EXPECT_EQ(treeOf(run.previewFolder()), Tree(kitPack));
        // Label1 shows only after Preview, and the picture takes the size of the pack's kit01.png.
        EXPECT_TRUE(child<QLabel>(run.form3(), "Label1")->isHidden());
        run.clickPreview();
        EXPECT_TRUE(child<QLabel>(run.form3(), "Label1")->isVisible());
        EXPECT_EQ(run.picture(run.form3())->size(), packKit);
        testsupport::saveScreenshot(run.form3(), "liverybox-form3-preview");
        EXPECT_TRUE(run.boxes.shown().isEmpty()) << run.boxes.texts().join('|').toStdString();

        run.clickInstall();
        expectInstallComplete(run);
        Tree expected = before;
        // The branch follows the tree before the install, not the table, so each row gets a backup
        // or a fresh folder by what the game folder held.
        if (before.contains(c.kitFolder)) {
            expected = afterFirstInstall(before, c.kitFolder, kitPack);
        } else {
            const QString parent = QFileInfo(c.kitFolder).path();
            expected.insert(parent, "<folder>");
            expected.insert(c.kitFolder, "<folder>");
            for (auto it = kitPack.cbegin(); it != kitPack.cend(); ++it)
                expected.insert(QString(c.kitFolder) + "/" + it.key(), it.value());
        }
        EXPECT_EQ(treeOf(run.game.root()), expected);
    }
}

// A second LiveryboxRun is rebuilt from the first run's resulting tree and installs again. kit01
// is replaced and kit04 added in the kit folder. kit02, kit03 and the indiaback backup stay as
// they were.
TEST(LiveryboxInstall, ALaterInstallKeepsTheFirstBackupAndLaysThePackOverTheKit)
{
    const Pack secondPack{{"kit01.png", kitPng({32, 32})}, {"kit04.png", "second pack's kit 4"}};
    Tree afterFirst;
    {
        LiveryboxRun first;
        first.toTeamWindow();
        first.pickTeam("India");
        first.choosePack(writePack(first, "first.zip", kitPack));
        first.clickInstall();
        expectInstallComplete(first);
        afterFirst = treeOf(first.game.root());
    }

    // A later run over the game folder that the first install left.
    LiveryboxRun second;
    // Folder entries are skipped and come back as parents of the written files. The ASSERT_EQ
    // below confirms the rebuilt tree matches.
    for (auto it = afterFirst.cbegin(); it != afterFirst.cend(); ++it) {
        if (it.value() != "<folder>")
            testsupport::writeBytes(second.gamePath(it.key()), it.value());
    }
    ASSERT_EQ(treeOf(second.game.root()), afterFirst);
    const Tree before = treeOf(second.game.root());
    second.toTeamWindow();
    second.pickTeam("India");
    second.choosePack(writePack(second, "second.zip", secondPack));
    second.clickInstall();
    expectInstallComplete(second);

    Tree expected = before;
    expected["data/gfx/uniforms/india/kit01.png"] = secondPack["kit01.png"];
    expected["data/gfx/uniforms/india/kit04.png"] = secondPack["kit04.png"];
    // The backup, the original kit, is among what stays as it was.
    ASSERT_TRUE(before.contains("data/gfx/uniforms/indiaback/kit02.png"));
    EXPECT_EQ(treeOf(second.game.root()), expected);
}

// Each row writes broken pack bytes. Choosing the pack must show exactly one box naming it and
// leave the preview empty. Install must then show one Liverybox box with a reason after its first
// line, while nothing beside the game folder changes.
TEST(LiveryboxInstall, APackThatCannotBeUnpackedChangesNothingAndSaysWhy)
{
    struct Case
    {
        const char* what;
        QByteArray (*bytes)();
    };
    const auto storedZip = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath("pack.zip");
        // StoredZip keeps entry data uncompressed, so the text "pack's kit 2" appears in the
        // bytes, and the rows below can find it and alter or cut there.
        EXPECT_TRUE(testsupport::writeArchive(path,
                                              {{"kit01.png", kitPack["kit01.png"]}, {"kit02.png", "pack's kit 2"}},
                                              testsupport::ArchiveFormat::StoredZip));
        return testsupport::readBytes(path);
    };
    // static builds the ZIP once, on first use. Each row that alters it works on its own copy.
    static const QByteArray zip = storedZip();
    const Case cases[] = {
        {"damaged",
         [] {
             QByteArray bytes = zip;
             const qsizetype at = bytes.indexOf("pack's kit 2");
             // Changing one data byte leaves the archive's structure intact, so only the entry's
             // stored CRC-32 no longer matches.
             bytes[at] = 'P';
             return bytes;
         }},
        {"truncated", [] { return zip.left(zip.indexOf("pack's kit 2") + 4); }},
        {"not an archive", [] { return QByteArray("these are not the kits you are looking for"); }},
        {"an entry climbing out",
         [] {
             QTemporaryDir dir;
             EXPECT_TRUE(testsupport::writeArchive(dir.filePath("p.zip"),
                                                   {{"kit01.png", "kit"}, {"../../../evil.png", "evil"}}));
             return testsupport::readBytes(dir.filePath("p.zip"));
         }},
        {"a solid RAR",
         [] {
             return testsupport::rar4Archive({{"kit01.png", "kit"}, {"kit02.png", "kit 2"}}, testsupport::Rar4Solid);
         }},
        // Stored RAR entries whose bytes changed after packing, their header CRCs left as they were.
        {"a damaged stored RAR 4",
         [] {
             QByteArray bytes = testsupport::rar4Archive({{"kit01.png", "kit"}, {"kit02.png", "pack's kit 2"}});
             bytes[bytes.indexOf("pack's kit 2")] = 'P';
             return bytes;
         }},
        {"a damaged stored RAR 5",
         [] {
             QByteArray bytes = testsupport::rar5Archive({{"kit01.png", "kit"}, {"kit02.png", "pack's kit 2"}});
             bytes[bytes.indexOf("pack's kit 2")] = 'P';
             return bytes;
         }},
        {"an encrypted RAR",
         [] {
             testsupport::RarEntry entry{"kit01.png", "kit"};
             entry.encrypted = true;
             return testsupport::rar4Archive({entry});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveryboxRun run;
        const QString pack = run.packPath("bad.zip");
        testsupport::writeBytes(pack, c.bytes());
        testsupport::writeBytes(run.previewFolder() + "/kit01.png", kitPng({16, 16})); // an earlier pack's
        // The snapshot covers the game folder's parent, so writes beside the game folder are
        // caught too.
        const Tree before = treeOf(QFileInfo(run.game.root()).path());
        run.toTeamWindow();
        run.pickTeam("India");
        run.choosePack(pack);

        ASSERT_EQ(run.boxes.shown().size(), 1);
        // The box shows the path with native separators, so the pack path is converted before
        // searching.
        EXPECT_TRUE(run.boxes.shown()[0].text.contains(QDir::toNativeSeparators(pack)))
            << run.boxes.shown()[0].text.toStdString();
        EXPECT_TRUE(treeOf(run.previewFolder()).isEmpty());
        run.clickPreview();
        EXPECT_TRUE(child<QLabel>(run.form3(), "Label1")->isHidden());
        EXPECT_TRUE(run.form3()->isVisible());

        // Clears the box from choosing the pack, so the count below sees only Install's message.
        run.boxes.clear();
        run.clickInstall();
        ASSERT_EQ(run.boxes.shown().size(), 1);
        const QString text = run.boxes.shown()[0].text;
        EXPECT_TRUE(text.startsWith("The kit pack " + QDir::toNativeSeparators(pack) + " cannot be installed.\n"))
            << text.toStdString();
        // The text must be longer than the first line alone, so some reason follows it.
        EXPECT_GT(text.size(), QString("The kit pack " + pack + " cannot be installed.\n").size());
        EXPECT_EQ(run.boxes.shown()[0].title, "Liverybox");
        EXPECT_EQ(run.ended.count(), 0);
        EXPECT_TRUE(run.form3()->isVisible());
        // The game folder and everything beside it, the hidden staging folder included, as they were.
        EXPECT_EQ(treeOf(QFileInfo(run.game.root()).path()), before);
    }
}

// A kit01.png left in the preview by an earlier pack is cleared when a pack without one is chosen.
// Preview then finds no picture, so the label stays hidden and the picture keeps its size.
TEST(LiveryboxInstall, ThePreviewShowsOnlyTheChosenPacksKit)
{
    LiveryboxRun run;
    testsupport::writeBytes(run.previewFolder() + "/kit01.png", kitPng({16, 16})); // an earlier pack's
    const Pack withoutPicture{{"kit02.png", "kit 2"}};
    run.toTeamWindow();
    run.pickTeam("India");
    run.choosePack(writePack(run, "nopicture.zip", withoutPicture));
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(treeOf(run.previewFolder()), Tree(withoutPicture));

    const QSize before = run.picture(run.form3())->size();
    run.clickPreview();
    EXPECT_TRUE(child<QLabel>(run.form3(), "Label1")->isHidden());
    EXPECT_EQ(run.picture(run.form3())->size(), before);
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

TEST(LiveryboxInstall, AKitFolderTheSystemWillNotRenameIsLeftAsItWas)
{
    LiveryboxRun run;
    // A folder something else is mounted on cannot be renamed, whoever asks.
    const QString kitFolder = run.gamePath("data/gfx/uniforms/england");
    // A tmpfs mounted on the kit folder makes renaming that folder fail. When mounting is not
    // possible, the outcome goes through skipOrFail with the mount's reason.
    testsupport::TmpfsMount mount(kitFolder, "1m");
    if (!mount.mounted())
        return testsupport::skipOrFail(mount.reason());
    liveryboxtest::writeKitPicture(kitFolder + "/kit01.png", liveryboxtest::indiaOdiKit);
    const Tree before = treeOf(QFileInfo(run.game.root()).path());

    run.toTeamWindow();
    run.pickTeam("England");
    const QString pack = writePack(run, "kits.zip", kitPack);
    run.choosePack(pack);
    run.clickInstall();

    ASSERT_EQ(run.boxes.shown().size(), 1);
    const QString text = run.boxes.shown()[0].text;
    // The error names both paths in native form, the target being the kit folder's path with
    // "back" appended.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(kitFolder) + " cannot be renamed to "
                              + QDir::toNativeSeparators(kitFolder) + "back: "))
        << text.toStdString();
    EXPECT_EQ(run.ended.count(), 0);
    EXPECT_TRUE(run.form3()->isVisible());
    EXPECT_EQ(treeOf(QFileInfo(run.game.root()).path()), before);
}
