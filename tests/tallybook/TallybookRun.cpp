#include "TallybookRun.h"

#include "about/frmAbout.h"
#include "gamefolder/GameFolderPicker.h"
#include "gamefolder/GameFolderSetup.h"
#include "support/FolderClicks.h"
#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::child;

namespace tallybooktest {

TallybookRun::~TallybookRun()
{
    delete about::aboutWindow(suite::Program::Tallybook);
}

void TallybookRun::startWithPathFile()
{
    game.writePathFile();
    form.Form_Load();
}

gamefolder::GameFolderSetup* TallybookRun::startWithoutPathFile()
{
    form.Form_Load();
    EXPECT_EQ(boxes.shown().size(), 1);
    return form.setupWindow();
}

void TallybookRun::setUp()
{
    gamefolder::GameFolderSetup* setup = form.setupWindow();
    ASSERT_NE(setup, nullptr);
    testsupport::openFolder(setup->picker()->dir1(), game.root());
    QTest::mouseClick(child<QPushButton>(setup, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(form.isVisible());
}

void TallybookRun::showPlayer()
{
    // Picked in a window in use, which has the keys somewhere already.
    testsupport::activate(&form);
    child<QAction>(&form, "mnuAustralia")->trigger();
    QTest::mouseClick(child<QLabel>(&form, "Label3"), Qt::LeftButton);
    ASSERT_TRUE(child<QPushButton>(&form, "Command2")->isEnabled());
}

gamefolder::GameFolderSetup* TallybookRun::resetPathAfterASave()
{
    startWithPathFile();
    showPlayer();
    auto* save = child<QPushButton>(&form, "Command2");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(save->hasFocus());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();
    // As a user chooses it: Alt+P opens "&Path" on its first item, and Return takes it.
    auto* path = child<QMenu>(&form, "mnupath");
    testsupport::pressKey(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([path] { return path->isVisible(); }));
    EXPECT_EQ(path->activeAction(), child<QAction>(&form, "mnuResetpath"));
    testsupport::pressKey(Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    // A window manager hands the activation back to the window that the menu closed over after the
    // program has hidden it, and then to the set-up it maps.
    QApplication::setActiveWindow(&form);
    QApplication::setActiveWindow(form.setupWindow());
    EXPECT_TRUE(form.setupWindow()->isActiveWindow());
    return form.setupWindow();
}

} // namespace tallybooktest
