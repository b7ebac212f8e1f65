#pragma once

#include <QComboBox>
#include <QStringList>

namespace platform {

// The drive list of a folder picker: the file system root and the mounted volumes. A drive is
// listed even when it cannot be read at the moment; whoever moves to it finds out.
class DriveListBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // The root folders of the drives this system has now.
    static QStringList systemDrives();

    // Replaces the drives listed (the system's by default) and keeps the choice on the drive that
    // holds the one chosen before, without a change.
    void setDrives(const QStringList& roots);

    // The chosen drive's root folder, as the platform spells it ("/", "C:\").
    QString drive() const;
    // Chooses the drive that holds `path`, which may be any folder on it; a change of choice
    // emits changed().
    void setDrive(const QString& path);
    // The listed drive that holds `path` (the longest root that is a prefix of it), or empty.
    QString driveOf(const QString& path) const;

signals:
    void changed();

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
};

} // namespace platform
