/*
 * Checks how the editor answers Esc, Return and keypad Enter. The first test opens each kind of
 * list with F4 or Alt+Down and closes it with Esc, requiring that the unsaved picks and the list's
 * text survive; then a final Esc with no list open ends the program without writing the file. The
 * second test hands pressEachInAFreshWindow a control, a key and a check for each press, along
 * with a way to reach the editor's window.
 */
#include "Editor.h"

#include "support/ComboPicks.h"
#include "support/Keys.h"
#include "support/Widgets.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

using cardsettertest::Editor;
using cardsettertest::Places;
using testsupport::pressKey;

TEST(EditorKeys, EscClosesAnOpenListAloneAndExitsOnceNoListIsOpen)
{
    Editor editor;
    editor.game.writeTeamFile("GWK", cardsettertest::squadWithLineups());
    const QByteArray stored = editor.game.teamFile("GWK");
    editor.load("GWK");
    // Picks not yet saved.
    testsupport::pickItem(editor.place(0), 17);
    testsupport::pickItem(editor.place(16), 18);
    // The picks that every Esc on an open list must leave untouched.
    const Places picked = editor.shownPlaces();

    // Every kind of list, each opened by one of the two keys that open a list; the program must run on
    // through each Esc and end only with the last.
    const struct
    {
        const char* list;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } opened[] = {
        {"cmbTeam", Qt::Key_F4, Qt::NoModifier},
        {"cmbType", Qt::Key_Down, Qt::AltModifier},
        {"cmbName3", Qt::Key_Down, Qt::AltModifier},
        {"cmbName14", Qt::Key_F4, Qt::NoModifier},
    };
    std::vector<std::function<void()>> steps;
    for (const auto& c : opened) {
        // c is copied because the loop variable is gone by the time the steps run; editor and
        // picked live until the test ends, so they are taken by reference.
        steps.push_back([&editor, &picked, c] {
            SCOPED_TRACE(c.list);
            QComboBox* list = editor.list(c.list);
            const QString shown = list->currentText();
            testsupport::tabTo(list);
            pressKey(c.key, c.modifiers);
            // The popup must really be open before Esc is pressed, or the Esc would close the
            // window instead.
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
            pressKey(Qt::Key_Escape);

            EXPECT_TRUE(QTest::qWaitFor([list] { return !list->view()->isVisible(); }));
            EXPECT_TRUE(editor.window.isVisible());
            EXPECT_EQ(editor.shownPlaces(), picked);
            // Esc closes the popup without choosing the item it highlighted.
            EXPECT_EQ(list->currentText(), shown);
            EXPECT_TRUE(editor.boxes.shown().isEmpty());
        });
    }
    // With no list open, Esc is "E&xit".
    steps.push_back([] { pressKey(Qt::Key_Escape); });
    // The program must end on the last Esc and on no earlier step.
    EXPECT_TRUE(testsupport::runUntilTheProgramEnds(steps));
    EXPECT_FALSE(editor.window.isVisible());
    // Leaving with unsaved picks does not write them.
    EXPECT_EQ(editor.game.teamFile("GWK"), stored);
}

TEST(EditorKeys, ReturnAndEnterPressTheFocusedButtonOnceAndNothingElse)
{
    testsupport::pressEachInAFreshWindow<Editor>(
        {
            {"cmdHelp", testsupport::returnKey,
             [](const Editor& e) { EXPECT_EQ(e.boxes.texts(), QStringList{"Read Readme.txt !!"}); }},
            {"cmdWrite", testsupport::keypadEnter,
             [](const Editor& e) { EXPECT_EQ(e.boxes.texts(), QStringList{"Select All Players !!"}); }},
            {"Command2", testsupport::returnKey, [](const Editor& e) { EXPECT_FALSE(e.window.isVisible()); }},
            // Return on a closed list neither opens it nor presses a button.
            {"cmbType", testsupport::returnKey,
             [](const Editor& e) {
                 EXPECT_TRUE(e.boxes.shown().isEmpty());
                 EXPECT_TRUE(e.window.isVisible());
                 EXPECT_FALSE(e.list("cmbType")->view()->isVisible());
                 EXPECT_EQ(e.list("cmbType")->currentText(), "Test Line-Up 1");
             }},
        },
        [](Editor& e) { return &e.window; });
}
