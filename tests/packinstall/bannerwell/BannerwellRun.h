#pragma once

#include "packinstall/bannerwell/BannerwellFolders.h"
#include "packinstall/bannerwell/Form1.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "support/Widgets.h"

#include <QSignalSpy>
#include <QTemporaryDir>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bannerwelltest {

// Bannerwell over a temporary program folder and game folder (BannerwellFolders), its boxes and file
// dialogs scripted.
class BannerwellRun
{
public:
    BannerwellRun();

    // Starts with config.ini empty or naming the game folder.
    void start(bool configured);

    QPushButton* button(const QString& name) const;
    QComboBox* presetList() const;
    QComboBox* slotList() const;
    QLineEdit* nameBox() const;
    // The texts of a list's items.
    static QStringList items(const QComboBox* list);

    void click(const QString& button);
    // "&Install a new TV Popups Pack" with the dialog answered by `pack` (empty: cancelled).
    void choosePack(const QString& pack);
    // "&Add Preset to List" for `slotText` typed into the slot list and `name` into the name box.
    void addPreset(const QString& slotText, const QString& name);
    // "&Use this Preset  in the game" with `text` typed into the preset list.
    void usePreset(const QString& text);

    BannerwellFolders folders;
    testsupport::CurrentProgram program{suite::Program::Bannerwell};
    platform::MessageBox::Script boxes;
    platform::OpenFileDialog::Script dialogs;
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};

private:
    QTemporaryDir m_lockDir;

public:
    bannerwell::Form1 form1;
};

} // namespace bannerwelltest
