#include "TallybookRun.h"

#include "about/frmAbout.h"
#include "gamefolder/GameFolderPicker.h"
#include "gamefolder/GameFolderSetup.h"
#include "support/FolderClicks.h"
#include "support/Keys.h"

#include <QAction>
#include <QLabel>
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
    child<QAction>(&form, "mnuResetpath")->trigger();
    EXPECT_FALSE(form.isVisible());
    return form.setupWindow();
}

} // namespace tallybooktest
