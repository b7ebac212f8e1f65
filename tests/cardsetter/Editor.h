#pragma once

#include "LineupBytes.h"

#include "cardsetter/LineupBlock.h"
#include "cardsetter/frmEditor.h"
#include "platform/gui/MessageBox.h"
#include "support/GameFolder.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QPushButton>
#include <QString>

#include <array>

namespace cardsettertest {

// A squad's stored line-ups, one per type: places 0-10 bat, 11-16 bowl.
using Places = std::array<int, cardsetter::lineupPlaces>;

// Eleven distinct batsmen, the players 1 to 11, and their first six as bowlers.
constexpr Places distinctLineup = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5};

// A team file whose every stored line-up names players of the squad: type t's place p holds player
// (t + p) % 20, so that no two types look alike.
testsupport::TeamFileBuilder squadWithLineups(qint64 length = 1500);
Places storedLineup(int type);

// frmEditor started over a temporary game folder, with its message boxes recorded.
class Editor
{
public:
    Editor();

    QComboBox* list(const QString& name) const;
    QComboBox* place(int place) const { return list(QStringLiteral("cmbName%1").arg(place)); }
    QPushButton* button(const QString& name) const;
    // What the 17 places show: the position chosen in each, -1 where empty.
    Places shownPlaces() const;

    // Opens the game folder in Dir1 and picks the team code, as a user would.
    void load(const QString& code, const QString& folder = {});
    void pickType(const QString& type);
    void pickPlaces(const Places& players);
    void clickSave() { button(QStringLiteral("cmdWrite"))->click(); }

    testsupport::GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Cardsetter};
    platform::MessageBox::Script boxes;
    cardsetter::frmEditor window{game.workingFolder()};
};

} // namespace cardsettertest
