#pragma once

#include "gamefolder/GameFolderSetup.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace gamefolder {

// The game folder set-up standing in for a program's main window while the game folder is not
// known, as Tallybook and Backfill both need it: at the start without Path1.TXT, and after
// "ResetPath". The set-up is made on first need and kept.
class SetupStandIn
{
public:
    // `requestTitle` is the title of the box that asks for the folder; empty for the program's own.
    SetupStandIn(GameFolderSetup::Frame frame, QString workingFolder, QWidget* mainWindow, QString requestTitle = {});
    ~SetupStandIn();

    // The program's start: the main window when Path1.TXT is there; otherwise the user is asked to
    // point at the game folder, and the set-up shows in the main window's place.
    void start();

    // Hides the main window and shows the set-up; "Ok" brings the main window back, with the focus on the
    // control that had it, and closing the set-up while the main window is hidden ends the program.
    void showSetup();

    // The set-up window, once it has been needed.
    GameFolderSetup* window() const { return m_setup.get(); }

private:
    void bringBackMainWindow();

    GameFolderSetup::Frame m_frame;
    QString m_workingFolder;
    QWidget* m_mainWindow;
    QString m_requestTitle;
    std::unique_ptr<GameFolderSetup> m_setup;
    QPointer<QWidget> m_focusBack; // the main window's control with the focus when the set-up took its place
};

} // namespace gamefolder
