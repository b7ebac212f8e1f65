/*
 * Runs the install window, which holds the team, kit type folder part, game folder and pack handed
 * on by the team window. The preview button shows the kit picture in the program folder's kit
 * folder and grows the window to fit it. The install button installs the pack into the team's kit
 * folder. It ends the program on success; on failure it shows the error and keeps the window open.
 * The window can be resized, and resizeEvent keeps the install button at the bottom and the banner
 * at full width.
 */
#include "packinstall/liverybox/Form3.h"

#include "packinstall/InstallerLook.h"
#include "packinstall/liverybox/KitFolders.h"
#include "packinstall/liverybox/KitInstall.h"
#include "packinstall/liverybox/KitPicture.h"
#include "packinstall/liverybox/Look.h"
#include "platform/gui/Controls.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Twips.h"
#include "suite/ProgramRun.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using platform::MessageBox;

namespace liverybox {

namespace {

// Twips. The install button keeps to the bottom of the window however it is sized.
constexpr QSize firstSize{5655, 6240};
// The preview button gets a full place; the install button gets only a size, since resizeEvent
// places it.
constexpr QRect command2Place{120, 1560, 2415, 375};
constexpr QPoint label1Place{120, 2100};
constexpr QPoint picture1Place{120, 2460};
constexpr QSize command1Size{3495, 495};
constexpr int margin = 120;

} // namespace

// The install button starts at the corner; Qt sends resizeEvent before the window is first shown,
// and that gives it its place.
Form3::Form3(QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_programFolder(std::move(programFolder))
    , m_command2(platform::makeControlAt<QPushButton>(this, QStringLiteral("Command2"), command2Place,
                                                      QStringLiteral("Click to see preview")))
    , m_label1(platform::makeControl<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Preview of the new kit")))
    , m_picture1(makeKitPictureBox(this, platform::twipsPoint(picture1Place.x(), picture1Place.y())))
    , m_command1(platform::makeControlAt<QPushButton>(this, QStringLiteral("Command1"), QRect({}, command1Size),
                                                      QStringLiteral("Install the Kit Pack")))
{
    setObjectName(QStringLiteral("Form3"));
    // Only resized, not fixed as the team window is, so the user can still change the size.
    resize(platform::twipsSize(firstSize));
    setLiveryboxLook(this);

    m_label1->setFont(packinstall::boldFont(QStringLiteral("Book Antiqua"), 9.75));
    m_label1->move(platform::twipsPoint(label1Place.x(), label1Place.y()));
    m_label1->adjustSize();
    m_label1->hide();

    connect(m_command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form3::Command1_Click);
}

void Form3::setTeam(const QString& kitTypeFolderPart, const QString& team, const QString& gameFolder)
{
    m_kitTypeFolderPart = kitTypeFolderPart;
    m_team = team;
    m_gameFolder = gameFolder;
}

// With no readable kit01.png the click does nothing. The window grows to neededSize but never
// shrinks, so a larger size the user chose is kept.
void Form3::Command2_Click()
{
    if (!showKitPicture(m_picture1, QDir(m_programFolder).filePath(QStringLiteral("kit"))))
        return;
    m_label1->show();
    resize(size().expandedTo(neededSize()));
}

// The team comes from the table, so kitFolderPath finds it. On failure the message shows and the
// window stays for another try.
void Form3::Command1_Click()
{
    const QString kitFolder = kitFolderPath(m_gameFolder, m_kitTypeFolderPart, m_team);
    if (const platform::Outcome installed = installKitPack(m_pack, kitFolder); !installed.ok()) {
        MessageBox::show(this, installed.error);
        return;
    }
    MessageBox::show(this, QStringLiteral("Selected Team Kit has been installed successfully!"),
                     MessageBox::Buttons::Ok, QStringLiteral("Install Complete"));
    suite::endProgram();
}

// Leaves two gaps between picture and button, then the button and one gap, matching resizeEvent. A
// picture ending at row 399, an 8-pixel gap and a 33-pixel button give 400 + 16 + 33 + 8 = 457, so
// the button's top is 416.
QSize Form3::neededSize() const
{
    const QSize button = platform::twipsSize(command1Size);
    const int gap = platform::twips(margin);
    return {m_picture1->geometry().right() + 1 + gap,
            m_picture1->geometry().bottom() + 1 + 2 * gap + button.height() + gap};
}

void Form3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int gap = platform::twips(margin);
    m_command1->move(gap, height() - gap - m_command1->height());
    fitBanner(this);
}

void Form3::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    suite::endProgram();
}

} // namespace liverybox
