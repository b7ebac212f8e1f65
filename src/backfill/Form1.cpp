#include "backfill/Form1.h"

#include "platform/FileCopy.h"
#include "platform/FileNames.h"
#include "platform/Icons.h"
#include "platform/MessageBox.h"
#include "platform/SimpleComboBox.h"
#include "platform/Twips.h"
#include "platform/WindowFrame.h"
#include "tallybook/GameFolderSetup.h"
#include "tallybook/GamePathFile.h"
#include "tallybook/TeamTable.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace backfill {

using platform::MessageBox;
using platform::twipsRect;

namespace {

const QString questionTitle = QStringLiteral("Wicketfall Tallybook");

void tell(const QString& text, QWidget* parent)
{
    MessageBox::show(text, MessageBox::Buttons::Ok, {}, parent);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

Form1::Form1(QString workingFolder, QWidget* parent)
    : QWidget(parent)
    , m_workingFolder(std::move(workingFolder))
    , m_combo1(new platform::SimpleComboBox(this))
    , m_command1(new QPushButton(QStringLiteral("Restore"), this))
    , m_command2(new QPushButton(QStringLiteral("Exit"), this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Backfill"));
    setWindowIcon(platform::suiteIcon());
    platform::removeMaximizeButton(this);
    resize(platform::twipsSize(4800, 3720));

    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(twipsRect(120, 120, 2895, 3480));
    for (const tallybook::Team& team : tallybook::teamTable)
        m_combo1->addItems({QString::fromLatin1(team.restoreText)});

    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twipsRect(3240, 120, 1335, 495));
    QFont bold = m_command1->font();
    bold.setBold(true);
    m_command1->setFont(bold);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twipsRect(3240, 720, 1335, 495));

    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    if (tallybook::GamePathFile(m_workingFolder).exists()) {
        show();
        return;
    }
    MessageBox::show(tallybook::GameFolderSetup::requestText(), MessageBox::Buttons::Ok, questionTitle);
    hide();
    showSetup();
}

void Form1::showSetup()
{
    if (!m_setup)
        m_setup = tallybook::GameFolderSetup::forMainWindow(tallybook::GameFolderSetup::Frame::Backfill,
                                                            m_workingFolder, this);
    m_setup->show();
}

void Form1::Command1_Click()
{
    const int p = m_combo1->currentIndex();
    if (p < 0)
        return;
    const tallybook::Team& team = tallybook::teamTable[p];
    file = team.file();
    if (MessageBox::show(QStringLiteral("Are you sure You Want to Restore this Team"), MessageBox::Buttons::YesNo,
                         questionTitle, this)
        != MessageBox::Answer::Yes)
        return;
    counter = team.backupNumber;
    Copy();
}

void Form1::Copy()
{
    const tallybook::GamePathFile pathFile(m_workingFolder);
    QString error;
    const std::optional<QString> gameFolder = pathFile.read(&error);
    if (!gameFolder) {
        tell(QStringLiteral("The game folder cannot be read from %1: %2\n\nNo team was restored.")
                 .arg(shown(pathFile.path()), error),
             this);
        return;
    }

    const QString backup = platform::pathInFolder(m_workingFolder, QStringLiteral("%1.ctm").arg(counter));
    if (!QFileInfo(backup).isFile()) {
        tell(QStringLiteral("The backup %1 is missing.\n\nNo team was restored.").arg(shown(backup)), this);
        return;
    }

    const QString target = platform::gameFilePath(*gameFolder, file);
    const QFileInfo targetInfo(target);
    if (!QFileInfo(targetInfo.path()).isDir()) {
        tell(QStringLiteral("The game folder %1 holds no folder %2 for the team file %3.\n\nNo team was restored.")
                 .arg(shown(*gameFolder), shown(QStringLiteral("data/db")), shown(target)),
             this);
        return;
    }
    if (!platform::copyFileReplacing(backup, target, &error)) {
        tell(QStringLiteral("The team file %1 cannot be replaced: %2\n\nNo team was restored.")
                 .arg(shown(target), error),
             this);
        return;
    }
    MessageBox::show(QStringLiteral("Team Restored"), MessageBox::Buttons::Ok, QStringLiteral("Tallybook"), this);
}

void Form1::Command2_Click()
{
    emit ended();
}

void Form1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit ended();
}

} // namespace backfill
