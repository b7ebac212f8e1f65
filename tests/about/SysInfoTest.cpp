/*
 * Drives the System Info button through a scripted registry, a scripted program starter and
 * recorded message boxes. The lookup reads a path value under firstKey and, when that value is
 * absent, too long or refused, a folder value under secondKey in which it looks for MSINFO32.EXE.
 * Each case builds a fresh temporary folder and registry and then checks which path was started,
 * if any, and whether the unavailable message appeared. One about window serves every case, and it
 * must stay open after each click.
 */
#include "about/frmAbout.h"
#include "platform/core/Programs.h"
#include "platform/core/Registry.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using suite::Program;

namespace {

const QString firstKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString secondKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// Registry type and access values that the registry script takes; regBinary stands for a type that
// is neither the string nor the number type, whose handling the cases check.
constexpr quint32 regBinary = 3;
constexpr quint32 keyRead = 0x20019;

// A value in the registry; "<folder>" in its data stands for the test's program folder.
struct Value
{
    QString key;
    QString name;
    quint32 type;
    QByteArray data;
    // 0xFFFFFFFF leaves the key unrestricted; any other value is the only access that restrictKey
    // grants to the key.
    quint32 grantedAccess = 0xFFFFFFFF;
};

Value first(quint32 type, const QByteArray& data, quint32 grantedAccess = 0xFFFFFFFF)
{
    return {firstKey, QStringLiteral("PATH"), type, data, grantedAccess};
}

Value second(quint32 type, const QByteArray& data)
{
    return {secondKey, QStringLiteral("MSINFO"), type, data};
}

enum class Folder { Empty, WithProgram, WithFolderOfThatName };

struct Case
{
    const char* what;
    std::vector<Value> values;
    Folder folder;
    // std::nullopt means that nothing was started at all, while an empty string means that a start
    // was tried with an empty path.
    std::optional<QByteArray> started; // the path started, if any
    // What the scripted starter reports; a failed start leads to the unavailable message.
    bool startSucceeds;
    bool message;
};

// "<folder>" is replaced by the case's temporary folder both in the registry data and in the
// expected path.
const QByteArray msinfoFolder = "<folder>";
const QByteArray msinfoInFolder = "<folder>/MSINFO32.EXE";

} // namespace

TEST(SystemInfo, FindsTheProgramThroughTheRegistryOrSaysItIsUnavailable)
{
    using platform::regDword;
    using platform::regSz;
    // Cases run in order against one window. Among the rules they pin down: a string value loses
    // at most one trailing zero byte, so two trailing zeros leave one; 1,024 bytes are accepted
    // but 1,025 count as no value; an empty first value shows the message without trying the
    // second key; and a second-key folder must hold MSINFO32.EXE as a file.
    const Case cases[] = {
        {"nothing in the registry", {}, Folder::WithProgram, std::nullopt, true, true},
        {"first key: started as read, without a file test",
         {first(regSz, "/opt/msinfo/msinfo32\0"_qba), second(regSz, msinfoFolder)},
         Folder::Empty,
         "/opt/msinfo/msinfo32",
         true,
         false},
        {"first key: a string without its 0x00 keeps every byte",
         {first(regSz, "/opt/msinfo32")},
         Folder::Empty,
         "/opt/msinfo32",
         true,
         false},
        {"first key: only one trailing 0x00 is dropped",
         {first(regSz, "/opt/msinfo32\0\0"_qba)},
         Folder::Empty,
         "/opt/msinfo32\0"_qba,
         true,
         false},
        {"first key: a start that fails",
         {first(regSz, "/opt/msinfo32\0"_qba)},
         Folder::Empty,
         "/opt/msinfo32",
         false,
         true},
        {"first key: 1,024 bytes fit",
         {first(regSz, QByteArray(1024, 'x'))},
         Folder::Empty,
         QByteArray(1024, 'x'),
         true,
         false},
        {"first key: 1,025 bytes count as absent, the second key is tried",
         {first(regSz, QByteArray(1025, 'x')), second(regSz, msinfoFolder + '\0')},
         Folder::WithProgram,
         msinfoInFolder,
         true,
         false},
        {"first key refused to a reader, the second key is tried",
         {first(regSz, "/opt/msinfo32\0"_qba, keyRead), second(regSz, msinfoFolder)},
         Folder::WithProgram,
         msinfoInFolder,
         true,
         false},
        {"first key empty: stops at once",
         {first(regSz, {}), second(regSz, msinfoFolder)},
         Folder::WithProgram,
         std::nullopt,
         true,
         true},
        {"first key REG_DWORD: bytes last to first in hex",
         {first(regDword, "\x0A\x00\x1F\x00"_qba)},
         Folder::Empty,
         "&h1F0A",
         false,
         true},
        {"first key of another type: an empty path cannot be started",
         {first(regBinary, "/opt/msinfo32\0"_qba)},
         Folder::Empty,
         "",
         false,
         true},
        {"second key: folder holding MSINFO32.EXE",
         {second(regSz, msinfoFolder + '\0')},
         Folder::WithProgram,
         msinfoInFolder,
         true,
         false},
        {"second key: folder without it",
         {second(regSz, msinfoFolder + '\0')},
         Folder::Empty,
         std::nullopt,
         true,
         true},
        {"second key: MSINFO32.EXE is a folder",
         {second(regSz, msinfoFolder)},
         Folder::WithFolderOfThatName,
         std::nullopt,
         true,
         true},
        {"second key empty", {second(regSz, {})}, Folder::WithProgram, std::nullopt, true, true},
        {"second key REG_DWORD names no folder",
         {second(regDword, "\x01\x02"_qba)},
         Folder::WithProgram,
         std::nullopt,
         true,
         true},
        {"second key of another type: looked for in the root",
         {second(regBinary, msinfoFolder)},
         Folder::WithProgram,
         std::nullopt,
         true,
         true},
    };

    QPointer<about::frmAbout> window = about::showAbout(Program::Tallybook);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder each time, removed when the iteration ends, so a program file made for one
        // case never shows up in another.
        QTemporaryDir dir;
        // The folder is taken as bytes so that it can be spliced into the byte data of the
        // registry values.
        const QByteArray folder = QFile::encodeName(dir.path());
        if (c.folder == Folder::WithProgram) {
            QFile program(dir.filePath("MSINFO32.EXE"));
            // Opening for writing creates an empty file, and only its presence matters.
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        } else if (c.folder == Folder::WithFolderOfThatName) {
            // A folder carrying the program's name checks that the lookup requires a file, not
            // merely a name.
            ASSERT_TRUE(QDir(dir.path()).mkdir("MSINFO32.EXE"));
        }

        // A fresh registry script for each case keeps earlier cases' values out of the lookup.
        platform::RegistryScript registry;
        for (const Value& v : c.values) {
            const QByteArray data = QByteArray(v.data).replace("<folder>", folder);
            registry.setValue(platform::hkeyLocalMachine, v.key, v.name, v.type, data);
            // Only values that a case restricts get restrictKey, so every other key stays fully
            // readable.
            if (v.grantedAccess != 0xFFFFFFFF)
                registry.restrictKey(platform::hkeyLocalMachine, v.key, v.grantedAccess);
        }
        platform::ProgramStartScript starts;
        starts.setSucceeds(c.startSucceeds);
        platform::MessageBox::Script messages;

        // The same window is clicked in every case; the checks below make sure that no click has
        // closed it.
        QTest::mouseClick(window->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);

        if (c.started) {
            ASSERT_EQ(starts.starts().size(), 1);
            // The expected path is turned back into text with the same file-name decoding used to
            // build it, so it can match the started path exactly.
            const QString expected = QFile::decodeName(QByteArray(*c.started).replace("<folder>", folder));
            EXPECT_EQ(starts.starts()[0].path.toStdString(), expected.toStdString());
        } else {
            EXPECT_TRUE(starts.starts().isEmpty());
        }
        if (c.message) {
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown()[0].text, "System Information Is Unavailable At This Time");
            // The box title here is the program's own name.
            EXPECT_EQ(messages.shown()[0].title, "Tallybook");
        } else {
            EXPECT_TRUE(messages.shown().isEmpty());
        }
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
    }
    // This plain TEST has no fixture TearDown, so the window it opened is deleted here.
    delete window;
}
