#pragma once

#include "packinstall/liverybox/Form1.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "support/GameFolder.h"
#include "support/Widgets.h"

#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>

class QLabel;

namespace liverybox {
class Form2;
class Form3;
} // namespace liverybox

namespace liveryboxtest {

// A kit picture that tells itself apart by its size.
void writeKitPicture(const QString& path, const QSize& size);

// Liverybox over a temporary program folder (config.ini, the previews) and a game folder with kits,
// its boxes and file dialogs scripted.
class LiveryboxRun
{
public:
    LiveryboxRun();

    QString programFolder() const { return m_programDir.path(); }
    QString previewFolder() const { return programFolder() + "/kit"; }
    // A path below the game folder, "data/gfx/uniforms/india".
    QString gamePath(const QString& relative) const { return game.root() + "/" + relative; }
    QString packPath(const QString& name) const { return m_packDir.filePath(name); }

    // Starts with config.ini empty or naming the game folder.
    void start(bool configured);

    liverybox::Form2* form2() const;
    liverybox::Form3* form3() const;

    // Goes from the set-up window to the team window of a configured start, picking `kitType`.
    void toTeamWindow(const QString& kitType = {});
    void pickTeam(const QString& team);
    // "Select Kit Pack to Install" answered with `pack`.
    void choosePack(const QString& pack);
    // On to the install window, for India's one-day kit, of a pack holding a kit picture.
    QWidget* toInstallWindow();
    void clickPreview();
    void clickInstall();
    QLabel* picture(QWidget* window) const;

    testsupport::GameFolder game;
    testsupport::CurrentProgram program{suite::Program::Liverybox};
    platform::MessageBox::Script boxes;
    platform::OpenFileDialog::Script dialogs;
    QSignalSpy ended{&suite::ProgramEnd::instance(), &suite::ProgramEnd::ended};

private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_lockDir;
    QTemporaryDir m_packDir;

public:
    liverybox::Form1 form1;
};

// The kits the game folder starts with: the size of each kit01.png.
// India's one-day kit is larger than the team window at first.
inline const QSize indiaOdiKit{420, 300};
inline const QSize indiaTestKit{50, 20};
inline const QSize practiceKit{24, 36};

} // namespace liveryboxtest
