/*
 * Runs the team window. Its list is filled from kitFolderTable in table order. A pick shows that
 * team's current kit picture from the game folder and passes the team to the install window. The
 * pack button asks for a RAR or ZIP file, unpacks it into the program folder's kit folder for the
 * preview, then shows the install window in this one's place. The kit type and game folder must be
 * set before a team is picked, since each pick reads them. Closing this window ends the program.
 */
#include "packinstall/liverybox/Form2.h"

#include "packinstall/InstallerLook.h"
#include "packinstall/liverybox/Form3.h"
#include "packinstall/liverybox/KitFolders.h"
#include "packinstall/liverybox/KitInstall.h"
#include "packinstall/liverybox/KitPicture.h"
#include "packinstall/liverybox/Look.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DropDownCombo.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "platform/gui/Twips.h"
#include "platform/gui/WindowFrame.h"
#include "suite/ProgramRun.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using platform::MessageBox;

namespace liverybox {

namespace {

// Twips.
constexpr QSize windowSize{5655, 6240};
// Left, top, width and height for the controls sized here; the label and picture get only a
// corner, since adjustSize and makeKitPictureBox size them.
constexpr QRect cmb1Place{120, 1560, 3495, 315};
constexpr QRect command1Place{120, 2040, 3495, 495};
constexpr QPoint label1Place{120, 2700};
constexpr QPoint picture1Place{120, 3060};
constexpr int margin = 120;

} // namespace

// Form_Load runs at the end, after the signals are connected, so the team list is filled once per
// window; the install window is not made until a team is picked.
Form2::Form2(QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_programFolder(std::move(programFolder))
    , m_cmb1(platform::makeControlAt<platform::DropDownCombo>(this, QStringLiteral("cmb1"), cmb1Place))
    , m_command1(platform::makeControlAt<QPushButton>(this, QStringLiteral("Command1"), command1Place,
                                                      QStringLiteral("Select Kit Pack to Install")))
    // The game's players know the caption spelt this way.
    , m_label1(platform::makeControl<QLabel>(this, QStringLiteral("Label1"),
                                             QStringLiteral("Currenly installed kit for selected team")))
    , m_picture1(makeKitPictureBox(this, platform::twipsPoint(picture1Place.x(), picture1Place.y())))
{
    setObjectName(QStringLiteral("Form2"));
    // Fixed at the first size; fitPicture later sets it again from this size and the picture.
    platform::setFixedSingleFrame(this, platform::twipsSize(windowSize));
    setLiveryboxLook(this);

    m_label1->setFont(packinstall::boldFont(QStringLiteral("Arial"), 9));
    QPalette palette = m_label1->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label1->setPalette(palette);
    m_label1->move(platform::twipsPoint(label1Place.x(), label1Place.y()));
    // Sized after the bold font is set so the label fits its caption, and hidden until the first
    // team pick.
    m_label1->adjustSize();
    m_label1->hide();

    connect(m_cmb1, &platform::DropDownCombo::activated, this, &Form2::cmb1_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    Form_Load();
}

Form2::~Form2() = default;

void Form2::Form_Load()
{
    for (const KitFolder& row : kitFolderTable)
        m_cmb1->addItem(QString::fromLatin1(row.team));
    // No row is chosen and the edit text shows the prompt, so the window opens with no team
    // picked.
    m_cmb1->setCurrentIndex(-1);
    m_cmb1->setEditText(QStringLiteral("Select Team"));
}

// The index is also the team's row in kitFolderTable, as Form_Load adds the rows in order. The
// install window is made at the first pick and is told the team, kit type folder part and game
// folder at every pick, so it holds the last team picked.
void Form2::cmb1_Click(int index)
{
    m_label1->show();
    const QString team = m_cmb1->itemText(index);
    const QString folderPart = kitTypeFolderPart(m_kitType);
    if (!m_form3)
        m_form3 = std::make_unique<Form3>(m_programFolder);
    m_form3->setTeam(folderPart, team, m_gameFolder);

    // On success the window grows around the picture. On failure the box keeps what it showed
    // before, and the message's Ok or Cancel is not read, so the pick stands either way.
    if (showKitPicture(m_picture1, currentKitFolderPath(m_gameFolder, folderPart, team))) {
        fitPicture();
        return;
    }
    // The players know the message in these words, run together as they are; the batch file it
    // names is not needed here.
    MessageBox::show(this,
                     QStringLiteral("Cant find your kit files.If you get an ActiveX 429 error you may need to run "
                                    "Installocxdll.bat in your Liverybox folder.You can try to continue but kit "
                                    "previews will be off"),
                     MessageBox::Buttons::OkCancel, QStringLiteral("Error"));
}

// m_form3 is made only in cmb1_Click, so the steps below rely on this check passing only after a
// team pick.
void Form2::Command1_Click()
{
    if (!m_cmb1->showsPick()) {
        MessageBox::show(this, QStringLiteral("Select Team"));
        return;
    }
    platform::OpenFileDialog cmdl;
    cmdl.DialogTitle = QStringLiteral("Select Patch File");
    cmdl.Filter = QStringLiteral("RAR|*.rar|ZIP|*.zip");
    cmdl.ShowOpen(this);
    // An empty name, as when the dialog is left without a file, leaves everything as it was.
    if (cmdl.FileName.isEmpty())
        return;

    // The pack is handed on before the preview so the install window has it even when the preview
    // fails.
    m_form3->setPack(cmdl.FileName);
    // A pack that cannot be previewed is still offered for install: the preview folder beside the
    // program may be what failed, and the install tells its own failure.
    if (const platform::Outcome unpacked = unpackPreview(cmdl.FileName, QDir(m_programFolder).filePath("kit"));
        !unpacked.ok())
        MessageBox::show(this, unpacked.error);
    m_form3->show();
    // Replaced, not closed: only a close box ends the program.
    hide();
}

// Each side of the window is the larger of its first size and the picture's far corner plus the
// margin. QRect's bottomRight is inclusive, hence the extra pixel: a picture ending at (299, 459)
// with an 8-pixel margin gives (308, 468).
void Form2::fitPicture()
{
    const QSize least = platform::twipsSize(windowSize);
    const QPoint corner = m_picture1->geometry().bottomRight() + QPoint(1, 1) + platform::twipsPoint(margin, margin);
    setFixedSize(least.expandedTo(QSize(corner.x(), corner.y())));
    // The width may have changed, so the banner is drawn again to match.
    fitBanner(this);
}

// The hide in Command1_Click does not reach here; only a real close ends the program, even with
// the other windows still alive.
void Form2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    suite::endProgram();
}

} // namespace liverybox
