/*
 * Starts a program as a detached process, or, while a ProgramStartScript is active, only records
 * the start and returns the script's result. It also gives the executable's own folder.
 */
#include "platform/core/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {

bool startProgram(const QString& path, const QString& workingFolder)
{
    if (ProgramStartScript* script = ProgramStartScript::active()) {
        script->m_starts.append({path, workingFolder});
        return script->m_succeeds;
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    // With a handler set, the start is reported and refused instead of run.
    if (reportUnscriptedUse(QStringLiteral("program start"), path))
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {},
                                   workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
