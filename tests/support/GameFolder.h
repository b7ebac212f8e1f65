#pragma once

#include "support/TeamFileBuilder.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The squads' codes in backup order, written out rather than taken from the programs' table: backup
// n.ctm is the copy of the team file backupOrder[n - 1].ctm.
inline const char* const backupOrder[20] = {"AUS", "BAN", "ENG", "IND", "KEN", "NZL", "PAK", "SCO", "SRL", "WIN",
                                            "ZIM", "AST", "ATE", "ATA", "ANZ", "ASA", "AWD", "AWI", "GWK", "SAF"};

// A temporary game folder with user.ini and data/db holding the 20 team files, and a working folder
// beside it for Path1.TXT and the backups. Team files are built with names marked by their code
// ("AUS 1" ... "AUS 20") so that a file can be told from another, and attributes inside their lists.
class GameFolder
{
public:
    // `dataDb` is how the team folder is spelt on disk ("data/db", "Data/DB", ...).
    explicit GameFolder(const QString& dataDb = QStringLiteral("data/db"));

    QString root() const { return m_root; }
    QString workingFolder() const { return m_working; }
    QString teamFilePath(const QString& code) const; // as spelt on disk
    QByteArray teamFile(const QString& code) const;
    void writeTeamFile(const QString& code, const TeamFileBuilder& builder);
    bool removeTeamFile(const QString& code); // fails the test, and returns false, when it cannot

    static TeamFileBuilder markedTeam(const QString& code);

    // Path1.TXT in the working folder, naming `folder` (the game folder by default).
    void writePathFile(const QString& folder = {}, const QString& name = QStringLiteral("Path1.TXT"));

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_working;
    QString m_dataDb;
};

} // namespace testsupport
