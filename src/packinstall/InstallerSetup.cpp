#include "packinstall/InstallerSetup.h"

#include "gamefolder/GameFolderPicker.h"
#include "packinstall/InstallerLook.h"
#include "platform/core/FileNames.h"
#include "platform/core/LineFile.h"
#include "platform/core/Presence.h"
#include "platform/core/Programs.h"
#include "platform/core/SingleInstance.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Twips.h"
#include "suite/ProgramRun.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using platform::MessageBox;

namespace packinstall {

namespace {

const QString configName = QStringLiteral("config.ini");

// Both installers keep the set-up in the same places of their left column (twips).
const QPoint label1Place = platform::twipsPoint(120, 1500);
const QRect drive1Place = platform::twipsRect(120, 1920, 3495, 315);
const QRect dir1Place = platform::twipsRect(120, 2400, 3495, 1440);
constexpr QRect command5Place{120, 3960, 1215, 255};

QString confirmationText(const QString& folder)
{
    // The blank that leads the question parts it from the folder.
    return folder + QStringLiteral(" Is this the correct Wicketfall folder ?");
}

QString userIniMissingText()
{
    // The sentences run together as the players know them.
    return QStringLiteral("Cannot find essential Wicketfall files.Please check again if you have chosen the correct "
                          "folder.Merely selecting the folder with the mouse is not sufficient.Please DOUBLE CLICK "
                          "on a folder to choose it");
}

} // namespace

InstallerFolders InstallerFolders::ofThisProgram()
{
    return {platform::programFolder(), platform::LockPlaces::ofThisUser()};
}

const InstallerProfile& InstallerProfile::liverybox()
{
    // The texts run their sentences together after a full stop: the players know them this way.
    static const InstallerProfile profile{
        suite::Program::Liverybox,
        QStringLiteral("Liverybox is already running.Please press Ctrl-Alt-Del if you cannot see the program window "
                       "select Liverybox and choose End Process/Application if this occurs"),
        QStringLiteral("Config.ini missing.Reinstall Liverybox"),
        QStringLiteral("Select your Wicketfall Installation folder"),
        InstallerProfile::OwnStep::AfterInstanceCheck,
        false,
        std::nullopt,
    };
    return profile;
}

const InstallerProfile& InstallerProfile::bannerwell()
{
    // Bannerwell's window has always been captioned Liverybox 1.0, so its text names Liverybox as the
    // process to end; the sentences run together as the players know them.
    static const InstallerProfile profile{
        suite::Program::Bannerwell,
        QStringLiteral("Bannerwell is already running.Please press Ctrl-Alt-Del if you cannot see the program window "
                       "select Liverybox and choose End Process/Application if this occurs"),
        QStringLiteral("Config.ini missing.Reinstall Bannerwell"),
        QStringLiteral("Select your Wicketfall Installation folder and press Ok"),
        InstallerProfile::OwnStep::AfterConfigCheck,
        true,
        QRect(120, 2800, 3495, 1400),
    };
    return profile;
}

InstallerSetup::InstallerSetup(const InstallerProfile& profile, QWidget* window, QPushButton* command1,
                               InstallerFolders folders)
    : QObject(window)
    , m_profile(profile)
    , m_window(window)
    , m_command1(command1)
    , m_folders(std::move(folders))
    , m_instance(std::make_unique<platform::SingleInstance>())
    , m_label1(platform::makeControl<QLabel>(window, QStringLiteral("Label1"), profile.prompt))
    , m_picker(new gamefolder::GameFolderPicker(window, QDir::currentPath()))
{
    setCaptionLook(m_label1, QStringLiteral("Book Antiqua"), 11.25);
    m_label1->move(label1Place);
    m_label1->adjustSize();
    m_picker->drive1()->setGeometry(drive1Place);
    m_picker->dir1()->setGeometry(dir1Place);
    if (profile.okButton) {
        m_command5 = platform::makeControlAt<QPushButton>(window, QStringLiteral("Command5"), command5Place,
                                                          QStringLiteral("&Ok"));
        connect(m_command5, &QPushButton::clicked, this, &InstallerSetup::Command5_Click);
    }
}

InstallerSetup::~InstallerSetup() = default;

QString InstallerSetup::configPath() const
{
    return QDir(m_folders.program).filePath(configName);
}

QString InstallerSetup::gameFolder() const
{
    return m_picker->gameFolder();
}

bool InstallerSetup::start(const std::function<void()>& ownStep)
{
    const QString programName = QString::fromLatin1(suite::programInfo(m_profile.program).executable);
    if (!m_instance->acquire(programName, m_folders.lock)) {
        if (m_instance->error().isEmpty()) {
            endWith(m_profile.alreadyRunningText);
            return false;
        }
        // Without a lock no other instance can be told apart either; the program runs as if alone.
        MessageBox::show(m_window,
                         QStringLiteral("Whether %1 is already running cannot be checked: %2")
                             .arg(programName, m_instance->error()));
    }
    if (ownStep && m_profile.ownStep == InstallerProfile::OwnStep::AfterInstanceCheck)
        ownStep();

    if (!platform::isPresentExactly(m_folders.program, configName)) {
        endWith(m_profile.configMissingText);
        return false;
    }
    if (ownStep && m_profile.ownStep == InstallerProfile::OwnStep::AfterConfigCheck)
        ownStep();

    if (!takeUpConfig())
        return false;
    // The keys start where the set-up does, at the drive list, and never on a button that would go on
    // at the first Space or Return.
    if (!m_configured)
        m_picker->drive1()->setFocus();
    return true;
}

bool InstallerSetup::takeUpConfig()
{
    std::optional<QByteArray> line;
    if (const platform::Outcome read = platform::readFirstLine(configPath(), &line); !read.ok()) {
        endWith(QStringLiteral("%1 cannot be read: %2").arg(platform::shownPath(configPath()), read.error));
        return false;
    }

    // An empty file has no first line; one that holds only a line end names an empty folder.
    const bool configured = line.has_value();
    if (configured) {
        const QString stored = platform::pathFromBytes(*line);
        if (stored.isEmpty() || !m_picker->setGameFolder(stored)) {
            endWith(QStringLiteral("The Wicketfall folder \"%1\" stored in %2 cannot be opened.\nEmpty %2 to choose "
                                   "the folder again.")
                        .arg(stored, platform::shownPath(configPath())));
            return false;
        }
        if (m_profile.configuredCommand1 && m_command1) {
            const QRect& place = *m_profile.configuredCommand1;
            m_command1->setGeometry(platform::twipsRect(place));
        }
    }
    m_configured = configured;
    m_label1->setVisible(!m_configured);
    m_picker->drive1()->setVisible(!m_configured);
    m_picker->dir1()->setVisible(!m_configured);
    if (m_command5)
        m_command5->setVisible(!m_configured);
    return true;
}

bool InstallerSetup::confirm()
{
    // Liverybox and Bannerwell beside each other share config.ini: the other may have stored the folder
    // since this one started, and that folder then holds for both.
    if (m_configured || storedMeanwhile())
        return m_configured;
    const QString folder = gameFolder();
    if (MessageBox::show(m_window, confirmationText(folder), MessageBox::Buttons::YesNo, QStringLiteral("Confirmation"))
        != MessageBox::Answer::Yes)
        return false;
    if (!platform::isPresentExactly(folder, QStringLiteral("user.ini"))) {
        MessageBox::show(m_window, userIniMissingText(), MessageBox::Buttons::Ok, QStringLiteral("Error"));
        return false;
    }
    // The question may have stood open for a while.
    if (storedMeanwhile())
        return m_configured;
    if (const platform::Outcome written = platform::writeLineReplacing(configPath(), platform::pathToBytes(folder));
        !written.ok()) {
        MessageBox::show(m_window,
                         QStringLiteral("The Wicketfall folder cannot be stored in %1: %2")
                             .arg(platform::shownPath(configPath()), written.error));
        return false;
    }
    m_configured = true;
    return true;
}

bool InstallerSetup::storedMeanwhile()
{
    // As a start with the file as it is now: its folder, or the end for a folder that cannot be opened.
    return !takeUpConfig() || m_configured;
}

void InstallerSetup::Command5_Click()
{
    confirm();
}

void InstallerSetup::endWith(const QString& text)
{
    MessageBox::show(m_window, text);
    suite::endProgram();
}

} // namespace packinstall
