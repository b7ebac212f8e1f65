#include "Editor.h"

#include "support/ComboPicks.h"
#include "support/Keys.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

using cardsettertest::Editor;
using cardsettertest::Places;
using testsupport::pressKey;

namespace {

struct ListOpened
{
    const char* list;
    const char* how;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const ListOpened listsOpened[] = {
    {"cmbTeam", "F4", Qt::Key_F4, Qt::NoModifier},   {"cmbTeam", "Alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"cmbType", "F4", Qt::Key_F4, Qt::NoModifier},   {"cmbType", "Alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"cmbName3", "F4", Qt::Key_F4, Qt::NoModifier},  {"cmbName3", "Alt+Down", Qt::Key_Down, Qt::AltModifier},
    {"cmbName14", "F4", Qt::Key_F4, Qt::NoModifier}, {"cmbName14", "Alt+Down", Qt::Key_Down, Qt::AltModifier},
};

} // namespace

TEST(EditorKeys, EscClosesAnOpenListAloneAndExitsOnceNoListIsOpen)
{
    for (const ListOpened& c : listsOpened) {
        SCOPED_TRACE(std::string(c.list) + " opened by " + c.how);
        Editor editor;
        editor.game.writeTeamFile("GWK", cardsettertest::squadWithLineups());
        const QByteArray stored = editor.game.teamFile("GWK");
        editor.load("GWK");
        // Picks not yet saved.
        testsupport::pickItem(editor.place(0), 17);
        testsupport::pickItem(editor.place(16), 18);
        const Places picked = editor.shownPlaces();
        int ends = 0;
        QObject::connect(&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended, &editor.window, [&] { ++ends; });

        QComboBox* list = editor.list(c.list);
        const QString shown = list->currentText();
        testsupport::tabTo(list);
        pressKey(c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
        pressKey(Qt::Key_Escape);

        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->view()->isVisible(); }));
        EXPECT_TRUE(editor.window.isVisible());
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(editor.shownPlaces(), picked);
        EXPECT_EQ(list->currentText(), shown);
        EXPECT_TRUE(editor.boxes.shown().isEmpty());

        // With no list open, Esc is "E&xit".
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(editor.window.isVisible());
        EXPECT_EQ(editor.game.teamFile("GWK"), stored);
    }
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
