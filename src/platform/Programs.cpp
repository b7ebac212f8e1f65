/*
 * Starts other programs detached and gives the program's own folder. While a ProgramStartScript
 * lives, startProgram starts nothing: it records each path and working folder in the script and
 * returns the script's answer.
 */
#include "platform/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
// Set by the one live ProgramStartScript; its constructor asserts there is no other.
ProgramStartScript* activeScript = nullptr;
}

bool startProgram(const QString& path, const QString& workingFolder)
{
    if (activeScript) {
        activeScript->m_starts.append({path, workingFolder});
        return activeScript->m_succeeds;
    }
    const QFileInfo info(path);
    // An empty path, a missing file or one that cannot be run returns false before anything
    // starts.
    if (path.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    // No arguments are passed; an empty working folder means the current one.
    return QProcess::startDetached(info.absoluteFilePath(), {},
                                   workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

ProgramStartScript::ProgramStartScript()
{
    Q_ASSERT(!activeScript);
    activeScript = this;
}

ProgramStartScript::~ProgramStartScript()
{
    activeScript = nullptr;
}

} // namespace platform
