/*
 * Builds the other installer's first window: the shared set-up in the left column, then a kit type
 * list and an O&K button. The set-up's start calls fillKitTypes right after the instance check,
 * which fills the list and creates Form2. A configured start passes the stored folder to Form2 at
 * once. Command1 confirms the folder, then swaps this window for Form2, and closing this window
 * ends the program.
 */
#include "packinstall/liverybox/Form1.h"

#include "packinstall/InstallerLook.h"
#include "packinstall/liverybox/Form2.h"
#include "packinstall/liverybox/KitFolders.h"
#include "packinstall/liverybox/Look.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DropDownCombo.h"
#include "platform/gui/Twips.h"
#include "platform/gui/WindowFrame.h"
#include "suite/ProgramRun.h"

#include <QLabel>
#include <QPushButton>

namespace liverybox {

namespace {

// Twips. The set-up's own controls take the column from 1500 to 3840.
constexpr int windowWidth = 5655;
constexpr int windowHeight = 6870;
constexpr QPoint label5Place{120, 4020};
constexpr QRect cmb1Place{120, 4440, 3495, 315};
constexpr QRect command1Place{120, 4920, 1215, 375};
// The ground picture is 6870 - 5520 = 1350 twips high.
constexpr int groundTop = 5520;

} // namespace

// m_setup gets a copy of m_folders, which this window keeps for Form2's program folder. It gets no
// Command1, because this profile moves no button.
Form1::Form1(packinstall::InstallerFolders folders, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_folders(std::move(folders))
    // Made before the kit type list and "O&K", which lie below the picker, so that the keys go down the
    // column in the order the controls lie. Liverybox's "O&K" stays where it is.
    , m_setup(new packinstall::InstallerSetup(packinstall::InstallerProfile::liverybox(), this, nullptr, m_folders))
    , m_cmb1(platform::makeControlAt<platform::DropDownCombo>(this, QStringLiteral("cmb1"), cmb1Place))
    , m_command1(
          platform::makeControlAt<QPushButton>(this, QStringLiteral("Command1"), command1Place, QStringLiteral("O&K")))
{
    setObjectName(QStringLiteral("Form1"));
    platform::setFixedSingleFrame(this, platform::twipsSize(windowWidth, windowHeight));
    setLiveryboxLook(this);

    auto* label5 = platform::makeControl<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Choose type of kit"));
    packinstall::setCaptionLook(label5, QStringLiteral("Book Antiqua"), 11.25);
    label5->move(platform::twipsPoint(label5Place.x(), label5Place.y()));
    label5->adjustSize();

    packinstall::makePicture(this, QStringLiteral("Image2"),
                             packinstall::groundPicture(platform::twipsSize(windowWidth, windowHeight - groundTop)),
                             platform::twipsPoint(0, groundTop));

    connect(m_cmb1, &platform::DropDownCombo::activated, this, &Form1::cmb1_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    // This profile runs fillKitTypes before the config check, so m_form2 exists whenever start
    // returns true.
    if (!m_setup->start([this] { fillKitTypes(); }))
        return;
    if (m_setup->isConfigured())
        m_form2->setGameFolder(m_setup->gameFolder());
    show();
}

// Form2 gets the first type at once, so it has a kit type before any choice in the list.
void Form1::fillKitTypes()
{
    for (const KitType& type : kitTypes)
        m_cmb1->addItem(QString::fromLatin1(type.listText));
    m_cmb1->setCurrentIndex(0);
    m_form2 = std::make_unique<Form2>(m_folders.program);
    m_form2->setKitType(m_cmb1->currentText());
}

void Form1::cmb1_Click(int index)
{
    m_form2->setKitType(m_cmb1->itemText(index));
}

void Form1::Command1_Click()
{
    if (!m_setup->confirm())
        return;
    m_form2->setGameFolder(m_setup->gameFolder());
    m_form2->show();
    // Replaced, not closed: only a close box ends the program.
    hide();
}

// hide() in Command1_Click does not come through here; only a real close of this window ends the
// program.
void Form1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    suite::endProgram();
}

} // namespace liverybox
