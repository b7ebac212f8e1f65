/*
 * Builds the game folder set-up window in one of two frames and carries out its Ok. Ok shows the
 * chosen folder, backs up every team file into the working folder, then writes the folder into the
 * path file; only when both succeed does the window hide and signal completed(). Closing the
 * window by its frame signals closedWithoutSetup() instead.
 */
#include "gamefolder/GameFolderSetup.h"

#include "gamefolder/GameFolderPicker.h"
#include "gamefolder/GamePathFile.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileNames.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Twips.h"
#include "platform/gui/WindowFrame.h"
#include "teamdata/TeamTable.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

namespace gamefolder {

namespace {

// Holds the caption, whether the maximize button stays, the client size and the three controls'
// rectangles, all in twips for the twips helpers.
struct Layout
{
    const char* caption;
    bool maximizeButton;
    QSize client;
    QRect drive1;
    QRect dir1;
    QRect command1;
};

// In twips. Backfill's frame is a little larger, with its controls set a little further in.
Layout layoutOf(GameFolderSetup::Frame frame)
{
    if (frame == GameFolderSetup::Frame::Backfill)
        return {"Tallybook",           false, {5520, 4080}, {240, 240, 3495, 315}, {240, 720, 3495, 3120},
                {3960, 240, 1335, 495}};
    return {"Form2", true, {4920, 3600}, {120, 120, 3375, 315}, {120, 540, 3375, 2940}, {3600, 120, 1215, 495}};
}

} // namespace

// m_picker is made from m_workingFolder, which works only because that member is declared, and so
// initialised, before m_picker.
GameFolderSetup::GameFolderSetup(Frame frame, QString workingFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_workingFolder(std::move(workingFolder))
    , m_picker(new GameFolderPicker(this, m_workingFolder))
    , m_command1(platform::makeControlAt<QPushButton>(this, QStringLiteral("Command1"), layoutOf(frame).command1,
                                                      QStringLiteral("Ok")))
{
    using platform::twipsRect;
    const Layout layout = layoutOf(frame);
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString::fromLatin1(layout.caption));
    setWindowIcon(platform::suiteIcon());
    if (!layout.maximizeButton)
        platform::removeMaximizeButton(this);
    resize(platform::twipsSize(layout.client));
    m_picker->drive1()->setGeometry(twipsRect(layout.drive1));
    m_picker->dir1()->setGeometry(twipsRect(layout.dir1));
    connect(m_command1, &QPushButton::clicked, this, &GameFolderSetup::Command1_Click);
}

QString GameFolderSetup::requestText()
{
    return QStringLiteral("Please Specify the location where your Wicketfall is located  For example-> "
                          "c:\\program files\\seamhaven\\wicketfall");
}

void GameFolderSetup::Command1_Click()
{
    const QString folder = m_picker->gameFolder();
    platform::MessageBox::show(this, folder);
    // A failed backup ends Ok with the window still up, so the user can pick another folder, and
    // the path file is not written.
    if (!backUpTeamFiles(folder))
        return;

    const GamePathFile pathFile(m_workingFolder);
    QString error;
    if (!pathFile.write(folder, &error)) {
        platform::MessageBox::show(this,
                                   QStringLiteral("The game folder cannot be stored in %1: %2")
                                       .arg(platform::shownPath(pathFile.path()), error));
        return;
    }
    // hide() does not run closeEvent, so a completed set-up never also signals closedWithoutSetup.
    hide();
    emit completed();
}

bool GameFolderSetup::backUpTeamFiles(const QString& gameFolder)
{
    // Stops at the first file that cannot be copied; the backups made before it stay.
    for (const teamdata::Team& team : teamdata::teamTable) {
        const QString source = platform::gameFilePath(gameFolder, team.file());
        const QString backup = platform::pathInFolder(m_workingFolder, team.backupFileName());
        QString error;
        if (!platform::copyFileReplacing(source, backup, &error)) {
            platform::MessageBox::show(this,
                                       QStringLiteral("The team file %1 cannot be backed up to %2: %3\n\nPlease "
                                                      "choose the folder where Wicketfall is installed.")
                                           .arg(platform::shownPath(source), platform::shownPath(backup), error));
            return false;
        }
    }
    return true;
}

void GameFolderSetup::closeEvent(QCloseEvent* event)
{
    // The base handler leaves the event accepted, so the window closes before the signal goes out.
    QWidget::closeEvent(event);
    emit closedWithoutSetup();
}

} // namespace gamefolder
