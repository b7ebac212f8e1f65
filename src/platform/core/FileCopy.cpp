#include "platform/core/FileCopy.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool writeFileReplacing(const QString& target, const QByteArray& bytes, QString* error)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    // Qt 6.4's commit() renames the file into place even when writing out its buffer fails (a full
    // disk): the buffer is flushed and checked first.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(error, why);
    }
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}

bool copyFileReplacing(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(error, in.errorString());
    return writeFileReplacing(target, bytes, error);
}

} // namespace platform
