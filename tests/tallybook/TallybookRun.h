#pragma once

#include "platform/gui/MessageBox.h"
#include "support/GameFolder.h"
#include "support/Widgets.h"
#include "tallybook/Form1.h"

#include <QSignalSpy>

namespace gamefolder {
class GameFolderSetup;
}

namespace tallybooktest {

// Tallybook over a temporary game folder, its boxes scripted, taken along the ways it starts.
struct TallybookRun
{
    ~TallybookRun();

    void startWithPathFile();
    // The first start, which asks for the game folder and shows the set-up.
    gamefolder::GameFolderSetup* startWithoutPathFile();
    // Opens the game folder in the shown set-up and presses "Ok".
    void setUp();
    // Australia loaded and its third player clicked, in the active window.
    void showPlayer();
    // Started with Path1.TXT, a player shown and saved by a click on the save button, which leaves the
    // focus on it, then "ResetPath" chosen by keys.
    gamefolder::GameFolderSetup* resetPathAfterASave();

    testsupport::GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Tallybook};
    platform::MessageBox::Script boxes;
    tallybook::Form1 form{game.workingFolder()};
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};
};

} // namespace tallybooktest
