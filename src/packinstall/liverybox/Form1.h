#pragma once

#include "packinstall/InstallerSetup.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace platform {
class DropDownCombo;
}

namespace liverybox {

class Form2;

// Liverybox's set-up window: the installer set-up and the kit type, handed on to the team window,
// which it shows in its place once the game folder is stored.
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
    // The team window, made at the start.
    Form2* teamWindow() const { return m_form2.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillKitTypes();
    void cmb1_Click(int index);
    void Command1_Click();

    packinstall::InstallerFolders m_folders;
    packinstall::InstallerSetup* m_setup;
    platform::DropDownCombo* m_cmb1;
    QPushButton* m_command1;
    std::unique_ptr<Form2> m_form2;
};

} // namespace liverybox
