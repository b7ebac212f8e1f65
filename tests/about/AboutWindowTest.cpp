/*
 * Tests the about window that four programs of the suite share. about::showAbout opens one window
 * per program or raises the one already open, and about::aboutWindow returns that program's live
 * window or null. The tests check each program's texts, picture and window icon, the window's
 * fixed size and buttons, every way of closing it, and Enter on System Info. Windows stay alive
 * unless deleted, so the fixture's TearDown removes any that are left and each test starts with
 * none open.
 */
#include "about/frmAbout.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "support/CaseNames.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using about::frmAbout;
using suite::Program;

namespace {

// These are the programs whose windows TearDown deletes, so a program left out of this list would
// keep its window into the next test.
const Program aboutPrograms[] = {Program::Tallybook, Program::Plotmark, Program::Fixturepad, Program::Cardsetter};

// Reads a label and a text edit alike, because Cardsetter puts its credit in a QTextEdit. A null
// widget or any other widget type gives an empty string, so a missing child fails the text
// comparison instead of crashing.
QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return edit->toPlainText();
    return {};
}

// Renders the icon as a square of the given size and converts it to one pixel format, so two icons
// compare pixel for pixel whatever format each was loaded in.
QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns true when every pixel has alpha zero, and also for an image that has no pixels; the
// Icon::None case relies on it.
bool allClear(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// Collects the visible about windows among the top-level widgets, so a test can check that a
// second show did not open another window.
QList<frmAbout*> openAboutWindows()
{
    QList<frmAbout*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmAbout*>(widget); window && window->isVisible())
            windows.append(window);
    return windows;
}

class AboutWindow : public ::testing::Test
{
protected:
    // aboutWindow gives null once a program's window is gone, and deleting null does nothing, so
    // this is correct whichever windows are still open.
    void TearDown() override
    {
        for (const Program program : aboutPrograms)
            delete about::aboutWindow(program);
    }
};

} // namespace

TEST_F(AboutWindow, ShowsEachProgramsTextsAndIcons)
{
    // Names the window icon that each program is expected to carry: none, the suite's, or
    // Fixturepad's own.
    enum class Icon { None, Suite, Fixturepad };
    struct Case
    {
        Program program;
        const char* caption;
        const char* title;
        // The object name of the widget that holds the credit, because Cardsetter uses a text edit
        // named Text1 where the others use lblDescription.
        const char* creditIn;
        const char* credit;
        const char* feedback;
        const char* picture;
        Icon windowIcon;
    };
    // Cardsetter's feedback runs on to the address after a blank; the others break the line before it.
    const Case cases[] = {
        {Program::Tallybook, "About Tallybook", "Tallybook", "lblDescription",
         "Tallybook by the Wicketfall tools authors\nPlayer records for every squad of the game",
         "Please send your feedback and bug reports to\nfeedback@wicketfalltools.example.org", "picIcon", Icon::None},
        {Program::Plotmark, "About Plotmark", "Plotmark", "lblDescription",
         "Plotmark by the Wicketfall tools authors, with thanks to the players who mapped the game's fielding "
         "positions",
         "Please send your feedback and bug reports to\nfeedback@wicketfalltools.example.org", "picIcon", Icon::Suite},
        {Program::Fixturepad, "About Fixturepad", "Fixturepad", "lblDescription",
         "Fixturepad by the Wicketfall tools authors\nPitch, weather and temperature of a match",
         "Please send your feedback and bug reports to\nfeedback@wicketfalltools.example.org", "Picture1",
         Icon::Fixturepad},
        {Program::Cardsetter, "About Player Cardsetter", "Wicketfall Player Cardsetter", "Text1",
         "Player Cardsetter by the Wicketfall tools authors, with thanks to the players who tried out its line-ups",
         "Please send your feedback and bug reports to feedback@wicketfalltools.example.org", "picIcon", Icon::Suite},
    };
    for (const Case& c : cases) {
        // One test runs all four programs, so each failure is labelled with the caption of the
        // window under test.
        SCOPED_TRACE(c.caption);
        frmAbout* window = about::showAbout(c.program);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(textOf(window->findChild<QWidget*>("lblTitle")), c.title);
        EXPECT_EQ(textOf(window->findChild<QWidget*>("lblVersion")), "Version 1.0.0");
        EXPECT_TRUE(textOf(window->findChild<QWidget*>(c.creditIn)).contains("the Wicketfall tools authors"));
        EXPECT_TRUE(
            textOf(window->findChild<QWidget*>("lblDisclaimer")).endsWith("feedback@wicketfalltools.example.org"));
        EXPECT_EQ(textOf(window->findChild<QWidget*>(c.creditIn)), c.credit);
        EXPECT_EQ(textOf(window->findChild<QWidget*>("lblDisclaimer")), c.feedback);
        if (c.program == Program::Cardsetter) {
            // Cardsetter's credit sits in Text1, so its window must not also carry a
            // lblDescription.
            EXPECT_EQ(window->findChild<QWidget*>("lblDescription"), nullptr);
        }

        // The picture's object name differs by program (Fixturepad uses Picture1), but every
        // program shows the suite icon there at 32 pixels, even Fixturepad, whose window icon is
        // its own.
        const auto* picture = window->findChild<QLabel*>(c.picture);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  imageOf(platform::suiteIcon(), 32));

        switch (c.windowIcon) {
        case Icon::None:
            // The Tallybook window has no icon set, so the icon is sampled at 16 pixels and must
            // be fully transparent.
            EXPECT_TRUE(allClear(imageOf(window->windowIcon(), 16)));
            break;
        case Icon::Suite:
            EXPECT_EQ(imageOf(window->windowIcon(), 32), imageOf(platform::suiteIcon(), 32));
            break;
        case Icon::Fixturepad:
            EXPECT_EQ(imageOf(window->windowIcon(), 32), imageOf(platform::fixturepadIcon(), 32));
            break;
        }
    }
}

TEST_F(AboutWindow, IsAFixedDialogWithOkAsDefaultAndFirst)
{
    frmAbout* window = about::showAbout(Program::Tallybook);
    // An exact size with the minimum and maximum sizes equal means the user cannot resize the
    // window.
    EXPECT_EQ(window->size(), QSize(382, 237));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // With no parent and no modality it is a separate top-level window, and the calling program
    // stays usable while it is open.
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_FALSE(window->isModal());

    auto* ok = window->findChild<QPushButton*>("cmdOK");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(window->findChild<QPushButton*>("cmdSysInfo")->text(), "&System Info...");
    const QWidget* focused = nullptr;
    // Focus arrives through the event loop after the window is shown, so the test waits for it; on
    // failure the message names the widget that holds the focus instead.
    EXPECT_TRUE(QTest::qWaitFor([ok, &focused] { return (focused = QApplication::focusWidget()) == ok; }))
        << "the focus is in " << (focused ? focused->objectName().toStdString() : "nothing");
}

namespace {

// Each way of closing the window, with the program whose window it is.
struct Closing
{
    const char* what;
    Program program;
    // The action that closes the window, given the window that showAbout returned.
    std::function<void(frmAbout*)> close;
};

// GoogleTest would otherwise print a case as raw bytes, since a std::function has no printable
// form, so each case is printed by its name.
void PrintTo(const Closing& closing, std::ostream* out)
{
    *out << closing.what;
}

// Deriving from AboutWindow makes its TearDown run after each closing case as well.
class AboutWindowClosing : public AboutWindow, public ::testing::WithParamInterface<Closing>
{
};

} // namespace

TEST_P(AboutWindowClosing, DestroysItAndTheNextClickMakesItAnew)
{
    const Closing& c = GetParam();
    QPointer<frmAbout> first = about::showAbout(c.program);
    // Key clicks only reach an active window, so the test waits until the window is activated
    // before closing it.
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first->isActiveWindow(); }));
    c.close(first);
    // The window must actually be destroyed, which the QPointer shows by turning null; the wait
    // allows destruction to happen later through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&first] { return first.isNull(); }));
    // Once a program's window is destroyed, its entry is cleared, so the next showAbout has to
    // build a new window.
    EXPECT_EQ(about::aboutWindow(c.program), nullptr);

    frmAbout* again = about::showAbout(c.program);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(textOf(again->findChild<QWidget*>("lblVersion")), "Version 1.0.0");
}

const Closing closings[] = {
    {"OK", Program::Tallybook,
     [](frmAbout* w) { QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); }},
    {"Esc", Program::Plotmark, [](frmAbout* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    {"close box", Program::Fixturepad, [](frmAbout* w) { w->close(); }},
    {"Enter on OK", Program::Tallybook,
     [](frmAbout* w) {
         w->findChild<QPushButton*>("cmdOK")->setFocus();
         // The key goes to whichever widget really holds the focus, so the check also fails if
         // setFocus did not take effect.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
     }},
    {"Enter on the credit box", Program::Cardsetter,
     [](frmAbout* w) {
         w->findChild<QTextEdit*>("Text1")->setFocus();
         // Return in the multi-line credit box must close the window, not add a line to the text.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
     }},
};

INSTANTIATE_TEST_SUITE_P(AboutWindow, AboutWindowClosing, ::testing::ValuesIn(closings),
                         [](const auto& info) { return testsupport::caseName(info.param.what); });

TEST_F(AboutWindow, ASecondClickBringsTheSameWindowToTheFront)
{
    frmAbout* window = about::showAbout(Program::Plotmark);
    // Another window is made active first, so the second showAbout has to raise the about window
    // to become active again.
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&mainWindow] { return mainWindow.isActiveWindow(); }));

    // The second call returns the same window instead of building a new one.
    EXPECT_EQ(about::showAbout(Program::Plotmark), window);
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    // Only one about window is open, so the second call made no duplicate.
    EXPECT_EQ(openAboutWindows(), QList<frmAbout*>{window});
}

TEST_F(AboutWindow, EnterOnSystemInfoLooksUpInsteadOfClosing)
{
    QPointer<frmAbout> window = about::showAbout(Program::Cardsetter);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window->isActiveWindow(); }));
    // While messages exists it records each message box shown, so the test can read the box's text
    // and title.
    platform::MessageBox::Script messages;
    window->findChild<QPushButton*>("cmdSysInfo")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "System Information Is Unavailable At This Time");
    // Cardsetter's box carries the title "Project1", whereas Tallybook's in the System Info test
    // carries its program name.
    EXPECT_EQ(messages.shown()[0].title, "Project1");
    // Lets any pending events, such as a deferred close, run before the check that the window is
    // still alive.
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
}
