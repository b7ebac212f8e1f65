#pragma once

#include "platform/core/TestScript.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The open-file dialog as the programs use it: set the title, the filter and which of its entries
// comes first, show it, and read the chosen file's full path; an empty FileName means cancelled.
// The name typed need not exist yet.
class OpenFileDialog
{
public:
    QString DialogTitle;
    // Pairs of description and pattern, each ended by "|": "GAM Files|*.GAM|". A pattern may list
    // several with ";" ("*.rar;*.zip"). Empty: every file is offered.
    QString Filter;
    // The pair shown first, counted from 1.
    int FilterIndex = 1;
    QString FileName;

    // Shows the dialog over `parent`'s window and waits; sets FileName.
    void ShowOpen(QWidget* parent);

    // The filter as the dialog offers it: "GAM Files (*.GAM)".
    static QStringList nameFilters(const QString& filter);

    struct Shown
    {
        QString title;
        QString filter;
        int filterIndex;
    };

    // Test mode: while a Script lives, dialogs are not shown but recorded, and answered in turn
    // with the file names it holds (an empty name cancels).
    class Script : public TestScript<Script>
    {
    public:
        Script& choose(const QString& fileName);
        Script& cancel() { return choose({}); }
        const QList<Shown>& shown() const { return m_shown; }

    private:
        friend class OpenFileDialog;
        QStringList m_answers;
        QList<Shown> m_shown;
    };
};

} // namespace platform
