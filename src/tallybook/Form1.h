#pragma once

#include "gamefolder/SetupStandIn.h"

#include "teamdata/TeamFile.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace teamdata {
struct Team;
}

namespace tallybook {

// Tallybook's main window: the squad's 20 names, the editor of the clicked player, and the save.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(QString workingFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up: shows the window ready for a squad to be picked, or, while the game folder is not
    // known, asks for it and shows the set-up in its place.
    void Form_Load();

    // The set-up window, once the start or "ResetPath" has needed it.
    gamefolder::GameFolderSetup* setupWindow() const { return m_setup.window(); }

    // The selected player 1 to 20; 0 until a name is first clicked. Loading a squad keeps it.
    int player = 0;
    // The loaded squad's team file below the game folder, "\data\db\AUS.ctm".
    QString file;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildEditor(QWidget* parent);

    void loadTeam(const teamdata::Team& team);
    // Loads the squad named by `file`; false, with the user told why, when it cannot.
    bool Players();
    void Label_Click(int k);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void mnuResetpath_Click();
    void mnuRestore_Click();
    void clearEditor();
    void setSquadControlsEnabled(bool enabled);
    // Closes the team file and leaves the editor empty and disabled until a squad is picked again.
    void unloadSquad();
    // Puts the focus in the editor's first field that takes input.
    void focusFirstField();

    QString m_workingFolder;
    std::unique_ptr<teamdata::TeamFile> m_teamFile;
    gamefolder::SetupStandIn m_setup;
    // Whether `player` was clicked in the squad now loaded, so that a save never writes a record of
    // one squad from the editor of another.
    bool m_pickedInLoadedSquad = false;

    std::array<QLabel*, 20> m_names{};
    std::array<QLineEdit*, 10> m_numbers{};
    std::array<QComboBox*, 11> m_lists{};
    QLineEdit* m_name = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace tallybook
