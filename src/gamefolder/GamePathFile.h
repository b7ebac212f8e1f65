#pragma once

#include <QString>

#include <optional>

namespace gamefolder {

// Path1.TXT in the working folder of Tallybook and Backfill: the game folder's path as the whole
// content of the file, in the platform's 8-bit file-name encoding, with no line end.
class GamePathFile
{
public:
    explicit GamePathFile(QString workingFolder);

    // The file as it is spelt on disk, or where a new one goes.
    QString path() const;
    bool exists() const;

    // The game folder, or nothing with `error` set.
    std::optional<QString> read(QString* error = nullptr) const;
    // What the user is told when read() fails with `error`.
    QString unreadableText(const QString& error) const;
    bool write(const QString& gameFolder, QString* error = nullptr) const;
    // A file already missing is no error.
    bool remove() const;

private:
    QString m_workingFolder;
};

} // namespace gamefolder
