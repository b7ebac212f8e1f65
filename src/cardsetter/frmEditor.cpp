#include "cardsetter/frmEditor.h"

#include "about/frmAbout.h"
#include "cardsetter/LineupChecks.h"
#include "cardsetter/PlayerItems.h"
#include "gamefolder/GameFolderPicker.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileNames.h"
#include "platform/core/InPlaceFile.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DirListBox.h"
#include "platform/gui/DriveListBox.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowFrame.h"
#include "teamdata/TeamTable.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace cardsetter {

using platform::makeControl;
using platform::MessageBox;

namespace {

const QString caption = QStringLiteral("Wicketfall Player Cardsetter by the Wicketfall tools authors");

// A team file's last index was kept in a signed 16-bit number: a longer file never loaded.
constexpr qint64 maximumTeamFileLength = 32768;

// The practice squad's file, which the game lists with no team of its own.
const QString practiceCode = QStringLiteral("practice");

// The squads' codes and the practice squad's, alphabetical whatever their letter case.
QStringList teamCodes()
{
    QStringList codes{practiceCode};
    for (const teamdata::Team& team : teamdata::teamTable)
        codes.append(QString::fromLatin1(team.code));
    codes.sort(Qt::CaseInsensitive);
    return codes;
}

QComboBox* pickOnlyList(QWidget* parent, const QString& name)
{
    auto* list = makeControl<QComboBox>(parent, name);
    list->setEditable(false);
    // Wide enough for a player's number and a full name before any squad is loaded.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(26);
    return list;
}

// The whole of a file opened for reading and writing; none when the read fails.
std::optional<QByteArray> readWhole(platform::InPlaceFile& file)
{
    QByteArray bytes = file.read(0, file.size());
    if (bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

} // namespace

frmEditor::frmEditor(const QString& startFolder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(caption);
    setWindowIcon(platform::suiteIcon());
    platform::removeMaximizeButton(this);
    setFont(platform::designFont(font(), QStringLiteral("Verdana"), 8.25, false));

    // The frames' captions are spaced as the game's players know them.
    auto* frame1 = makeControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Path of Wicketfall : "));
    m_picker = new gamefolder::GameFolderPicker(frame1, startFolder);
    // The folder list takes the height the place lists leave it, no more.
    m_picker->dir1()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_picker->dir1()->setMinimumHeight(platform::twips(1500));
    auto* folderRows = new QVBoxLayout(frame1);
    folderRows->addWidget(m_picker->drive1());
    folderRows->addWidget(m_picker->dir1());

    auto* frame2 = makeControl<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Select Team : "));
    m_team = pickOnlyList(frame2, QStringLiteral("cmbTeam"));
    (new QVBoxLayout(frame2))->addWidget(m_team);

    auto* frame3 = makeControl<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Select Line-Up Type :"));
    m_type = pickOnlyList(frame3, QStringLiteral("cmbType"));
    (new QVBoxLayout(frame3))->addWidget(m_type);

    auto* frame4 = makeControl<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Select Batting Order : "));
    auto* frame5 = makeControl<QGroupBox>(this, QStringLiteral("Frame5"), QStringLiteral("Select Bowling Order : "));
    auto* batting = new QVBoxLayout(frame4);
    auto* bowling = new QVBoxLayout(frame5);
    for (int place = 0; place < lineupPlaces; ++place) {
        const bool bats = place < battingPlaces;
        m_places[place] = pickOnlyList(bats ? frame4 : frame5, QStringLiteral("cmbName%1").arg(place));
        (bats ? batting : bowling)->addWidget(m_places[place]);
    }
    batting->addStretch();
    bowling->addStretch();

    auto* saveButton = makeControl<QPushButton>(this, QStringLiteral("cmdWrite"), QStringLiteral("&Save Line-up"));
    auto* helpButton = makeControl<QPushButton>(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    auto* aboutButton = makeControl<QPushButton>(this, QStringLiteral("cmdAbout"), QStringLiteral("&About"));
    m_exit = makeControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("E&xit"));

    auto* left = new QVBoxLayout;
    left->addWidget(frame2);
    left->addWidget(frame4, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(frame1, 1);
    right->addWidget(frame3);
    right->addWidget(frame5);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {saveButton, helpButton, aboutButton, m_exit})
        buttons->addWidget(button);
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns, 1);
    page->addLayout(buttons);

    connect(m_team, &QComboBox::activated, this, &frmEditor::cmbTeam_Click);
    connect(m_type, &QComboBox::activated, this, &frmEditor::cmbType_Click);
    connect(saveButton, &QPushButton::clicked, this, &frmEditor::cmdWrite_Click);
    connect(helpButton, &QPushButton::clicked, this, &frmEditor::cmdHelp_Click);
    connect(aboutButton, &QPushButton::clicked, this, &frmEditor::cmdAbout_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmEditor::Command2_Click);
}

void frmEditor::Form_Load()
{
    m_team->addItems(teamCodes());
    m_team->setCurrentIndex(-1);
    for (const LineupType& type : lineupTypes)
        m_type->addItem(QString::fromLatin1(type.text));
    m_type->setCurrentIndex(0);
    cmbType_Click();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    show();
}

const LineupType& frmEditor::chosenType() const
{
    // The list holds the types' own texts and no other.
    return *lineupTypeNamed(m_type->currentText());
}

void frmEditor::cmbTeam_Click()
{
    for (QComboBox* place : m_places)
        place->clear();
    m_teamImage.clear();
    m_teamPath = platform::gameFilePath(
        m_picker->gameFolder(), QStringLiteral("\\data\\db\\") + m_team->currentText() + QStringLiteral(".ctm"));

    platform::InPlaceFile file;
    if (!file.open(m_teamPath)) {
        // Worded as the game's players know it.
        MessageBox::show(this, QStringLiteral("Path of Wicketfall is Incorrect !!"));
        return;
    }
    // An empty or overlong file loads nothing, and says nothing.
    if (file.size() == 0 || file.size() > maximumTeamFileLength)
        return;
    const std::optional<QByteArray> bytes = readWhole(file);
    if (!bytes) {
        MessageBox::show(
            this, QStringLiteral("%1 cannot be read: %2").arg(platform::shownPath(m_teamPath), file.errorString()));
        return;
    }
    file.close();
    m_teamImage = *bytes;

    // A file too short for the whole squad lists the players it holds, and no stored line-up.
    const QStringList items = playerItems(m_teamImage);
    for (QComboBox* place : m_places) {
        place->addItems(items);
        place->setCurrentIndex(-1);
    }
    if (items.size() == teamdata::playerCount)
        cmbType_Click();
}

void frmEditor::cmbType_Click()
{
    const StoredLineup stored = readLineup(m_teamImage, chosenType());
    for (int place = 0; place < lineupPlaces; ++place) {
        QComboBox* list = m_places[place];
        if (list->count() == 0)
            continue;
        // A byte that names no listed player leaves its place empty.
        const std::optional<quint8> player = stored[place];
        list->setCurrentIndex(player && *player < list->count() ? *player : -1);
    }
}

void frmEditor::cmdWrite_Click()
{
    PlaceTexts texts;
    for (int place = 0; place < lineupPlaces; ++place)
        texts[place] = m_places[place]->currentText();
    const QStringList refusals = lineupRefusals(texts);
    for (const QString& refusal : refusals)
        MessageBox::show(this, refusal);
    if (!refusals.isEmpty())
        return;

    Lineup players;
    for (int place = 0; place < lineupPlaces; ++place)
        players[place] = quint8(m_places[place]->currentIndex());
    QString failure;
    if (!writeToTeamFile(players, failure)) {
        MessageBox::show(
            this,
            QStringLiteral("The line-up cannot be saved to %1: %2").arg(platform::shownPath(m_teamPath), failure));
        return;
    }
    // Worded as the game's players know it, with no blank before "!!".
    MessageBox::show(this, QStringLiteral("Saved Line-Up for ") + m_type->currentText() + QStringLiteral("!!"));
}

bool frmEditor::writeToTeamFile(const Lineup& players, QString& failure)
{
    // The file as it is now, so that what another program saved into it since the load stays. A file
    // deleted since is written anew from the load.
    QByteArray image = m_teamImage;
    if (QFileInfo::exists(m_teamPath)) {
        platform::InPlaceFile file;
        std::optional<QByteArray> bytes;
        if (file.open(m_teamPath))
            bytes = readWhole(file);
        if (!bytes) {
            failure = file.errorString();
            return false;
        }
        image = *bytes;
    }
    if (!writeLineup(image, chosenType(), players)) {
        failure = QStringLiteral("the file holds %1 bytes, too few for this line-up").arg(image.size());
        return false;
    }
    if (!platform::writeFileReplacing(m_teamPath, image, &failure))
        return false;
    m_teamImage = image;
    return true;
}

void frmEditor::cmdHelp_Click()
{
    // The help has always pointed to a readme of that name.
    MessageBox::show(this, QStringLiteral("Read Readme.txt !!"));
}

void frmEditor::cmdAbout_Click()
{
    about::showAbout(suite::Program::Cardsetter);
}

void frmEditor::keyPressEvent(QKeyEvent* event)
{
    // Esc is "E&xit" only once no control has used it: an open list takes it first, to close. A
    // window-wide shortcut would come before the list and end the program instead.
    if (event->matches(QKeySequence::Cancel)) {
        m_exit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmEditor::Command2_Click()
{
    // The program ends with its last window: an About window left open keeps it running.
    close();
}

} // namespace cardsetter
