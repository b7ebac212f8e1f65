#include "platform/core/FileCopy.h"

#include "platform/core/DiskSync.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Writes the target through a QSaveFile filled by `fill`, which returns false with the reason set. The
// file is renamed into place only once it is known to be on the disk: Qt's commit() would rename a
// file whose buffered write failed (a full disk) and call it a success.
template <typename Fill> bool replaceWith(const QString& target, QString* error, Fill fill)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    QString why;
    if (!fill(out, &why) || !syncToDisk(out, &why)) {
        out.cancelWriting();
        return fail(error, why);
    }
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}

bool writeAll(QSaveFile& out, const char* data, qint64 size, QString* why)
{
    if (out.write(data, size) == size)
        return true;
    *why = out.errorString();
    return false;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

bool writeFileReplacing(const QString& target, const QByteArray& bytes, QString* error)
{
    return replaceWith(target, error, [&](QSaveFile& out, QString* why) {
        return writeAll(out, bytes.constData(), bytes.size(), why);
    });
}

bool copyFileReplacing(const QString& source, const QString& target, QString* error)
{
    // Reading a pipe waits for a writer and a device may never end. A missing source is left to the
    // open, which says so.
    const QFileInfo info(source);
    if (info.exists() && !info.isFile())
        return fail(error, QStringLiteral("It is not a file but a folder, a device or a pipe"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, in.errorString());
    return replaceWith(target, error, [&](QSaveFile& out, QString* why) {
        // In pieces, so that a large file never has to fit in memory.
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 got = in.read(chunk.data(), chunk.size());
            if (got < 0) {
                *why = in.errorString();
                return false;
            }
            if (got == 0)
                return true;
            if (!writeAll(out, chunk.constData(), got, why))
                return false;
        }
    });
}

} // namespace platform
