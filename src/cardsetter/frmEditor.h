#pragma once

#include "cardsetter/LineupBlock.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QPushButton;

namespace gamefolder {
class GameFolderPicker;
}

namespace cardsetter {

// Cardsetter's one window: the game folder, a squad and a line-up type; the squad's players in the
// 11 batting and 6 bowling places; and the save of the chosen type's line-up into the team file.
class frmEditor : public QWidget
{
    Q_OBJECT

public:
    // The folder picker starts at `startFolder`, the folder the program runs in.
    explicit frmEditor(const QString& startFolder, QWidget* parent = nullptr);

    // Start-up: the team codes and line-up types listed, "Test Line-Up 1" chosen, the places empty;
    // shows the window in the middle of the screen.
    void Form_Load();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmbTeam_Click();
    // Shows the stored line-up of the chosen type, unsaved picks discarded.
    void cmbType_Click();
    void cmdWrite_Click();
    void cmdHelp_Click();
    void cmdAbout_Click();
    void Command2_Click();

    const LineupType& chosenType() const;
    // Sets the line-up of the chosen type in the team file; false, with `failure` saying why, when
    // the file is left as it was.
    bool writeToTeamFile(const Lineup& players, QString& failure);

    gamefolder::GameFolderPicker* m_picker;
    QComboBox* m_team;
    QComboBox* m_type;
    std::array<QComboBox*, lineupPlaces> m_places{};
    QPushButton* m_exit = nullptr;

    // The team file of the last team pick, wherever the picker has moved since.
    QString m_teamPath;
    // The file's bytes as the last load or save left them; the stored line-ups are shown from it.
    QByteArray m_teamImage;
};

} // namespace cardsetter
