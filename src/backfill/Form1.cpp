/*
 * Restores a picked squad's team file in the game folder from its numbered backup in the working
 * folder. The constructor lists the squads in team-table order and wires the two buttons, and
 * Form_Load hands the start to the game-folder set-up. A Restore click stores the squad's file and
 * backup number in `file` and `counter`, asks for confirmation, then Copy reads the game folder
 * from the path file, reads and checks the whole backup, checks the target's folder and replaces
 * the team file. Each refusal tells the user and ends with "No team was restored." Exit and
 * closing the window both end the program.
 */
#include "backfill/Form1.h"

#include "gamefolder/GameFolderSetup.h"
#include "gamefolder/GamePathFile.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileNames.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SimpleComboBox.h"
#include "platform/gui/Twips.h"
#include "platform/gui/WindowFrame.h"
#include "suite/ProgramRun.h"
#include "teamdata/TeamFile.h"
#include "teamdata/TeamTable.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace backfill {

using platform::MessageBox;
using platform::twipsRect;

namespace {

// Title of the Restore confirmation, also given to the game-folder set-up for its own questions.
const QString questionTitle = QStringLiteral("Wicketfall Tallybook");

} // namespace

Form1::Form1(QString workingFolder, QWidget* parent)
    : QWidget(parent)
    , m_workingFolder(std::move(workingFolder))
    , m_combo1(platform::makeControlAt<platform::SimpleComboBox>(this, QStringLiteral("Combo1"),
                                                                 QRect(120, 120, 2895, 3480)))
    , m_command1(platform::makeControlAt<QPushButton>(this, QStringLiteral("Command1"), QRect(3240, 120, 1335, 495),
                                                      QStringLiteral("Restore")))
    , m_command2(platform::makeControlAt<QPushButton>(this, QStringLiteral("Command2"), QRect(3240, 720, 1335, 495),
                                                      QStringLiteral("Exit")))
    , m_setup(gamefolder::GameFolderSetup::Frame::Backfill, m_workingFolder, this, questionTitle)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Backfill"));
    setWindowIcon(platform::suiteIcon());
    platform::removeMaximizeButton(this);
    resize(platform::twipsSize(4800, 3720));

    // Combo item i is team-table entry i, which is what lets Command1_Click index the table with
    // the combo's current index.
    for (const teamdata::Team& team : teamdata::teamTable)
        m_combo1->addItems({QString::fromLatin1(team.restoreText)});

    QFont bold = m_command1->font();
    bold.setBold(true);
    m_command1->setFont(bold);

    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    m_setup.start();
}

void Form1::Command1_Click()
{
    const int p = m_combo1->currentIndex();
    // -1 means nothing is picked: return before asking anything.
    if (p < 0)
        return;
    const teamdata::Team& team = teamdata::teamTable[p];
    file = team.file();
    if (MessageBox::show(this, QStringLiteral("Are you sure You Want to Restore this Team"), MessageBox::Buttons::YesNo,
                         questionTitle)
        != MessageBox::Answer::Yes)
        return;
    // Set only after Yes; Copy names the backup from it.
    counter = team.backupNumber;
    Copy();
}

void Form1::Copy()
{
    // The game folder is read afresh from the path file on every restore.
    const gamefolder::GamePathFile pathFile(m_workingFolder);
    QString error;
    const std::optional<QString> gameFolder = pathFile.read(&error);
    if (!gameFolder) {
        MessageBox::show(this, pathFile.unreadableText(error) + QStringLiteral("\n\nNo team was restored."));
        return;
    }

    // A backup number of 7, for example, gives "7.ctm" in the working folder.
    const QString backup = platform::pathInFolder(m_workingFolder, QStringLiteral("%1.ctm").arg(counter));
    const std::optional<QByteArray> bytes = readBackup(backup);
    // readBackup has already told the user why.
    if (!bytes)
        return;

    const QString target = platform::gameFilePath(*gameFolder, file);
    const QFileInfo targetInfo(target);
    // The team's folder must already exist; it is never created here. The message names data/db as
    // the folder expected.
    if (!QFileInfo(targetInfo.path()).isDir()) {
        MessageBox::show(
            this,
            QStringLiteral("The game folder %1 holds no folder %2 for the team file %3.\n\nNo team was restored.")
                .arg(platform::shownPath(*gameFolder), platform::shownPath(QStringLiteral("data/db")),
                     platform::shownPath(target)));
        return;
    }
    // Reached only once the backup has been read whole and has passed the length check.
    if (!platform::writeFileReplacing(target, *bytes, &error)) {
        MessageBox::show(this,
                         QStringLiteral("The team file %1 cannot be replaced: %2\n\nNo team was restored.")
                             .arg(platform::shownPath(target), error));
        return;
    }
    MessageBox::show(this, QStringLiteral("Team Restored"), MessageBox::Buttons::Ok, QStringLiteral("Tallybook"));
}

std::optional<QByteArray> Form1::readBackup(const QString& backup)
{
    // Shows the reason after the backup's shown path, then gives no bytes.
    const auto refuse = [&](const QString& why) -> std::optional<QByteArray> {
        MessageBox::show(
            this, QStringLiteral("The backup %1 %2\n\nNo team was restored.").arg(platform::shownPath(backup), why));
        return std::nullopt;
    };
    const QFileInfo info(backup);
    if (!info.exists())
        return refuse(QStringLiteral("is missing."));
    // A folder or a pipe in the backup's place is there for the user to see, so it is not called missing;
    // reading a pipe would wait for a writer for ever.
    if (!info.isFile())
        return refuse(QStringLiteral("is not a file."));

    // Read whole before the team file is touched, so that a backup that cannot be read is named as the
    // fault and the team file stays as it was.
    QString error;
    std::optional<QByteArray> bytes = platform::readWholeFile(backup, &error);
    if (!bytes)
        return refuse(QStringLiteral("cannot be read: %1").arg(error));

    // A backup cut short by a damaged disk or an interrupted copy would leave a team file that no program
    // here can load.
    if (const std::optional<QString> tooShort =
            teamdata::shortFileProblem(QStringLiteral("The backup ") + platform::shownPath(backup), bytes->size())) {
        MessageBox::show(this, *tooShort + QStringLiteral("\n\nNo team was restored."));
        return std::nullopt;
    }
    return bytes;
}

void Form1::Command2_Click()
{
    suite::endProgram();
}

// Closing the window ends the program, just as Exit does.
void Form1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    suite::endProgram();
}

} // namespace backfill
