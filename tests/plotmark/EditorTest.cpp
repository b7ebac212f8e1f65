/*
 * Drives the Plotmark editor window through the plotmarktest::Plotmark fixture: opening field
 * files, typing into the nine fielder boxes, saving, exiting and closing, then checks the file's
 * bytes and the message boxes shown. A field file holds one position code per fielder in its first
 * nine bytes, shown as hexadecimal; a save writes exactly those nine bytes and leaves every later
 * byte alone. The file chosen by Open stays open until the next successful open, so a save into a
 * file renamed over or deleted since is refused, and a failed open keeps the earlier file current.
 * A full disk is imitated by lowering the process's file-size limit.
 */
#include "Plotmark.h"

#include "about/frmAbout.h"
#include "platform/core/FileNames.h"
#include "plotmark/FieldPictures.h"
#include "support/Files.h"
#include "support/Permissions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>

#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

using platform::MessageBox;
using plotmarktest::fieldFile;
using plotmarktest::fixtureCodes;
using testsupport::child;
using testsupport::readFile;

namespace {

class Editor : public plotmarktest::Plotmark
{
protected:
    // The text of each message box shown so far, in order; tests call boxes.clear() to look only
    // at later ones.
    QStringList messages() const { return boxes.texts(); }

    // The message of a refused save, as the user reads it.
    static QString refusal(const QString& start)
    {
        // Every refused save ends with the same hint; refusal("Fielder 4 has no position code.")
        // yields the whole text the user sees.
        return start + " Type a hexadecimal code from 0 to FF, such as 3A.\n\nNothing was saved.";
    }
};

// While it lives, every write into a file fails as it does on a full disk: no file may hold a byte
// at any offset.
class NoWritesIntoFiles
{
public:
    // A soft RLIMIT_FSIZE of 0 makes every write at any offset fail with EFBIG; the hard limit is
    // kept so the destructor may raise the soft one again. SIGXFSZ, which such a write raises and
    // which ends the process by default, is ignored so the write returns an error instead.
    NoWritesIntoFiles()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, m_limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit comes back before the handler, so no write can raise SIGXFSZ while it is still
    // handled the default way.
    ~NoWritesIntoFiles()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit and handler a second time.
    NoWritesIntoFiles(const NoWritesIntoFiles&) = delete;
    NoWritesIntoFiles& operator=(const NoWritesIntoFiles&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

// The fixture file of length bytes with its first codes.size() bytes replaced;
// withCodes(QByteArray::fromHex("1f")) differs from fieldFile() in byte 0 only.
QByteArray withCodes(const QByteArray& codes, qint64 length = 100)
{
    QByteArray bytes = fieldFile(length);
    bytes.replace(0, codes.size(), codes);
    return bytes;
}

TEST_F(Editor, StartsWithNineEmptyBoxesInAColumnBesideTheMap)
{
    EXPECT_EQ(form.windowTitle(), "Wicketfall Plotmark");
    EXPECT_FALSE(form.windowIcon().isNull());

    const struct
    {
        const char* name;
        const char* caption;
        const char* toolTip;
    } controls[] = {
        {"Label1", "Field Position", ""},
        {"Command1", "Open", "Click here to open a Field"},
        {"Command2", "Save", "Click here to Save a Field"},
        {"Command11", "Exit", "Click here to Quit this program"},
        {"Command3", "View Your Field", "Click Here To View your Field"},
        {"Command4", "About", ""},
    };
    for (const auto& c : controls) {
        QWidget* control = child<QWidget>(&form, c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property("text").toString(), c.caption) << c.name;
        EXPECT_EQ(control->toolTip(), c.toolTip) << c.name;
        EXPECT_TRUE(control->isEnabled()) << c.name;
    }
    for (int k = 1; k <= 9; ++k) {
        // Label numbers run one ahead of the fielders: Label1 is the "Field Position" heading,
        // Label2 holds "Fielder 1" and Label10 "Fielder 9".
        EXPECT_EQ(child<QLabel>(&form, QString("Label%1").arg(k + 1))->text(), QString("Fielder %1").arg(k));
        EXPECT_TRUE(box(k)->text().isEmpty()) << k;
        EXPECT_TRUE(box(k)->isEnabled()) << k;
        EXPECT_EQ(box(k)->toolTip(), "Click here to edit the field position");
        EXPECT_EQ(box(k)->palette().color(QPalette::Base), QColor(224, 224, 224)) << k;
    }
    // Each box sits in its own frame: Frame1(0) to Frame1(3), Frame2, Frame1(5) to Frame1(8).
    const QStringList frames = {"Frame10", "Frame11", "Frame12", "Frame13", "Frame2",
                                "Frame15", "Frame16", "Frame17", "Frame18"};
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(box(k)->parentWidget()->objectName(), frames[k - 1]) << k;

    // The map keeps its own size at the top left; the column stands wholly to its right and inside
    // the window; "View Your Field" and "About" lie over the map's right-hand side.
    const QRect map(QPoint(0, 0), plotmark::groundPictureSize);
    EXPECT_GE(form.width(), map.width());
    EXPECT_GE(form.height(), map.height());
    for (const char* name : {"Label1", "Label10", "Frame18", "Command1", "Command2", "Command11"}) {
        const QRect place = child<QWidget>(&form, name)->geometry();
        // left() greater than map.right() means the control starts at least one pixel past the
        // map's last column.
        EXPECT_GT(place.left(), map.right()) << name;
        EXPECT_TRUE(form.rect().contains(place)) << name;
    }
    const QRect view = button("Command3")->geometry();
    const QRect aboutButton = button("Command4")->geometry();
    EXPECT_TRUE(map.contains(view));
    EXPECT_TRUE(map.contains(aboutButton));
    // "View Your Field" lies in the map's top-right quarter, "About" in its bottom-right quarter.
    EXPECT_GT(view.left(), map.center().x());
    EXPECT_LT(view.bottom(), map.height() / 4);
    EXPECT_GT(aboutButton.left(), map.center().x());
    EXPECT_GT(aboutButton.top(), map.height() * 3 / 4);
}

TEST_F(Editor, OpenShowsTheNineCodesInUpperCaseWithoutLeadingZeros)
{
    open(writeField("field.dat"));
    // The fixture bytes 00 05 3A 59 FF 10 0A 4F 26 are shown without leading zeros, so 00 reads
    // "0" and 0A reads "A".
    EXPECT_EQ(boxTexts(), QStringList({"0", "5", "3A", "59", "FF", "10", "A", "4F", "26"}));
    // Nothing is set on the dialog: every file is offered.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].title.isEmpty());
    EXPECT_TRUE(dialogs.shown()[0].filter.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    testsupport::saveScreenshot(&form, "plotmark-editor");
}

TEST_F(Editor, SaveWritesTheNineCodesAndNoOtherByte)
{
    const QString file = writeField("field.dat");
    open(file);
    // Either case and leading zeros are read; codes without a place on the ground are kept all the same.
    typeAll({"3a", "003A", "3A", "5A", "ff", "0", "00", "7", "0026"});
    save();
    EXPECT_TRUE(messages().isEmpty());
    // "3a" and "003A" both give 3A, "00" gives 00, "0026" gives 26; the remaining 91 bytes of the
    // 100-byte fixture are unchanged.
    EXPECT_EQ(readFile(file), withCodes(QByteArray::fromHex("3a3a3a5aff00000726")));
}

TEST_F(Editor, OpenThenSaveWritesTheSameBytesBack)
{
    const QString file = writeField("field.dat");
    open(file);
    // Another program writes into the file in place after the open: the save writes the codes shown.
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    ASSERT_EQ(other.write(QByteArray(9, '\x11')), 9);
    other.close();
    // The outside write set bytes 0 to 8 to 11; the save puts back the codes the boxes still show,
    // which are the fixture's.
    ASSERT_EQ(readFile(file), withCodes(QByteArray(9, '\x11')));
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(readFile(file), fieldFile());
}

TEST_F(Editor, ABoxWithoutACodeRefusesTheWholeSave)
{
    const QString file = writeField("field.dat");
    open(file);
    // Which texts are refused is the position code's own test; here, what the user is told.
    const struct
    {
        int fielder;
        const char* text;
        QString message;
    } cases[] = {
        {4, "", refusal("Fielder 4 has no position code.")},
        {9, " 3A", refusal("Fielder 9 holds \" 3A\", which is not a position code.")},
    };
    for (const auto& c : cases) {
        // Every box holds a valid code first, so the one bad text typed next is the only reason to
        // refuse.
        typeAll({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        type(c.fielder, c.text);
        boxes.clear();
        save();
        EXPECT_EQ(messages(), QStringList{c.message}) << c.text;
        // Not even the fielders before the refused one are written.
        EXPECT_EQ(readFile(file), fieldFile()) << c.text;
    }
    // The message boxes carry the program's name as their title.
    EXPECT_EQ(boxes.shown().first().title, "Plotmark");
}

TEST_F(Editor, SaveWithoutAFieldAsksForOne)
{
    // No open happened, so there is no field file to save into.
    typeAll({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    save();
    EXPECT_EQ(messages(), QStringList{"No field file is open. Open a field file first."});
}

TEST_F(Editor, ACancelledOpenKeepsTheBoxesAndTheFieldFile)
{
    const QString file = writeField("field.dat");
    open(file);
    type(1, "1F");
    // The next file dialog returns as cancelled; Command1 is Open.
    dialogs.cancel();
    click("Command1");
    EXPECT_EQ(box(1)->text(), "1F");
    EXPECT_EQ(box(9)->text(), "26");
    save();
    // Only box 1 changed, from 00 to 1F.
    EXPECT_EQ(readFile(file), withCodes(QByteArray::fromHex("1f")));
}

TEST_F(Editor, ALaterOpenMakesItsFileCurrentAndClosesTheEarlierOne)
{
    const QString first = writeField("first.dat");
    const QString second = writeField("second.dat", withCodes(QByteArray::fromHex("0102030405060708")));
    open(first);
    open(second);
    // withCodes replaced only eight bytes, so the ninth box shows the fixture's 26.
    EXPECT_EQ(boxTexts(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "26"}));
    type(9, "9");
    save();
    EXPECT_EQ(readFile(second), withCodes(QByteArray::fromHex("010203040506070809")));
    // The earlier file gets nothing of this save.
    EXPECT_EQ(readFile(first), fieldFile());

    // No descriptor of the process still names the earlier file.
    const QFileInfoList descriptors = QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System);
    if (descriptors.isEmpty())
        return testsupport::skipOrFail("no /proc/self/fd here");
    for (const QFileInfo& descriptor : descriptors)
        EXPECT_NE(descriptor.symLinkTarget(), QFileInfo(first).canonicalFilePath());
}

TEST_F(Editor, AFileThatDoesNotExistIsCreatedEmptyAndSavedWithNineBytes)
{
    // path() names a file in the test folder without creating it; the open creates it empty.
    const QString file = path("new field.dat");
    open(file);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_EQ(boxTexts(), QStringList(9, QString()));
    typeAll({"0", "5", "3A", "59", "FF", "10", "A", "4F", "26"});
    save();
    EXPECT_EQ(readFile(file), fixtureCodes);
}

TEST_F(Editor, AShortFileShowsTheCodesItHoldsAndGrowsToNineBytes)
{
    const QString file = writeField("short.dat", QByteArray::fromHex("0b1c2d"));
    open(file);
    // Three bytes fill three boxes; the six others stay empty.
    EXPECT_EQ(boxTexts(), QStringList({"B", "1C", "2D", "", "", "", "", "", ""}));
    save(); // empty boxes refuse it
    EXPECT_EQ(readFile(file), QByteArray::fromHex("0b1c2d"));
    for (int k = 4; k <= 9; ++k)
        type(k, QString::number(k));
    boxes.clear();
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(readFile(file), QByteArray::fromHex("0b1c2d040506070809"));
}

TEST_F(Editor, AFileThatCannotBeOpenedLeavesTheOpenFieldCurrent)
{
    const QString field = writeField("field.dat");
    open(field);
    const QString readOnly = writeField("read-only.dat", QByteArray::fromHex("111111111111111111"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const testsupport::PermissionsEnforced asAnyUser;
    // A folder, a FIFO, a path in a folder that does not exist, and a file without write
    // permission: each open gives one message and leaves field.dat's codes in the boxes.
    for (const QString& chosen : {folder.path(), fifo, path("no folder/field.dat"), readOnly}) {
        boxes.clear();
        open(chosen);
        ASSERT_EQ(messages().size(), 1) << chosen.toStdString();
        EXPECT_TRUE(messages()[0].startsWith(
            QString("The field file %1 cannot be opened for reading and writing: ").arg(platform::shownPath(chosen))))
            << messages()[0].toStdString();
        EXPECT_EQ(boxTexts(), QStringList({"0", "5", "3A", "59", "FF", "10", "A", "4F", "26"}));
    }
    // A failed open creates no missing folder.
    EXPECT_FALSE(QFileInfo::exists(path("no folder")));
    type(2, "6");
    save();
    // Box 2 now holds 06 while box 1 keeps 00; field.dat stayed current through the four failed
    // opens.
    EXPECT_EQ(readFile(field), withCodes(QByteArray::fromHex("0006")));
}

TEST_F(Editor, ASaveIntoAFileReplacedOrDeletedSinceItsOpenWritesNothing)
{
    const QString expected = "The field file %1 has been replaced or deleted since it was opened. Open it again "
                             "before you save.\n\nNothing was saved.";
    const QString file = writeField("field.dat");
    open(file);
    // Another program writes a new file and renames it over the one held open.
    const QByteArray replacement = withCodes(QByteArray::fromHex("2020202020202020"), 50);
    testsupport::writeFile(path("field.new"), replacement);
    // rename puts another file at the path, so the file held open is no longer the one found
    // there.
    ASSERT_TRUE(::rename(QFile::encodeName(path("field.new")).constData(), QFile::encodeName(file).constData()) == 0);
    type(1, "1");
    save();
    EXPECT_EQ(messages(), QStringList{expected.arg(platform::shownPath(file))});
    EXPECT_EQ(readFile(file), replacement);

    // Opened again, it saves.
    open(file);
    type(1, "1");
    save();
    // The reopened file gives 01 in byte 0; the other boxes keep what the replacement held, so its
    // tail stays as it was.
    EXPECT_EQ(readFile(file), withCodes(QByteArray::fromHex("0120202020202020"), 50));

    boxes.clear();
    ASSERT_TRUE(QFile::remove(file));
    save();
    EXPECT_EQ(messages(), QStringList{expected.arg(platform::shownPath(file))});
    // A refused save does not create the file again.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(Editor, AFailedWriteIsReportedWithTheFilesName)
{
    const QString file = writeField("field.dat");
    open(file);
    type(1, "1");
    {
        // The limit holds only for this save; the scope ends before the file is read back.
        const NoWritesIntoFiles noWrites;
        save();
    }
    EXPECT_EQ(messages(),
              QStringList{QString("The field cannot be saved into %1: %2.")
                              .arg(platform::shownPath(file), QString::fromLocal8Bit(strerror(EFBIG)))});
    EXPECT_EQ(readFile(file), fieldFile());
}

TEST_F(Editor, ExitEndsTheProgramAndSavesNothing)
{
    const QString file = writeField("field.dat");
    open(file);
    type(1, "2F");
    // Records each emission of the program's ended signal.
    QSignalSpy ended(&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended);
    click("Command11");
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(readFile(file), fieldFile());
}

TEST_F(Editor, AboutShowsOneWindowAndClosingTheMainWindowEndsTheProgramWithAllItsWindows)
{
    click("Command4");
    // A second click must not open a second About window.
    click("Command4");
    QPointer<QWidget> aboutWindow = about::aboutWindow(suite::Program::Plotmark);
    ASSERT_NE(aboutWindow, nullptr);
    EXPECT_TRUE(aboutWindow->isVisible());
    EXPECT_EQ(aboutWindow->windowTitle(), "About Plotmark");
    int aboutWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutWindows += window->objectName() == "frmAbout" && window->isVisible();
    EXPECT_EQ(aboutWindows, 1);

    viewField();
    ASSERT_NE(form.fieldView(), nullptr);
    ASSERT_TRUE(form.fieldView()->isVisible());
    QSignalSpy ended(&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended);
    form.close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(form.fieldView()->isVisible());
    // The About window is deleted some time after the close, so the test waits until the QPointer
    // turns null.
    EXPECT_TRUE(QTest::qWaitFor([&aboutWindow] { return aboutWindow.isNull(); }));
}

} // namespace
