/*
 * Builds the temporary game tree that a test runs against. The constructor makes the team folder
 * under the root, the working folder and user.ini, and writes one team file per entry of
 * teamdata::teamTable, each built by markedTeam. Every team file path comes from teamFilePath,
 * using the data folder as spelt on disk, so reads, writes and removals all meet the same file.
 */
#include "support/GameFolder.h"

#include "teamdata/TeamFileLayout.h"
#include "teamdata/TeamTable.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

// m_dir is declared before m_root and m_working, so the temporary folder exists before their paths
// are taken from it.
GameFolder::GameFolder(const QString& dataDb)
    : m_root(m_dir.filePath("Wicketfall"))
    , m_working(m_dir.filePath("work"))
    , m_dataDb(dataDb)
{
    QDir().mkpath(m_root + "/" + m_dataDb);
    QDir().mkpath(m_working);
    writeFile(m_root + "/user.ini", "[user]\n");
    for (const teamdata::Team& team : teamdata::teamTable)
        writeTeamFile(team.code, markedTeam(team.code));
}

QString GameFolder::teamFilePath(const QString& code) const
{
    return m_root + "/" + m_dataDb + "/" + code + ".ctm";
}

QByteArray GameFolder::teamFile(const QString& code) const
{
    return readFile(teamFilePath(code));
}

void GameFolder::writeTeamFile(const QString& code, const TeamFileBuilder& builder)
{
    builder.writeTo(teamFilePath(code));
}

bool GameFolder::removeTeamFile(const QString& code)
{
    const bool removed = QFile::remove(teamFilePath(code));
    EXPECT_TRUE(removed) << "cannot remove " << teamFilePath(code).toStdString();
    return removed;
}

TeamFileBuilder GameFolder::markedTeam(const QString& code)
{
    TeamFileBuilder builder;
    // Player k is named "<code> k", e.g. "ENG 7". In each list not on the special combo, player k
    // gets item k mod the list's size: with 5 items, player 7 gets item 2, so every value stays
    // inside its list.
    for (int k = 1; k <= 20; ++k) {
        builder.name(k, (code + " " + QString::number(k)).toLatin1());
        // Attributes the editor can show, so that a shown player can be saved as it stands.
        for (const teamdata::AttributeList& list : teamdata::attributeLists()) {
            if (list.combo != teamdata::specialAttributeCombo)
                builder.byte(k, list.recordByte, quint8(k % list.items.size()));
        }
    }
    return builder;
}

void GameFolder::writePathFile(const QString& folder, const QString& name)
{
    // An empty folder stands for the game root. The path is written in the file system's encoding
    // by QFile::encodeName.
    writeFile(m_working + "/" + name, QFile::encodeName(folder.isEmpty() ? m_root : folder));
}

} // namespace testsupport
