#pragma once

#include "gamefolder/SetupStandIn.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QPushButton;

namespace platform {
class SimpleComboBox;
}

namespace backfill {

// Backfill's window: puts one squad's team file back from the backup that the last game folder
// set-up made in the working folder.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QString workingFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // The program's start: shows the window, or, while the game folder is not known, asks for it
    // and shows the set-up in its place.
    void Form_Load();

    // The set-up window, once the start has needed it.
    gamefolder::GameFolderSetup* setupWindow() const { return m_setup.window(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Copy();
    // The backup's bytes, or nothing once the user has been told why it cannot be restored from.
    std::optional<QByteArray> readBackup(const QString& backup);

    QString m_workingFolder;
    platform::SimpleComboBox* m_combo1;
    QPushButton* m_command1;
    QPushButton* m_command2;
    gamefolder::SetupStandIn m_setup;

    QString file;    // the picked squad's team file below the game folder
    int counter = 0; // its backup number
};

} // namespace backfill
