#pragma once

#include "packinstall/InstallerSetup.h"
#include "packinstall/bannerwell/PresetSlots.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bannerwell {

// Bannerwell's one window: the installer set-up in its left column with the pack and restore buttons,
// and in its right column the preset list and, once a pack is chosen, the controls that fill a slot.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(packinstall::InstallerFolders folders = packinstall::InstallerFolders::ofThisProgram(),
                   QWidget* parent = nullptr);
    ~Form1() override;

    // The start: shows the window, or ends the program before it is ever shown.
    void Form_Load();

    packinstall::InstallerSetup* setup() const { return m_setup; }

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void readPresetNames();
    // Empties the preset list and fills it again with the window's names, its text the prompt.
    void fillPresetList();
    // Label5, the slot list, the name box and "&Add Preset to List": hidden until a pack is chosen.
    std::array<QWidget*, 4> addControls() const;
    // The game folder of every button: the picker's current folder when the button is pressed.
    QString gameFolder() const;
    // Shows a failure; false when there was one.
    bool reported(const platform::Outcome& outcome);

    PresetSlots m_presets;
    PresetSlots::Names m_names;
    // The file last chosen in the pack dialog; a later cancel keeps it.
    QString m_pack;

    QPushButton* m_command1;
    QPushButton* m_command4;
    QComboBox* m_cmb1;
    QPushButton* m_command3;
    QLabel* m_label5;
    QComboBox* m_cmb2;
    QLineEdit* m_text1;
    QPushButton* m_command2;
    packinstall::InstallerSetup* m_setup;
};

} // namespace bannerwell
