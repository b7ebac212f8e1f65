#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;

namespace gamefolder {

class GameFolderPicker;

// The set-up that Tallybook and Backfill run while they do not know the game folder: the user picks
// it, and "Ok" copies the 20 team files into the backups 1.ctm to 20.ctm in the working folder and
// stores the folder in Path1.TXT there. The program shows the window, modeless, with its main
// window hidden, and shows its main window again on completed().
class GameFolderSetup : public QWidget
{
    Q_OBJECT

public:
    // Each program carries the window in its own frame.
    enum class Frame { Tallybook, Backfill };

    GameFolderSetup(Frame frame, QString workingFolder, QWidget* parent = nullptr);

    // What a program tells the user at start when it does not know the game folder yet.
    static QString requestText();

    GameFolderPicker* picker() const { return m_picker; }

signals:
    // "Ok" has made the backups and written Path1.TXT; the window has hidden itself.
    void completed();
    // Closed by its close box instead of "Ok": with the main window hidden the program has no
    // window left, and ends.
    void closedWithoutSetup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();
    bool backUpTeamFiles(const QString& gameFolder);

    QString m_workingFolder;
    GameFolderPicker* m_picker;
    QPushButton* m_command1;
};

using Form2 = GameFolderSetup;

} // namespace gamefolder
