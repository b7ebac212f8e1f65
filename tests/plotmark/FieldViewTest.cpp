/*
 * Drives Plotmark's field view through the shared fixture. Clicking Command3 on the editor builds
 * or reshows a Form2 window whose QLabel markers, one per entry of positionTable, show for the
 * codes the nine boxes hold. The FieldView fixture reads that window through form.fieldView() and
 * finds markers by the names markerName gives. Several tests end a view with back() or close() and
 * then check that the editor's controls are enabled again.
 */
#include "Plotmark.h"

#include "plotmark/PositionTable.h"

#include <QLabel>

using testsupport::child;

namespace {

class FieldView : public plotmarktest::Plotmark
{
protected:
    // Null until the first viewField(); after that it returns the same window whether that window
    // is hidden or shown.
    plotmark::Form2* view() { return form.fieldView(); }
    QLabel* marker(const QString& name) { return child<QLabel>(view(), name); }

    // The names of the markers shown, in code order.
    QStringList shownMarkers()
    {
        QStringList names;
        for (const plotmark::Position& position : plotmark::positionTable()) {
            // Walks the table rather than the boxes, so the order follows the codes. Boxes 00 05
            // 3A 59 FF 10 0A 4F 26 give Label00, Label5, Label60 (0A), Label10, Label26, Label78
            // (3A), Label89 (4F) and Label59.
            if (!marker(plotmark::markerName(position.code))->isHidden())
                names.append(plotmark::markerName(position.code));
        }
        return names;
    }

    // Command1 on the view is Back; on the editor the same name is the Open button.
    void back() { QTest::mouseClick(child<QPushButton>(view(), "Command1"), Qt::LeftButton); }

    // While the view is up, the editor's Command1, Command2 and Command11 and its nine code boxes
    // are disabled, and they are enabled again once the view goes.
    void expectEditing(bool enabled)
    {
        for (const char* name : {"Command1", "Command2", "Command11"})
            EXPECT_EQ(button(name)->isEnabled(), enabled) << name;
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(box(k)->isEnabled(), enabled) << k;
        // The view can be built again, and About shown, at any time.
        EXPECT_TRUE(button("Command3")->isEnabled());
        EXPECT_TRUE(button("Command4")->isEnabled());
    }
};

TEST_F(FieldView, IsMadeOnFirstUseWithNinetyHiddenMarkersOnTheGround)
{
    EXPECT_EQ(view(), nullptr);
    viewField(); // every box empty
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->isVisible());
    EXPECT_EQ(view()->windowTitle(), "Field View");
    EXPECT_FALSE(view()->windowIcon().isNull());
    // 9840 x 8190 twips at 15 twips a pixel give 656 x 546.
    EXPECT_EQ(view()->size(), QSize(656, 546)); // 9840 x 8190 twips
    auto* backButton = child<QPushButton>(view(), "Command1");
    EXPECT_EQ(backButton->text(), "Back");
    EXPECT_EQ(backButton->toolTip(), "Click To Go Back To Plotmark");
    // Back sits in the top-right quarter: its left edge lies past three quarters of the width and
    // its bottom lies above a quarter of the height.
    EXPECT_GT(backButton->geometry().left(), view()->width() * 3 / 4);
    EXPECT_LT(backButton->geometry().bottom(), view()->height() / 4);
    EXPECT_TRUE(shownMarkers().isEmpty());

    const struct
    {
        const char* name;
        const char* caption;
        QPoint place; // pixels: twips / 15
    } markers[] = {
        {"Label00", "00", {312, 528}}, {"Label60", "0A", {216, 328}}, {"Label10", "10", {72, 304}},
        {"Label11", "11", {0, 272}},   {"Label89", "4F", {280, 224}}, {"Label59", "59", {240, 208}},
        {"Label39", "39", {616, 256}},
    };
    for (const auto& m : markers) {
        QLabel* label = marker(m.name);
        EXPECT_EQ(label->text(), m.caption) << m.name;
        // Each marker is a 17 x 17 square whose top left is the place given in the row.
        EXPECT_EQ(label->geometry(), QRect(m.place, QSize(17, 17))) << m.name;
        EXPECT_TRUE(label->font().bold()) << m.name;
        // The caption stands at the top left of its square, as the game's own markers do.
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << m.name;
    }
    // Every marker is shown whole in the view.
    for (const plotmark::Position& position : plotmark::positionTable())
        EXPECT_TRUE(view()->rect().contains(marker(plotmark::markerName(position.code))->geometry())) << position.code;
}

TEST_F(FieldView, ShowsTheMarkersOfTheOpenedCodesWhileTheEditorWaits)
{
    open(writeField("field.dat"));
    viewField();
    // 00 05 3A 59 FF 10 0A 4F 26: FF has no place on the ground.
    EXPECT_EQ(shownMarkers(),
              QStringList({"Label00", "Label5", "Label60", "Label10", "Label26", "Label78", "Label89", "Label59"}));
    // The editor stays shown but cannot be edited while the view is up.
    expectEditing(false);
    EXPECT_TRUE(form.isVisible());
    // boxes is the message-box script, so opening and viewing showed no message.
    EXPECT_TRUE(boxes.texts().isEmpty());
    testsupport::saveScreenshot(view(), "plotmark-field-view");
    testsupport::saveScreenshot(&form, "plotmark-editor-while-viewing");
}

// Each row types its texts into boxes 1 onward and leaves the rest empty. A box that names no
// place is passed over without a message, leading zeros and lower case are read, and a code typed
// twice shows one marker.
TEST_F(FieldView, ShowsTheCodesTypedAndPassesOverBoxesThatNameNoPlace)
{
    const struct
    {
        QStringList texts;
        QStringList markers;
    } cases[] = {
        {{}, {}},
        {{"0", "00", "000"}, {"Label00"}},
        {{"3a"}, {"Label78"}},
        {{"26", "", "26"}, {"Label26"}},
        {{"9", "09"}, {"Label9"}},
        {{"0", "59"}, {"Label00", "Label59"}},
        {{"5A", "FF", "zz", " 5", "-1", "100", "5 ", "4f"}, {"Label89"}},
    };
    // back() after each row hides the markers, so the next row's view starts with none shown.
    for (const auto& c : cases) {
        typeAll(c.texts);
        viewField();
        EXPECT_EQ(shownMarkers(), c.markers) << c.texts.join(',').toStdString();
        back();
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(FieldView, EveryCodeFrom00To59ShowsItsOwnMarker)
{
    viewField();
    QStringList shown;
    for (const plotmark::Position& position : plotmark::positionTable()) {
        // Calls FieldView directly with one code at a time. Markers already shown stay shown, so
        // the count grows by one at each step until it reaches the table's size.
        view()->FieldView({plotmark::positionCodeText(position.code)});
        const QString name = plotmark::markerName(position.code);
        shown.append(name);
        EXPECT_EQ(marker(name)->text(), plotmark::markerCaption(position.code));
        EXPECT_EQ(shownMarkers().size(), shown.size()) << name.toStdString(); // one more each time, none hidden
    }
    testsupport::saveScreenshot(view(), "plotmark-field-view-every-marker");
}

TEST_F(FieldView, BackHidesEveryMarkerAndGivesTheEditorBack)
{
    open(writeField("field.dat"));
    viewField();
    // Back only hides the window; the next viewField reshows this same object.
    plotmark::Form2* first = view();
    back();
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(shownMarkers().isEmpty());
    expectEditing(true);

    // A new view shows only the codes the boxes hold now; the window is the one made first.
    typeAll({"1", "2"});
    viewField();
    EXPECT_EQ(view(), first);
    EXPECT_EQ(shownMarkers(), QStringList({"Label1", "Label2"}));
}

TEST_F(FieldView, ClosingTheViewActsAsBack)
{
    typeAll({"11", "22"});
    viewField();
    // Closing the window takes the same path as Back: markers are hidden and editing is enabled
    // again.
    view()->close();
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(shownMarkers().isEmpty());
    expectEditing(true);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
