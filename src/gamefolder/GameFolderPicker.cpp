/*
 * Keeps a drive list and a folder list in step. The constructor and setGameFolder move the folder
 * list first, then set the drive list from the folder it ended on. A drive change moves the folder
 * list to that drive, and puts the drive list back when the drive cannot be opened.
 */
#include "gamefolder/GameFolderPicker.h"

#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/MessageBox.h"

#include <QWidget>

namespace gamefolder {

GameFolderPicker::GameFolderPicker(QWidget* parent, const QString& startFolder)
    : QObject(parent)
    , m_drive1(new platform::DriveListBox(parent))
    , m_dir1(new platform::DirListBox(parent))
{
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setPath(startFolder);
    // The drive is taken from the folder list's actual path, so the two lists agree even when the
    // start folder could not be opened.
    m_drive1->setDrive(m_dir1->path());
    connect(m_drive1, &platform::DriveListBox::changed, this, &GameFolderPicker::Drive1_Change);
}

QString GameFolderPicker::gameFolder() const
{
    return m_dir1->path();
}

bool GameFolderPicker::setGameFolder(const QString& folder)
{
    if (!m_dir1->setPath(folder))
        return false;
    m_drive1->setDrive(m_dir1->path());
    return true;
}

void GameFolderPicker::Drive1_Change()
{
    const QString drive = m_drive1->drive();
    // Back on the drive the folder list is already on, it stays where it was.
    if (m_drive1->driveOf(m_dir1->path()) == drive)
        return;
    if (!m_dir1->setPath(drive)) {
        platform::MessageBox::show(m_drive1->window(), QStringLiteral("Drive Not available"));
        // Putting the drive list back on the folder's drive keeps the two lists from disagreeing.
        m_drive1->setDrive(m_dir1->path());
    }
}

} // namespace gamefolder
