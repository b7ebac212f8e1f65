#pragma once

#include "platform/core/SingleInstance.h"
#include "suite/Programs.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace gamefolder {
class GameFolderPicker;
}

namespace packinstall {

// Where an installer keeps its own files (config.ini and the rest) and the lock that tells a second
// instance it is not alone. Tests give temporary folders.
struct InstallerFolders
{
    QString program;
    platform::LockPlaces lock;

    // The folder of the executable, and the user's own places for locks.
    static InstallerFolders ofThisProgram();
};

// What sets one installer's start-up apart from the other's; every text the set-up shows is here.
struct InstallerProfile
{
    // Where the program's own step of its start comes: right after the check for another instance,
    // or once config.ini is known to be there.
    enum class OwnStep { AfterInstanceCheck, AfterConfigCheck };

    suite::Program program;
    QString alreadyRunningText;
    QString configMissingText;
    QString prompt; // Label1
    OwnStep ownStep;
    // A confirm button of its own, "&Ok" (Command5), beside the program's Command1.
    bool okButton;
    // Where the program's Command1 goes (twips) when it starts configured, to fill the hidden picker's place.
    std::optional<QRect> configuredCommand1;

    static const InstallerProfile& liverybox();
    static const InstallerProfile& bannerwell();
};

// The start-up both installers run in their first window: one instance at a time, config.ini beside
// the program required, and while it is empty the game folder picked in Drive1 and Dir1, confirmed,
// proved by the game's user.ini and stored in config.ini once. The folder left in the picker is the
// game folder of everything that follows.
//
//     m_setup = std::make_unique<InstallerSetup>(InstallerProfile::bannerwell(), this, m_command1, folders);
//     if (!m_setup->start([this] { readPresetNames(); }))
//         return; // the program has ended
//     show();
//     ...
//     if (!m_setup->confirm())
//         return; // still unconfigured
//
// It makes Label1, Drive1, Dir1 and, when the profile has one, Command5 in the window's left column.
class InstallerSetup : public QObject
{
    Q_OBJECT

public:
    // `command1` is the program's own button, which the profile may move; it may be null when the
    // profile moves nothing.
    InstallerSetup(const InstallerProfile& profile, QWidget* window, QPushButton* command1, InstallerFolders folders);
    ~InstallerSetup() override;

    // The start sequence, run by the window's load before the window is shown; `ownStep` runs at the
    // profile's place in it. False when it has ended the program: another instance runs, config.ini is
    // missing or cannot be read, or the folder it names cannot be opened.
    [[nodiscard]] bool start(const std::function<void()>& ownStep = {});

    // The confirm operation: while unconfigured, asks whether the picker's folder is the game's, proves it
    // by its user.ini and stores it in config.ini. True when the program is configured afterwards (at once,
    // without a question, when it was already).
    bool confirm();

    // Whether config.ini names the game folder, since the start or a confirmation in this run.
    bool isConfigured() const { return m_configured; }
    // The picker's current folder: the stored one when the program started configured.
    QString gameFolder() const;
    const InstallerFolders& folders() const { return m_folders; }
    QString configPath() const;

    gamefolder::GameFolderPicker* picker() const { return m_picker; }

private:
    void Command5_Click();
    // The configured or unconfigured look, and the stored folder in the picker; false when the program
    // has ended.
    bool takeUpConfig();
    // Whether config.ini holds a folder by now, stored by another program; when it does, the set-up goes
    // on as a start with it would. True also when that has ended the program.
    bool storedMeanwhile();
    void endWith(const QString& text);

    const InstallerProfile& m_profile;
    QWidget* m_window;
    QPushButton* m_command1;
    InstallerFolders m_folders;
    std::unique_ptr<platform::SingleInstance> m_instance;
    bool m_configured = false;

    QLabel* m_label1;
    gamefolder::GameFolderPicker* m_picker;
    QPushButton* m_command5 = nullptr;
};

} // namespace packinstall
