#pragma once

#include "suite/Programs.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace about {

// The About window of Tallybook, Plotmark, Fixturepad and Cardsetter: one window, each program's own
// texts, places and icons. It destroys itself when closed.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(suite::Program program);

    suite::Program program() const { return m_program; }

    // Starts the system information program found through the registry, or says it is unavailable.
    void StartSysInfo();

private:
    enum class KeyValue { Absent, Read, Unreadable };

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    static KeyValue GetKeyValue(quint32 root, const QString& keyPath, const QString& valueName, QString& value);

    void placeWindow();

    const suite::Program m_program;
    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription = nullptr;
    QTextEdit* Text1 = nullptr;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

// What each program's About button does: shows its About window modeless and without an owner,
// creating it first when it is not open, and brings it to the front.
frmAbout* showAbout(suite::Program program);

// The program's About window while it is open, else null.
frmAbout* aboutWindow(suite::Program program);

} // namespace about
