// make_rar: writes the stored RAR packs that bench/unpack times, with the tests' own RAR writers.
//   make_rar rar4|rar5 <pack> <folder>   every file and folder below <folder>, in name order
//   make_rar many <pack> <count>          a RAR 5 pack of <count> empty files, named a to z in turn
// The pack is made in memory and written at once: twice its size in memory at most.
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

using testsupport::RarEntry;

namespace {

// Every file and folder below `root`, parents first, names with `separator` between folders.
bool entriesBelow(const QString& root, char separator, QList<RarEntry>* entries)
{
    QStringList paths;
    for (QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        paths.append(it.next());
    paths.sort();
    const QDir base(root);
    for (const QString& path : std::as_const(paths)) {
        QByteArray name = base.relativeFilePath(path).toUtf8();
        name.replace('/', separator);
        if (QFileInfo(path).isDir()) {
            entries->append({name, {}, RarEntry::Folder});
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        entries->append({name, file.readAll()});
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || !QStringList{"rar4", "rar5", "many"}.contains(args[1])) {
        std::fputs("usage: make_rar rar4|rar5 <pack> <folder> | make_rar many <pack> <count>\n", stderr);
        return 2;
    }
    QList<RarEntry> entries;
    if (args[1] == "many") {
        const qsizetype count = args[3].toLongLong();
        entries.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            RarEntry entry{QByteArray(1, char('a' + i % 26)), {}};
            entry.withCrc = false;
            entries.append(entry);
        }
    } else if (!entriesBelow(args[3], args[1] == "rar4" ? '\\' : '/', &entries)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[3]));
        return 1;
    }
    const QByteArray pack = args[1] == "rar4" ? testsupport::rar4Archive(entries) : testsupport::rar5Archive(entries);
    entries.clear();
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(pack) != pack.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
