#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace platform {
class DirListBox;
class DriveListBox;
} // namespace platform

namespace gamefolder {

// A drive list and a folder list that act as one: choosing a drive moves the folder list to it, and
// the folder list's current folder, the one opened last, is the chosen game folder. The window that
// carries them places them.
class GameFolderPicker : public QObject
{
    Q_OBJECT

public:
    // Makes `Drive1` and `Dir1` as children of `parent`, both starting at `startFolder`.
    GameFolderPicker(QWidget* parent, const QString& startFolder);

    platform::DriveListBox* drive1() const { return m_drive1; }
    platform::DirListBox* dir1() const { return m_dir1; }

    // The chosen folder, as the folder list gives it.
    QString gameFolder() const;
    // Opens `folder` in both lists, as a stored game folder is taken up again; false, with nothing
    // changed, when it is not a folder that can be read.
    bool setGameFolder(const QString& folder);

private:
    void Drive1_Change();

    platform::DriveListBox* m_drive1;
    platform::DirListBox* m_dir1;
};

} // namespace gamefolder
