/*
 * Builds the fixture the cardsetter tests share: a team image with known stored line-ups, and an
 * Editor that drives frmEditor through its control names. squadWithLineups writes each type's
 * line-up from storedLineup into the bytes that placeByte gives, so a test can compare shownPlaces
 * with storedLineup(t). load opens a folder in Dir1 before it picks the team code, which is the
 * order a user follows.
 */
#include "Editor.h"

#include "platform/gui/DirListBox.h"
#include "support/ComboPicks.h"
#include "support/FolderClicks.h"

namespace cardsettertest {

using testsupport::child;

testsupport::TeamFileBuilder squadWithLineups(qint64 length)
{
    testsupport::TeamFileBuilder builder(length);
    // Nothing in the five bytes after a name that would show as part of it.
    for (int k = 1; k <= teamdata::playerCount && teamdata::recordOffset(k) + teamdata::recordSize <= length; ++k) {
        for (int b = 15; b < 20; ++b)
            builder.byte(k, b, 0);
    }
    for (int type = 0; type < typeCount; ++type) {
        const Places stored = storedLineup(type);
        for (int place = 0; place < cardsetter::lineupPlaces; ++place)
            builder.at(placeByte(type, place), quint8(stored[place]));
    }
    return builder;
}

Places storedLineup(int type)
{
    Places places;
    // For example, type 2's place 3 holds player 5; the modulus keeps every value a valid player
    // index, so no type's stored line-up can leave a place empty.
    for (int place = 0; place < cardsetter::lineupPlaces; ++place)
        places[place] = (type + place) % teamdata::playerCount;
    return places;
}

// Members are built in their declared order, so the game folder and the message box script both
// exist before window is built over game's working folder, and before Form_Load runs.
Editor::Editor()
{
    window.Form_Load();
}

QComboBox* Editor::list(const QString& name) const
{
    return child<QComboBox>(&window, name);
}

QPushButton* Editor::button(const QString& name) const
{
    return child<QPushButton>(&window, name);
}

Places Editor::shownPlaces() const
{
    Places shown;
    // Row i lists player i + 1, so a current index compares directly with a stored player byte.
    for (int p = 0; p < cardsetter::lineupPlaces; ++p)
        shown[p] = place(p)->currentIndex();
    return shown;
}

void Editor::load(const QString& code, const QString& folder)
{
    // An empty folder stands for the game root, where writeTeamFile puts its files.
    testsupport::openFolder(child<platform::DirListBox>(&window, QStringLiteral("Dir1")),
                            folder.isEmpty() ? game.root() : folder);
    testsupport::pickItem(list(QStringLiteral("cmbTeam")), code);
}

void Editor::pickType(const QString& type)
{
    testsupport::pickItem(list(QStringLiteral("cmbType")), type);
}

void Editor::pickPlaces(const Places& players)
{
    for (int p = 0; p < cardsetter::lineupPlaces; ++p)
        testsupport::pickItem(place(p), players[p]);
}

} // namespace cardsettertest
