#pragma once

#include "platform/core/TestScript.h"

#include <QList>
#include <QString>

namespace platform {

// Starts a program as a new process with a normal window, no arguments and no wait, in the given
// working folder (our own when empty). False when it cannot be started.
bool startProgram(const QString& path, const QString& workingFolder = {});

// The folder holding this process's own executable: programs of the suite start each other from there,
// never through the working folder or PATH.
QString programFolder();

// Test mode: while a Script lives, programs are not started but recorded, and each start succeeds
// unless the script says otherwise.
class ProgramStartScript : public TestScript<ProgramStartScript>
{
public:
    struct Start
    {
        QString path;
        QString workingFolder;
    };

    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QList<Start>& starts() const { return m_starts; }

private:
    friend bool startProgram(const QString&, const QString&);
    bool m_succeeds = true;
    QList<Start> m_starts;
};

} // namespace platform
