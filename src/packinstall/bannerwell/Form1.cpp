/*
 * Builds the window around the shared installer set-up and turns its four buttons into calls on
 * PresetSlots, each taking the folder the picker holds at the moment of the click. Form_Load runs
 * the set-up's start, which reads the preset names into m_names before the window shows. Command1
 * confirms the game folder, then asks for a pack and reveals the slot controls. Command2 fills a
 * slot from that pack and rewrites the list, Command3 reads the names again and copies the chosen
 * preset into the game, and Command4 unpacks the shipped overlays back. A failure from PresetSlots
 * is shown through reported and stops the click.
 */
#include "packinstall/bannerwell/Form1.h"

#include "gamefolder/GameFolderPicker.h"
#include "packinstall/InstallerLook.h"
#include "platform/core/FileNames.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/DropDownCombo.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "platform/gui/Twips.h"
#include "platform/gui/WindowFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::makeControlAt;
using platform::MessageBox;

namespace bannerwell {

namespace {

// Twips. The set-up's prompt, picker and "&Ok" take the left column from 1500 to 4215; the install button
// lies below them, or in their place when the program starts configured.
constexpr int windowWidth = 7110;
constexpr int windowHeight = 7950;
constexpr int bannerHeight = 1440;
// The ground picture runs from here to the window's foot: 7950 - 5880 = 2070 twips high.
constexpr int groundTop = 5880;
// This is the unconfigured place; a configured start moves Command1 to the profile's 120, 2800,
// 3495 by 1400 over the hidden picker.
constexpr QRect command1Place{120, 4320, 3495, 615};
constexpr QRect command4Place{120, 5100, 3495, 615};
// The right column starts at 3840 and is 3150 wide, ending at 6990, which leaves 120 twips to the
// 7110 edge, the same margin as the left column.
constexpr QRect cmb1Place{3840, 1920, 3150, 315};
constexpr QRect command3Place{3840, 2400, 3150, 615};
constexpr QPoint label5Place{3840, 3135};
constexpr QRect cmb2Place{3840, 3720, 3150, 315};
constexpr QRect text1Place{3840, 4200, 3150, 315};
constexpr QRect command2Place{3840, 4680, 3150, 615};

const QString presetListPrompt = QStringLiteral("Choose a Popup preset");

// Command2 finds the slot by comparing Cmb2's text with this string for each slot number, so the
// two must agree: slot 3 gives "Preset 3".
QString slotItem(int slot)
{
    return QStringLiteral("Preset %1").arg(slot);
}

} // namespace

// Members are made in their declared order, so m_presets copies folders.program before m_setup
// takes folders by move, and m_setup is made last so it gets an existing m_command1 to move.
Form1::Form1(packinstall::InstallerFolders folders, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_presets(folders.program)
    , m_command1(makeControlAt<QPushButton>(this, QStringLiteral("Command1"), command1Place,
                                            QStringLiteral("&Install a new TV Popups Pack")))
    , m_command4(makeControlAt<QPushButton>(this, QStringLiteral("Command4"), command4Place,
                                            QStringLiteral("&Restore the original QV popups")))
    , m_cmb1(makeControlAt<platform::DropDownCombo>(this, QStringLiteral("Cmb1"), cmb1Place))
    // Two blanks before "in", as the players know the button.
    , m_command3(makeControlAt<QPushButton>(this, QStringLiteral("Command3"), command3Place,
                                            QStringLiteral("&Use this Preset  in the game")))
    // "no:" is the players' wording.
    , m_label5(platform::makeControl<QLabel>(this, QStringLiteral("Label5"),
                                             QStringLiteral("Choose a preset no: to install to:")))
    , m_cmb2(makeControlAt<platform::DropDownCombo>(this, QStringLiteral("Cmb2"), cmb2Place))
    , m_text1(makeControlAt<QLineEdit>(this, QStringLiteral("Text1"), text1Place, QStringLiteral("Enter Preset name")))
    , m_command2(makeControlAt<QPushButton>(this, QStringLiteral("Command2"), command2Place,
                                            QStringLiteral("&Add Preset to List")))
    , m_setup(new packinstall::InstallerSetup(packinstall::InstallerProfile::bannerwell(), this, m_command1,
                                              std::move(folders)))
{
    setObjectName(QStringLiteral("Form1"));
    // Bannerwell's window has always carried Liverybox's caption.
    setWindowTitle(QStringLiteral("Liverybox 1.0"));
    setWindowIcon(platform::suiteIcon());
    platform::setFixedSingleFrame(this, platform::twipsSize(windowWidth, windowHeight));
    packinstall::setInstallerBackground(this);
    packinstall::makePicture(this, QStringLiteral("Image1"),
                             packinstall::bannerPicture(platform::twipsSize(windowWidth, bannerHeight),
                                                        QStringLiteral("Bannerwell"),
                                                        QStringLiteral("TV overlay presets for Wicketfall")),
                             {0, 0});
    packinstall::makePicture(this, QStringLiteral("Image2"),
                             packinstall::groundPicture(platform::twipsSize(windowWidth, windowHeight - groundTop)),
                             platform::twipsPoint(0, groundTop));

    packinstall::setCaptionLook(m_label5, QStringLiteral("Book Antiqua"), 9);
    // Sized to its text within the column: where the system lacks the narrow face, a wider one breaks the
    // line rather than running out of the window.
    m_label5->setWordWrap(true);
    // The twips width of Cmb2 becomes pixels, and heightForWidth gives the label enough height for
    // every wrapped line at that width.
    const int columnWidth = platform::twips(cmb2Place.width());
    m_label5->setGeometry(QRect(platform::twipsPoint(label5Place.x(), label5Place.y()),
                                QSize(columnWidth, m_label5->heightForWidth(columnWidth))));
    // Cmb2 holds "Preset 1" to "Preset 4" with the first one selected, so Command2 starts with a
    // slot it can find.
    for (int slot = 1; slot <= PresetSlots::count; ++slot)
        m_cmb2->addItem(slotItem(slot));
    m_cmb2->setCurrentIndex(0);
    // They stay hidden until Command1 has a pack file to add.
    for (QWidget* control : addControls())
        control->hide();

    // The picker first, then the left column's buttons, then the right column from the top.
    gamefolder::GameFolderPicker* picker = m_setup->picker();
    // Command5 is found by the object name the set-up gave it; the profile used here asks for the
    // button.
    QWidget* const focusOrder[] = {
        picker->drive1(), picker->dir1(), findChild<QPushButton*>(QStringLiteral("Command5")),
        m_command1,       m_command4,     m_cmb1,
        m_command3,       m_cmb2,         m_text1,
        m_command2};
    // Each control is linked to the next: ten controls give nine calls, and i + 1 stays inside the
    // array.
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);

    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(m_command4, &QPushButton::clicked, this, &Form1::Command4_Click);
}

Form1::~Form1() = default;

// The start shows its own message and ends the program on any failure, so the window only shows
// after success.
void Form1::Form_Load()
{
    if (!m_setup->start([this] { readPresetNames(); }))
        return;
    show();
}

// The outcome is shown but not acted on: readNames has still filled every slot, and a failing slot
// shows as the empty slot's name.
void Form1::readPresetNames()
{
    // An unreadable name file is told once and shows as an empty slot.
    reported(m_presets.readNames(&m_names));
    fillPresetList();
}

// The index is cleared so that no name is selected, and then the prompt is set as the text.
// Command3 passes this text to slotNamed, which finds no slot for the prompt unless a preset
// carries that exact name.
void Form1::fillPresetList()
{
    m_cmb1->clear();
    for (const QString& name : m_names)
        m_cmb1->addItem(name);
    m_cmb1->setCurrentIndex(-1);
    m_cmb1->setEditText(presetListPrompt);
}

std::array<QWidget*, 4> Form1::addControls() const
{
    return {m_label5, m_cmb2, m_text1, m_command2};
}

QString Form1::gameFolder() const
{
    return m_setup->gameFolder();
}

// True when the outcome failed, after its error has been shown, so a caller can return in the same
// line.
bool Form1::reported(const platform::Outcome& outcome)
{
    if (outcome.ok())
        return false;
    MessageBox::show(this, outcome.error);
    return true;
}

// If confirm fails, the folder is still unconfigured and nothing else happens.
void Form1::Command1_Click()
{
    if (!m_setup->confirm())
        return;
    platform::OpenFileDialog cmdl;
    cmdl.DialogTitle = QStringLiteral("Select TV Popups Pack File");
    cmdl.Filter = QStringLiteral("RAR|*.rar|");
    cmdl.ShowOpen(this);
    // An empty name means the dialog was left without a file, so the last pack chosen stays.
    if (cmdl.FileName.isEmpty())
        return;
    m_pack = cmdl.FileName;
    for (QWidget* control : addControls())
        control->show();
}

// Cmb2's text is mapped back to its number; the loop stops at the first match: "Preset 2" gives 2.
// Text that matches no slot does nothing.
void Form1::Command2_Click()
{
    int slot = 0;
    for (int candidate = 1; candidate <= PresetSlots::count && !slot; ++candidate) {
        if (m_cmb2->currentText() == slotItem(candidate))
            slot = candidate;
    }
    if (!slot)
        return;
    QString stored;
    if (reported(m_presets.add(slot, gameFolder(), m_pack, m_text1->text(), &stored)))
        return;
    // The name is stored as the name file holds it after the Windows-1252 round trip, so the list
    // matches what a later read would give.
    m_names[slot - 1] = stored;
    fillPresetList();
    MessageBox::show(this, QStringLiteral("Preset added successfully"));
}

// The names are read again from the files before the lookup. The picker's folder is used as it
// stands, without a confirmation.
void Form1::Command3_Click()
{
    if (reported(m_presets.readNames(&m_names)))
        return;
    // Slot 0 means the text is the prompt, the empty slot's name or no stored name, and nothing is
    // copied.
    const int slot = PresetSlots::slotNamed(m_names, m_cmb1->currentText());
    if (!slot)
        return;
    if (reported(m_presets.use(slot, gameFolder())))
        return;
    MessageBox::show(this, QStringLiteral("TV Popups Pack Installed Successfully!"));
}

void Form1::Command4_Click()
{
    const QString folder = gameFolder();
    // The overlay folder's path is shown before anything is unpacked into it.
    MessageBox::show(this, platform::shownPath(PresetSlots::overlayFolder(folder)));
    if (reported(m_presets.restoreShipped(folder)))
        return;
    MessageBox::show(this, QStringLiteral("Original QV Popups restored"));
}

} // namespace bannerwell
