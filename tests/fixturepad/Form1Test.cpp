/*
 * Tests the Fixturepad main window, which opens a match file through a scripted file dialog, shows
 * four condition bytes in four lists, and on Save writes the codes of the picked items back. The
 * fixture shows the form and sends message boxes and open dialogs to scripts. It writes match
 * files into a temporary folder with matchFile, whose offset pattern shows up any byte written
 * outside the four condition offsets. Tests drive the window only through its widgets: Command2
 * opens, Command1 saves and Command3 shows the About window. They cover which byte opens as which
 * item and which code each item writes. They also cover the refusals for short files, lists with
 * no item, files that cannot be opened, and files replaced or deleted since they were opened.
 */
#include "fixturepad/Form1.h"
#include "about/frmAbout.h"
#include "platform/core/FileNames.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "support/Permissions.h"
#include "support/TeamFileBuilder.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::MessageBox;
using platform::OpenFileDialog;
using testsupport::child;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The four condition bytes of a match file, at offsets 302, 304, 306 and 310.
struct Conditions
{
    quint8 pitch;
    quint8 weather;
    // Rain comes before temperature here, in offset order, while the window and Shown put
    // temperature before rain; a braced list such as {6, 2, 1, 4} therefore means pitch 6, weather
    // 2, rain 1, temperature 4.
    quint8 rain;
    quint8 temperature;
};

// The items the four lists show, in the window's order: pitch, weather, temperature, rain forecast.
using Shown = QStringList;

// A match file: every byte a pattern of its offset, so that a byte written where it should not be
// shows, and the four conditions as given.
QByteArray matchFile(const Conditions& conditions, qint64 length = 1000)
{
    QByteArray bytes(length, '\0');
    // Every byte is first set to the pattern for its offset; only the four condition offsets are
    // then overwritten.
    for (qint64 i = 0; i < length; ++i)
        bytes[i] = char(testsupport::TeamFileBuilder::patternByte(i));
    const std::pair<qint64, quint8> fields[] = {
        {302, conditions.pitch}, {304, conditions.weather}, {306, conditions.rain}, {310, conditions.temperature}};
    // Offsets at or past the length are skipped, so a 305-byte file gets the pitch and weather
    // bytes at 302 and 304 but no rain or temperature byte.
    for (const auto& [offset, code] : fields) {
        if (offset < length)
            bytes[offset] = char(code);
    }
    return bytes;
}

QImage imageOf(const QIcon& icon, int size)
{
    // Both icons are converted to one format so their images compare pixel for pixel.
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every refused save's message ends with this.
const QString nothingSaved = "\n\nNothing was saved.";
const QString noMatchFile = "No match file is open. Open a match file first.";

class FixturepadForm1 : public ::testing::Test
{
protected:
    // Shown so that widget positions and sizes are laid out before they are checked.
    FixturepadForm1() { form.show(); }
    // The About window outlives the form, so it is deleted here to keep it from reaching the next
    // test.
    ~FixturepadForm1() override { delete about::aboutWindow(suite::Program::Fixturepad); }

    // Combo1 to Combo4 hold pitch, weather, temperature and rain forecast, in that order.
    QComboBox* combo(int n) { return child<QComboBox>(&form, QString("Combo%1").arg(n)); }
    QPushButton* button(int n) { return child<QPushButton>(&form, QString("Command%1").arg(n)); }
    void click(int n) { QTest::mouseClick(button(n), Qt::LeftButton); }

    void open(const QString& path)
    {
        // The path is queued for the next dialog before Open is clicked.
        dialogs.choose(path);
        click(2);
    }
    void save() { click(1); }
    void pick(int n, const QString& item)
    {
        const int place = combo(n)->findText(item);
        // A failed ASSERT here returns from pick only; the calling test goes on.
        ASSERT_GE(place, 0) << item.toStdString();
        combo(n)->setCurrentIndex(place);
    }

    Shown shown()
    {
        // A list with no current item gives an empty string, so an empty list shows as "".
        Shown items;
        for (int n = 1; n <= 4; ++n)
            items.append(combo(n)->currentText());
        return items;
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    // Declared before `form`, so the folder, the program setting and both scripts exist when the
    // form is built and are destroyed after it.
    QTemporaryDir dir;
    testsupport::CurrentProgram program{suite::Program::Fixturepad};
    MessageBox::Script boxes;
    OpenFileDialog::Script dialogs;
    fixturepad::Form1 form;
};

} // namespace

TEST_F(FixturepadForm1, StartsWithFourEmptyListsUnderTheHeading)
{
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(imageOf(form.windowIcon(), 32), imageOf(platform::fixturepadIcon(), 32));
    EXPECT_EQ(imageOf(form.windowIcon(), 16), imageOf(platform::fixturepadIcon(), 16));
    // The window offers no maximize button.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    auto* heading = child<QLabel>(&form, "Label1");
    EXPECT_EQ(heading->text(), "Match Details");
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->font().pointSizeF(), 12);

    const struct
    {
        const char* caption;
        QStringList items;
    } rows[] = {
        {"Pitch Type", {"Damp", "Green", "Normal", "Hard", "Dusty", "Dry", "Wet"}},
        {"Weather", {"Sunny", "Cloudy", "Overcast", "Grey", "Night"}},
        {"Temprature", {"Hot", "Humid", "Warm", "Mild"}},
        {"Rain Forecast", {"No Rain", "Low Chances of Rain", "Average Chances of Rain", "High Chances of Rain"}},
    };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // The captions are Label2 to Label5 for lists 1 to 4; Label1 is the heading.
        auto* caption = child<QLabel>(&form, QString("Label%1").arg(n + 1));
        EXPECT_EQ(caption->text(), rows[n - 1].caption);
        EXPECT_TRUE(caption->font().bold());
        EXPECT_EQ(caption->font().pointSizeF(), 9.75);
        EXPECT_EQ(caption->alignment(), Qt::AlignCenter);
        QStringList items;
        for (int i = 0; i < combo(n)->count(); ++i)
            items.append(combo(n)->itemText(i));
        EXPECT_EQ(items, rows[n - 1].items);
        EXPECT_FALSE(combo(n)->isEditable());
        // Each list starts with no item chosen.
        EXPECT_EQ(combo(n)->currentIndex(), -1);
        EXPECT_EQ(combo(n)->width(), combo(1)->width());
        // Adding the parent's x compares positions in the window, since the lists may sit in
        // different parents.
        EXPECT_EQ(combo(n)->x() + combo(n)->parentWidget()->x(), combo(1)->x() + combo(1)->parentWidget()->x());
        EXPECT_TRUE(combo(n)->isEnabled());
    }

    EXPECT_EQ(button(2)->text(), "Open  File");
    EXPECT_EQ(button(1)->text(), "Save Changes");
    EXPECT_EQ(button(3)->text(), "About");
    // Open, Save and About run from left to right.
    EXPECT_LT(button(2)->x(), button(1)->x());
    EXPECT_LT(button(1)->x(), button(3)->x());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(button(n)->isEnabled()) << n;
}

TEST_F(FixturepadForm1, OpenShowsTheConditionsAndSaveWritesTheirCodesBack)
{
    const struct
    {
        Conditions stored;
        Shown shown;
        Conditions saved;
    } cases[] = {
        {{6, 2, 1, 4}, {"Dry", "Overcast", "Mild", "Low Chances of Rain"}, {6, 2, 1, 4}},
        {{0, 0, 0, 0}, {"Damp", "Sunny", "Hot", "No Rain"}, {0, 0, 0, 0}},
        // 5 opens as "Dry" and 3 as "Mild", and each is saved as the code its item writes.
        {{5, 4, 3, 3}, {"Dry", "Night", "Mild", "High Chances of Rain"}, {6, 4, 3, 4}},
        {{8, 3, 2, 2}, {"Wet", "Grey", "Warm", "Average Chances of Rain"}, {8, 3, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.join(", ").toStdString());
        const QString path = write("MATCH.GAM", matchFile(c.stored));
        open(path);
        EXPECT_EQ(shown(), c.shown);
        save();
        // Only the four codes change; every other byte keeps its pattern.
        EXPECT_EQ(readFile(path), matchFile(c.saved));
        EXPECT_EQ(shown(), c.shown);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Each open shows one dialog, and the first one's filter, filter index and title are checked.
    ASSERT_EQ(dialogs.shown().size(), std::size(cases));
    EXPECT_EQ(dialogs.shown()[0].filter, "GAM Files|*.GAM|");
    EXPECT_EQ(dialogs.shown()[0].filterIndex, 1);
    EXPECT_TRUE(dialogs.shown()[0].title.isEmpty());
}

TEST_F(FixturepadForm1, EveryByteOpensAsItsItemOrLeavesItsListEmpty)
{
    const QMap<int, QString> pitch = {{0, "Damp"},  {1, "Green"}, {2, "Normal"}, {3, "Hard"},
                                      {4, "Dusty"}, {5, "Dry"},   {6, "Dry"},    {8, "Wet"}};
    const QMap<int, QString> weather = {{0, "Sunny"}, {1, "Cloudy"}, {2, "Overcast"}, {3, "Grey"}, {4, "Night"}};
    const QMap<int, QString> temperature = {{0, "Hot"}, {1, "Humid"}, {2, "Warm"}, {3, "Mild"}, {4, "Mild"}};
    const QMap<int, QString> rain = {
        {0, "No Rain"}, {1, "Low Chances of Rain"}, {2, "Average Chances of Rain"}, {3, "High Chances of Rain"}};
    const QString path = dir.filePath("MATCH.GAM");
    // Each byte 0 to 255 is tried in all four places at once; QMap::value gives an empty string
    // for a code without an item, which matches an empty list, so code 7 leaves Pitch empty while
    // 5 and 6 both open as "Dry".
    for (int code = 0; code <= 255; ++code) {
        const quint8 byte = quint8(code);
        writeFile(path, matchFile({byte, byte, byte, byte}));
        open(path);
        const Shown expected = {pitch.value(code), weather.value(code), temperature.value(code), rain.value(code)};
        EXPECT_EQ(shown(), expected) << code;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(FixturepadForm1, EachPickedItemIsSavedAsItsCodeAndNoOtherByteChanges)
{
    const struct
    {
        int combo;
        const char* item;
        qint64 offset;
        quint8 code;
    } picks[] = {
        {1, "Damp", 302, 0},
        {1, "Green", 302, 1},
        {1, "Normal", 302, 2},
        {1, "Hard", 302, 3},
        {1, "Dusty", 302, 4},
        {1, "Dry", 302, 6},
        {1, "Wet", 302, 8},
        {2, "Sunny", 304, 0},
        {2, "Cloudy", 304, 1},
        {2, "Overcast", 304, 2},
        {2, "Grey", 304, 3},
        {2, "Night", 304, 4},
        {3, "Hot", 310, 0},
        {3, "Humid", 310, 1},
        {3, "Warm", 310, 2},
        {3, "Mild", 310, 4},
        {4, "No Rain", 306, 0},
        {4, "Low Chances of Rain", 306, 1},
        {4, "Average Chances of Rain", 306, 2},
        {4, "High Chances of Rain", 306, 3},
    };
    // Starts from pitch 2, weather 1, rain 1 and temperature 2, and is updated after each pick, so
    // each save is checked on top of all the saves before it.
    QByteArray expected = matchFile({2, 1, 1, 2});
    const QString path = write("MATCH.GAM", expected);
    open(path);
    // The file is opened once; each pick is saved without opening it again.
    for (const auto& p : picks) {
        SCOPED_TRACE(p.item);
        pick(p.combo, p.item);
        save();
        expected[p.offset] = char(p.code);
        EXPECT_EQ(readFile(path), expected); // every other byte as it was, and the length kept
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(FixturepadForm1, AfterTwoOpensSaveWritesTheSecondFileOnly)
{
    const QByteArray first = matchFile({1, 1, 1, 1});
    // The second file is 500 bytes long; its save must keep that length.
    const QByteArray second = matchFile({2, 2, 2, 2}, 500);
    const QString firstPath = write("FIRST.GAM", first);
    const QString secondPath = write("SECOND.GAM", second);
    open(firstPath);
    open(secondPath);
    // After the second open the lists show the second file's items, code 2 in each.
    EXPECT_EQ(shown(), Shown({"Normal", "Overcast", "Warm", "Average Chances of Rain"}));
    pick(1, "Wet");
    save();
    EXPECT_EQ(readFile(firstPath), first);
    EXPECT_EQ(readFile(secondPath), matchFile({8, 2, 2, 2}, 500));
}

TEST_F(FixturepadForm1, SaveWithoutAMatchFileAsksForOne)
{
    const QByteArray bytes = matchFile({1, 1, 1, 1});
    const QString path = write("MATCH.GAM", bytes);

    save(); // before any Open
    open(path);
    // The next dialog is cancelled, so Command2 is clicked directly rather than through open(),
    // which would choose a path.
    dialogs.cancel();
    click(2);
    // A cancelled Open clears all four lists.
    EXPECT_EQ(shown(), Shown({"", "", "", ""}));
    for (int n = 1; n <= 4; ++n)
        combo(n)->setCurrentIndex(0);
    save(); // after a cancelled Open
    // One message from the save before any Open and one from the save after the cancel; the
    // successful open between them shows none.
    EXPECT_EQ(boxes.texts(), QStringList({noMatchFile, noMatchFile}));
    EXPECT_EQ(boxes.shown()[0].title, "Fixturepad");
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(FixturepadForm1, SaveRefusesToWriteWhatItCannotWriteWhole)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        Shown shown;
        QString message;
    } cases[] = {
        {"pitch byte without an item",
         matchFile({7, 1, 1, 1}),
         {"", "Cloudy", "Humid", "Low Chances of Rain"},
         "Choose an item in the Pitch Type list."},
        {"weather byte without an item",
         matchFile({1, 5, 1, 1}),
         {"Green", "", "Humid", "Low Chances of Rain"},
         "Choose an item in the Weather list."},
        {"temperature byte without an item",
         matchFile({1, 1, 1, 5}),
         {"Green", "Cloudy", "", "Low Chances of Rain"},
         "Choose an item in the Temprature list."},
        {"rain forecast byte without an item",
         matchFile({1, 1, 255, 1}),
         {"Green", "Cloudy", "Humid", ""},
         "Choose an item in the Rain Forecast list."},
        {"file ending before the temperature byte",
         matchFile({1, 1, 1, 1}, 310),
         {"Green", "Cloudy", "", "Low Chances of Rain"},
         "holds 310 bytes: too short to be a match file, which holds at least 311."},
        {"file ending inside the conditions",
         matchFile({1, 1, 1, 1}, 305),
         {"Green", "Cloudy", "", ""},
         "holds 305 bytes: too short to be a match file, which holds at least 311."},
        {"empty file", {}, {"", "", "", ""}, "holds 0 bytes: too short to be a match file, which holds at least 311."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QString path = write("MATCH.GAM", c.bytes);
        open(path);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_TRUE(boxes.shown().isEmpty());
        // Even with every list chosen, a short file is not lengthened.
        if (c.bytes.size() < 311) {
            for (int n = 1; n <= 4; ++n)
                combo(n)->setCurrentIndex(0);
        }
        save();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains(c.message)) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(boxes.texts()[0].endsWith(nothingSaved));
        // No refused save changes the file's bytes or its length.
        EXPECT_EQ(readFile(path), c.bytes);
    }
}

TEST_F(FixturepadForm1, AListLeftEmptyByOpenIsSavedOnceAnItemIsPicked)
{
    // Pitch code 9 has no item, so the Pitch list opens empty.
    const QString path = write("MATCH.GAM", matchFile({9, 1, 1, 1}));
    open(path);
    pick(1, "Hard");
    save();
    // Picking "Hard" fills the empty list, and its code 3 is written.
    EXPECT_EQ(readFile(path), matchFile({3, 1, 1, 1}));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(FixturepadForm1, OpenCreatesAMissingFileWhichSaveDoesNotLengthen)
{
    const QString path = dir.filePath("NEW.GAM");
    open(path);
    // Opening a missing path creates it as an empty file.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(shown(), Shown({"", "", "", ""}));
    EXPECT_TRUE(boxes.shown().isEmpty());
    for (int n = 1; n <= 4; ++n)
        combo(n)->setCurrentIndex(1);
    save();
    EXPECT_EQ(boxes.texts(),
              QStringList({QString("The match file %1 holds 0 bytes: too short to be a match file, which holds at "
                                   "least 311.")
                               .arg(platform::shownPath(path))
                           + nothingSaved}));
    // The refused save leaves the created file at 0 bytes.
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(FixturepadForm1, AFileThatCannotBeOpenedIsNamedAndNoneIsCurrent)
{
    const QString fifo = dir.filePath("PIPE.GAM");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("FOLDER.GAM");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString readOnly = write("LOCKED.GAM", matchFile({1, 1, 1, 1}));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    const struct
    {
        const char* what;
        QString path;
    } cases[] = {
        {"a pipe", fifo},
        {"a folder", folder},
        {"a file in a missing folder", dir.filePath("missing/MATCH.GAM")},
        {"a read-only file", readOnly},
    };
    const QByteArray earlierBytes = matchFile({2, 2, 2, 2});
    const QString earlier = write("EARLIER.GAM", earlierBytes);
    // Within this scope the read-only file is refused for writing too.
    const testsupport::PermissionsEnforced asAnyUser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // A good file is opened first, so each failed open must also drop it as the current file.
        open(earlier);
        open(c.path);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith(
            QString("The match file %1 cannot be opened for reading and writing: ").arg(platform::shownPath(c.path))))
            << boxes.texts()[0].toStdString();
        EXPECT_EQ(shown(), Shown({"", "", "", ""}));
        for (int n = 1; n <= 4; ++n)
            combo(n)->setCurrentIndex(0);
        save();
        // value(1) gives an empty string when no second message was shown, so the check fails
        // without reading past the list.
        EXPECT_EQ(boxes.texts().value(1), noMatchFile);
        EXPECT_EQ(readFile(earlier), earlierBytes);
    }
}

TEST_F(FixturepadForm1, SaveRefusesAFileReplacedOrDeletedSinceItsOpen)
{
    // Each changes the file, true when it did.
    const struct
    {
        const char* what;
        // Both lambdas capture nothing, so they convert to this plain function pointer.
        bool (*change)(const QString& path);
        bool presentAfter;
    } cases[] = {
        {"replaced",
         [](const QString& p) {
             writeFile(p + ".new", matchFile({3, 3, 3, 3}));
             // Writing beside the file and renaming it over the path leaves a different file
             // there, not just changed bytes in the opened one.
             return QFile::remove(p) && QFile::rename(p + ".new", p);
         },
         true},
        {"deleted", [](const QString& p) { return QFile::remove(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QString path = write("MATCH.GAM", matchFile({1, 1, 1, 1}));
        open(path);
        ASSERT_TRUE(c.change(path));
        pick(1, "Wet");
        save();
        EXPECT_EQ(boxes.texts(),
                  QStringList({QString("The match file %1 has been replaced or deleted since it was opened. Open it "
                                       "again before you save.")
                                   .arg(platform::shownPath(path))
                               + nothingSaved}));
        // The refused save neither creates a deleted file again nor writes into the replacement.
        EXPECT_EQ(QFile::exists(path), c.presentAfter);
        if (c.presentAfter) {
            EXPECT_EQ(readFile(path), matchFile({3, 3, 3, 3}));
        }
    }
}

TEST_F(FixturepadForm1, ClosingWithoutSaveLeavesTheFileAndAnOpenAboutWindow)
{
    const QByteArray bytes = matchFile({6, 2, 2, 4}); // the longest item shown
    const QString path = write("MATCH.GAM", bytes);
    open(path);
    // Saves a screenshot of the window with the file's items shown.
    testsupport::saveScreenshot(&form, "fixturepad-Form1");
    pick(1, "Wet");
    pick(3, "Hot");

    click(3);
    // A second click on About opens no second window; the count below checks that there is one.
    click(3);
    QPointer<about::frmAbout> aboutWindow = about::aboutWindow(suite::Program::Fixturepad);
    ASSERT_NE(aboutWindow, nullptr);
    EXPECT_EQ(aboutWindow->windowTitle(), "About Fixturepad");
    int aboutWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<about::frmAbout*>(window) != nullptr;
    EXPECT_EQ(aboutWindows, 1);

    QSignalSpy ended(&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended);
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The program runs on until its About window is closed too.
    EXPECT_TRUE(aboutWindow->isVisible());
    // Closing the main window does not end the program while its About window is open.
    EXPECT_EQ(ended.count(), 0);
    // The items picked before closing are not written.
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(FixturepadForm1, TheProgramEndsOnceItsAboutWindowIsClosedToo)
{
    click(3);
    QPointer<about::frmAbout> aboutWindow = about::aboutWindow(suite::Program::Fixturepad);
    ASSERT_NE(aboutWindow, nullptr);
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    int closedWithTheMainWindow = -1;
    testsupport::runUntilTheProgramEnds({
        [&] {
            form.close();
            // Counted right after the main window closes, while the About window is still open.
            closedWithTheMainWindow = lastClosed.count();
        },
        [&] { aboutWindow->close(); },
    });
    EXPECT_EQ(closedWithTheMainWindow, 0);
    // The last-window signal comes once, only after the About window is closed too.
    EXPECT_EQ(lastClosed.count(), 1);
}
