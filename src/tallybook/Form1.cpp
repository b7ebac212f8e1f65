/*
 * Lists a squad's player names on the left and edits the chosen player's statistics and attributes
 * on the right. A Teams menu item sets the team file name and opens that file in the game folder
 * named by the path file; only a successful open replaces the loaded squad. Clicking a name reads
 * that player's record into the editor. Update hands the editor's raw contents to the save code
 * and shows whatever messages it returns. Form_Load disables the squad controls and starts the
 * game-folder set-up. Reset Path and Restore close the team file and empty the editor before they
 * act.
 */
#include "tallybook/Form1.h"

#include "about/frmAbout.h"
#include "gamefolder/GameFolderSetup.h"
#include "gamefolder/GamePathFile.h"
#include "platform/core/FileNames.h"
#include "platform/core/Programs.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "suite/ProgramRun.h"
#include "tallybook/NameLabel.h"
#include "teamdata/PlayerSave.h"
#include "teamdata/TeamFileLayout.h"
#include "teamdata/TeamTable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using gamefolder::GameFolderSetup;
using gamefolder::GamePathFile;
using platform::MessageBox;

namespace tallybook {

namespace {

// Gives the heading of the name list and the editor's section headings a bold version of the
// label's own font.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Captions of the number boxes: a row caption ("Test ") and a column caption ("Average") each.
struct NumberBoxPlace
{
    // The box's number from 1 to 10, as in its name Text1 to Text10; m_numbers holds it at box -
    // 1.
    int box;
    int row;    // in the editor's grid
    int column; // 1 to 3
};

} // namespace

// The set-up gets the working folder and this window, but it does not run until Form_Load calls
// start().
Form1::Form1(QString workingFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_workingFolder(std::move(workingFolder))
    , m_setup(GameFolderSetup::Frame::Tallybook, m_workingFolder, this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Wicketfall Tallybook"));
    setWindowIcon(platform::suiteIcon());
    buildMenus();

    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout;

    auto* nameList = new QVBoxLayout;
    auto* playersHeading = heading(QStringLiteral("Players"), central);
    playersHeading->setObjectName(QStringLiteral("Label38"));
    nameList->addWidget(playersHeading);
    // Each label captures its 1-based k by value, so a click reads player k of whichever squad is
    // loaded.
    for (int k = 1; k <= teamdata::playerCount; ++k) {
        auto* label = new NameLabel(QStringLiteral("Label%1").arg(k), central);
        label->setObjectName(QStringLiteral("Label%1").arg(k));
        // Names are the game's bytes, never markup.
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &NameLabel::clicked, this, [this, k] { Label_Click(k); });
        nameList->addWidget(label, 0, Qt::AlignLeft);
        m_names[k - 1] = label;
    }
    nameList->addStretch();
    columns->addLayout(nameList);
    columns->addSpacing(16);

    auto* right = new QVBoxLayout;
    m_title = new QLabel(central);
    m_title->setObjectName(QStringLiteral("Label49"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // The squad title is bold at 1.3 times the label's point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title->setFont(titleFont);
    right->addWidget(m_title);
    // The editor takes the spare height of the right column.
    right->addWidget(buildEditor(central), 1);
    columns->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    // The leading blank is the caption as the game's players know it.
    m_save = platform::makeControl<QPushButton>(central, QStringLiteral("Command2"),
                                                QStringLiteral(" Update Currently Selected Player"));
    m_save->setToolTip(QStringLiteral("Click Here To Save The Changes You made to currently selected player"));
    auto* exitButton = platform::makeControl<QPushButton>(central, QStringLiteral("Command3"), QStringLiteral("Exit"));
    auto* aboutButton =
        platform::makeControl<QPushButton>(central, QStringLiteral("Command1"), QStringLiteral("About"));
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(exitButton);
    buttons->addWidget(aboutButton);
    buttons->addStretch();
    connect(m_save, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(exitButton, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(aboutButton, &QPushButton::clicked, this, &Form1::Command1_Click);

    // The page layout is installed on the central widget: the two columns over the row of buttons.
    auto* page = new QVBoxLayout(central);
    page->addLayout(columns, 1);
    page->addSpacing(8);
    page->addLayout(buttons);
    setCentralWidget(central);
}

Form1::~Form1() = default;

void Form1::buildMenus()
{
    QMenu* teams = menuBar()->addMenu(QStringLiteral("&Teams"));
    teams->setObjectName(QStringLiteral("mnuTeams"));
    // Each item calls loadTeam with the team it was made from.
    for (const teamdata::Team* team : teamdata::teamsInMenuOrder()) {
        QAction* item = teams->addAction(QString::fromLatin1(team->menuCaption));
        item->setObjectName(QString::fromLatin1(team->menuItem));
        connect(item, &QAction::triggered, this, [this, team] { loadTeam(*team); });
    }

    QMenu* path = menuBar()->addMenu(QStringLiteral("&Path"));
    path->setObjectName(QStringLiteral("mnupath"));
    QAction* resetPath = path->addAction(QStringLiteral("ResetPath"));
    resetPath->setObjectName(QStringLiteral("mnuResetpath"));
    connect(resetPath, &QAction::triggered, this, &Form1::mnuResetpath_Click);

    QMenu* backfill = menuBar()->addMenu(QStringLiteral("Backfill"));
    backfill->setObjectName(QStringLiteral("mnubackfill"));
    QAction* restore = backfill->addAction(QStringLiteral("Restore"));
    restore->setObjectName(QStringLiteral("mnuRestore"));
    connect(restore, &QAction::triggered, this, &Form1::mnuRestore_Click);

    // F10 opens the first menu, as in any Windows program.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // Opens the Teams menu by making its action the active one in the menu bar.
    connect(f10, &QShortcut::activated, this, [this, teams] { menuBar()->setActiveAction(teams->menuAction()); });
}

QWidget* Form1::buildEditor(QWidget* parent)
{
    // Made in its place, between the title and the buttons, so that the keys go through the editor
    // before the buttons.
    auto* frame = new QGroupBox(QStringLiteral("Player Statistics"), parent);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(frame);

    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("Text11"));
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    m_name->setFont(nameFont);
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::Base, namePalette.color(QPalette::Button));
    m_name->setPalette(namePalette);
    grid->addWidget(m_name, 0, 0, 1, 6);

    // The ten number boxes are Text1 to Text10, each at most 70 pixels wide.
    for (int box = 1; box <= 10; ++box) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QStringLiteral("Text%1").arg(box));
        edit->setMaximumWidth(70);
        m_numbers[box - 1] = edit;
    }
    const QString decimalTip = QStringLiteral("Enter Number Here only( Do not enter number with decimal here)");
    // Boxes 5 and 8 are the Test and ODI bowling averages, at rows 7 and 8 of column 1 below.
    m_numbers[4]->setToolTip(decimalTip);
    m_numbers[7]->setToolTip(decimalTip);

    // Batting: rows 1-4, bowling: rows 5-8; columns 0 (row captions) to 3.
    const auto caption = [frame](const QString& text) { return new QLabel(text, frame); };
    grid->addWidget(heading(QStringLiteral("Batting"), frame), 1, 0, 1, 4);
    grid->addWidget(caption(QStringLiteral("Average")), 2, 1);
    grid->addWidget(caption(QStringLiteral("Best")), 2, 2);
    grid->addWidget(caption(QStringLiteral("Test ")), 3, 0);
    grid->addWidget(caption(QStringLiteral("ODI ")), 4, 0);
    grid->addWidget(heading(QStringLiteral("Bowling"), frame), 5, 0, 1, 4);
    grid->addWidget(caption(QStringLiteral("Average")), 6, 1);
    grid->addWidget(caption(QStringLiteral("Best Wickets")), 6, 2);
    grid->addWidget(caption(QStringLiteral("Best Runs")), 6, 3);
    grid->addWidget(caption(QStringLiteral("Test")), 7, 0);
    grid->addWidget(caption(QStringLiteral("ODI")), 8, 0);
    // For example, box 7 goes to row 7, column 3, under "Best Runs" and beside "Test".
    const NumberBoxPlace places[] = {
        {1, 3, 1}, {2, 3, 2}, {3, 4, 1}, {4, 4, 2}, {5, 7, 1}, {6, 7, 2}, {7, 7, 3}, {8, 8, 1}, {9, 8, 2}, {10, 8, 3},
    };
    for (const NumberBoxPlace& place : places)
        grid->addWidget(m_numbers[place.box - 1], place.row, place.column);

    auto* attributes = new QGridLayout;
    attributes->addWidget(heading(QStringLiteral("Attributes"), frame), 0, 0, 1, 2);
    int row = 1;
    // Lists are made in screen order but stored by their number at combo - 1, so m_lists follows
    // the Combo numbers, not the screen.
    for (int combo : teamdata::listWindowOrder) {
        const teamdata::AttributeList& list = teamdata::attributeList(combo);
        auto* box = new QComboBox(frame);
        box->setObjectName(QStringLiteral("Combo%1").arg(combo));
        box->addItems(list.items);
        // No item is chosen until a player has been read.
        box->setCurrentIndex(-1);
        m_lists[combo - 1] = box;
        attributes->addWidget(caption(QString::fromLatin1(list.caption)), row, 0);
        attributes->addWidget(box, row, 1);
        ++row;
    }
    // Column 4 is an empty gap at least 24 pixels wide; the attributes fill column 5 across grid
    // rows 1 to 9.
    attributes->setRowStretch(row, 1);
    grid->setColumnMinimumWidth(4, 24);
    grid->addLayout(attributes, 1, 5, 9, 1);
    grid->setRowStretch(9, 1);
    return frame;
}

void Form1::Form_Load()
{
    // The squad controls stay off until a team loads.
    setSquadControlsEnabled(false);
    m_setup.start();
}

void Form1::mnuResetpath_Click()
{
    // The team file is closed before the set-up copies it into the backups.
    unloadSquad();
    const GamePathFile pathFile(m_workingFolder);
    // A failed delete is reported, but the set-up is shown anyway.
    if (!pathFile.remove())
        MessageBox::show(this, QStringLiteral("%1 cannot be deleted.").arg(platform::shownPath(pathFile.path())));
    m_setup.showSetup();
}

void Form1::mnuRestore_Click()
{
    unloadSquad();
    // Backfill is taken from beside this program, never from the working folder or the PATH.
    const QString backfill = QDir(platform::programFolder()).filePath(QStringLiteral("Backfill"));
#ifdef Q_OS_WIN
    const QString program = backfill + QStringLiteral(".exe");
#else
    const QString program = backfill;
#endif
    // If Backfill fails to start, that is reported, and the squad stays unloaded either way.
    if (!platform::startProgram(program, m_workingFolder))
        MessageBox::show(this,
                         QStringLiteral("Backfill cannot be started: %1 is missing or cannot be run.")
                             .arg(platform::shownPath(program)));
}

void Form1::unloadSquad()
{
    // Releases the team file before anything else, so nothing is written to it after this point.
    m_teamFile.reset();
    setSquadControlsEnabled(false);
    clearEditor();
    focusFirstField();
}

void Form1::focusFirstField()
{
    // A disabled control passes the focus on to the next one, which may be "Exit": the keys start again
    // in the editor, where Return presses nothing.
    QWidget* first = m_name->isEnabled() ? static_cast<QWidget*>(m_name) : m_numbers[0];
    first->setFocus(Qt::OtherFocusReason);
}

void Form1::setSquadControlsEnabled(bool enabled)
{
    // The number boxes and lists stay enabled; with no squad, Save is off, and Command2_Click
    // returns anyway because there is no file.
    for (QLabel* label : m_names)
        label->setEnabled(enabled);
    m_save->setEnabled(enabled);
    m_name->setEnabled(enabled);
}

void Form1::clearEditor()
{
    m_name->clear();
    for (QLineEdit* box : m_numbers)
        box->clear();
    for (QComboBox* list : m_lists)
        list->setCurrentIndex(-1);
}

void Form1::loadTeam(const teamdata::Team& team)
{
    // Players reads the member file, so the new name is set first and the previous one restored if
    // the load fails.
    const QString previous = file;
    file = team.file();
    if (!Players())
        file = previous; // the squad shown before stays loaded
}

bool Form1::Players()
{
    // The path file is read on every load, so a changed game folder takes effect on the next team
    // chosen.
    const GamePathFile pathFile(m_workingFolder);
    QString error;
    const std::optional<QString> gameFolder = pathFile.read(&error);
    if (!gameFolder) {
        MessageBox::show(this, pathFile.unreadableText(error) + QLatin1Char('.'));
        return false;
    }

    const QString path = platform::gameFilePath(*gameFolder, file);
    auto teamFile = std::make_unique<teamdata::TeamFile>();
    if (!teamFile->open(path)) {
        MessageBox::show(this,
                         QStringLiteral("The team file %1 cannot be opened for reading and writing: %2.")
                             .arg(platform::shownPath(path), teamFile->errorString()));
        return false;
    }
    // A file of the wrong length is reported and dropped; the squad loaded before stays loaded.
    if (const auto problem = teamFile->lengthProblem()) {
        MessageBox::show(this, *problem);
        return false;
    }

    // At most one team file is open: the one loaded last.
    m_teamFile = std::move(teamFile);
    // No player of this squad has been read yet; the save code receives this as
    // pickedInLoadedSquad.
    m_pickedInLoadedSquad = false;

    // The title comes from the table row whose file matches. If none matches, the title is left as
    // it was.
    for (const teamdata::Team& team : teamdata::teamTable) {
        if (team.file() == file)
            m_title->setText(QString::fromLatin1(team.title));
    }
    setSquadControlsEnabled(true);
    clearEditor();
    focusFirstField();
    for (int k = 1; k <= teamdata::playerCount; ++k)
        m_names[k - 1]->setText(m_teamFile->playerName(k));
    return true;
}

void Form1::Label_Click(int k)
{
    // With no squad loaded, a click does nothing.
    if (!m_teamFile)
        return;
    const teamdata::PlayerRead read = teamdata::readPlayer(*m_teamFile, k);
    if (read.outcome != teamdata::PlayerRead::Outcome::Read) {
        // Unread, the editor keeps the player it shows, so that a save never writes one player's
        // values into another's record.
        MessageBox::show(this, read.message);
        // Only a replaced file unloads the squad; other read failures keep the squad and leave the
        // editor as it was.
        if (read.outcome == teamdata::PlayerRead::Outcome::FileReplaced)
            unloadSquad();
        return;
    }
    // player changes only after a good read, so it always names the record the editor holds.
    player = k;
    m_pickedInLoadedSquad = true;
    m_name->setText(m_names[k - 1]->text());

    const teamdata::PlayerFields& fields = read.fields;
    for (int box = 1; box <= 10; ++box)
        m_numbers[box - 1]->setText(QString::number(fields.numbers[box - 1]));
    for (int combo = 1; combo <= 11; ++combo) {
        // A code outside its list has nothing to show; the list keeps its choice.
        const int code = fields.codes[combo - 1];
        if (code < m_lists[combo - 1]->count())
            m_lists[combo - 1]->setCurrentIndex(code);
    }
}

void Form1::Command2_Click()
{
    if (!m_teamFile)
        return;
    teamdata::PlayerEdits edits;
    // player is the last player read, possibly in an earlier squad; pickedInLoadedSquad lets
    // savePlayer tell the two cases apart.
    edits.player = player;
    edits.pickedInLoadedSquad = m_pickedInLoadedSquad;
    for (int box = 0; box < 10; ++box)
        edits.numbers[box] = m_numbers[box]->text();
    for (int combo = 0; combo < 11; ++combo)
        edits.lists[combo] = m_lists[combo]->currentIndex();
    edits.name = m_name->text();

    const teamdata::SaveResult result = teamdata::savePlayer(*m_teamFile, edits);
    // Every message is shown in order, whatever the outcome.
    for (const QString& message : result.messages)
        MessageBox::show(this, message);
    if (result.outcome == teamdata::SaveResult::Outcome::Saved)
        m_names[player - 1]->setText(result.storedName);
    if (result.outcome == teamdata::SaveResult::Outcome::FileReplaced)
        unloadSquad();
}

void Form1::Command1_Click()
{
    about::showAbout(suite::Program::Tallybook);
}

void Form1::Command3_Click()
{
    suite::endProgram();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other windows of it are open.
    m_teamFile.reset();
    event->accept();
    // When endProgram closes this window itself, its guard makes this call return at once.
    suite::endProgram();
}

} // namespace tallybook
