/*
 * Builds a scripted Liverybox run. The constructor seeds the game folder with kit pictures that
 * differ only in size. start() writes config.ini and loads the set-up window, and the to… helpers
 * click on from the set-up window to the team window and then to the install window. form2() and
 * form3() are reached through form1 and form2 on every call, so they follow whatever windows
 * exist; form3() is null while there is no team window. toTeamWindow() calls start(true) itself,
 * so tests use one or the other.
 */
#include "packinstall/liverybox/LiveryboxRun.h"

#include "packinstall/liverybox/Form2.h"
#include "packinstall/liverybox/Form3.h"
#include "support/ArchiveMaker.h"
#include "support/ComboPicks.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace liveryboxtest {

// Creates the parent folders first and then saves a solid PNG of `size`. A failed ASSERT here
// returns from this helper only.
void writeKitPicture(const QString& path, const QSize& size)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0xC0));
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// form1 is declared after the three temporary folders, so their paths already exist when form1 is
// constructed with them.
LiveryboxRun::LiveryboxRun()
    : form1({m_programDir.path(), {m_lockDir.path(), m_lockDir.path()}})
{
    writeKitPicture(gamePath("data/gfx/uniforms/india/kit01.png"), indiaOdiKit);
    // The second one-day kit file holds plain text, not an image.
    testsupport::writeFile(gamePath("data/gfx/uniforms/india/kit02.png"), "odi kit 2");
    writeKitPicture(gamePath("data/gfx/white/india/kit01.png"), indiaTestKit);
    writeKitPicture(gamePath("data/gfx/uniforms/practice/kit01.png"), practiceKit);
}

void LiveryboxRun::start(bool configured)
{
    // A configured start writes the game root followed by CRLF. An unconfigured start writes an
    // empty file.
    testsupport::writeFile(programFolder() + "/config.ini",
                           configured ? QFile::encodeName(game.root()) + "\r\n" : QByteArray());
    form1.Form_Load();
}

liverybox::Form2* LiveryboxRun::form2() const
{
    return form1.teamWindow();
}

liverybox::Form3* LiveryboxRun::form3() const
{
    // Null until a team window exists.
    return form2() ? form2()->installWindow() : nullptr;
}

void LiveryboxRun::toTeamWindow(const QString& kitType)
{
    start(true);
    ASSERT_TRUE(form1.isVisible());
    // An empty kitType leaves the set-up list at its current pick.
    if (!kitType.isEmpty())
        testsupport::pickItem(testsupport::child<QComboBox>(&form1, "cmb1"), kitType);
    QTest::mouseClick(testsupport::child<QPushButton>(&form1, "Command1"), Qt::LeftButton);
    // A failed ASSERT ends only this helper; the calling test carries on.
    ASSERT_TRUE(form2()->isVisible());
}

void LiveryboxRun::pickTeam(const QString& team)
{
    testsupport::pickItem(testsupport::child<QComboBox>(form2(), "cmb1"), team);
}

void LiveryboxRun::choosePack(const QString& pack)
{
    // The answer is scripted before the click, because the click is what opens the file dialog.
    // The cancel test passes an empty pack.
    dialogs.choose(pack);
    QTest::mouseClick(testsupport::child<QPushButton>(form2(), "Command1"), Qt::LeftButton);
}

void LiveryboxRun::clickPreview()
{
    QTest::mouseClick(testsupport::child<QPushButton>(form3(), "Command2"), Qt::LeftButton);
}

void LiveryboxRun::clickInstall()
{
    QTest::mouseClick(testsupport::child<QPushButton>(form3(), "Command1"), Qt::LeftButton);
}

QWidget* LiveryboxRun::toInstallWindow()
{
    // A 32×24 red PNG is encoded in memory and zipped as kit01.png into the pack.
    QImage kit(32, 24, QImage::Format_RGB32);
    kit.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    kit.save(&buffer, "PNG");
    const QString pack = packPath("kit.zip");
    EXPECT_TRUE(testsupport::writeArchive(pack, {{"kit01.png", png}}));
    toTeamWindow();
    pickTeam("India");
    choosePack(pack);
    // On failure, prints every box text joined with '|'.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('|').toStdString();
    return form3();
}

QLabel* LiveryboxRun::picture(QWidget* window) const
{
    return testsupport::child<QLabel>(window, "Picture1");
}

} // namespace liveryboxtest
