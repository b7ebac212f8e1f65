/*
 * Drives a Bannerwell Form1 against BannerwellFolders. The form is built over the program folder
 * and a private lock directory, start writes config.ini and then runs Form_Load, and the helpers
 * find widgets by object name and press them as a user would. The message box and file dialog
 * scripts answer whatever the form asks, so a pack choice or a Yes/No answer must be queued before
 * the click that raises it.
 */
#include "packinstall/bannerwell/BannerwellRun.h"

#include "support/ComboPicks.h"
#include "support/Files.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::child;

namespace bannerwelltest {

BannerwellRun::BannerwellRun()
    : form1({folders.programFolder(), {m_lockDir.path(), m_lockDir.path()}})
{
}

void BannerwellRun::start(bool configured)
{
    // The configured case writes the game folder path followed by CRLF. The unconfigured case
    // writes an empty file, which the form treats differently from a missing config.ini.
    testsupport::writeBytes(folders.programFolder() + "/config.ini",
                            configured ? QFile::encodeName(folders.gameFolder()) + "\r\n" : QByteArray());
    form1.Form_Load();
}

QPushButton* BannerwellRun::button(const QString& name) const
{
    return child<QPushButton>(&form1, name);
}

QComboBox* BannerwellRun::presetList() const
{
    return child<QComboBox>(&form1, "Cmb1");
}

QComboBox* BannerwellRun::slotList() const
{
    return child<QComboBox>(&form1, "Cmb2");
}

QLineEdit* BannerwellRun::nameBox() const
{
    return child<QLineEdit>(&form1, "Text1");
}

QStringList BannerwellRun::items(const QComboBox* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->itemText(row));
    return texts;
}

void BannerwellRun::click(const QString& name)
{
    QPushButton* pressed = button(name);
    // An ASSERT here returns only from click, but it still fails the test when the button is
    // missing or hidden.
    ASSERT_TRUE(pressed && pressed->isVisible()) << name.toStdString();
    QTest::mouseClick(pressed, Qt::LeftButton);
}

void BannerwellRun::choosePack(const QString& pack)
{
    // An empty pack cancels the queued dialog; either way Command1 is what opens it.
    if (pack.isEmpty())
        dialogs.cancel();
    else
        dialogs.choose(pack);
    click("Command1");
}

void BannerwellRun::addPreset(const QString& slotText, const QString& name)
{
    // The slot is chosen by typed text, so tests can also try texts that match no item.
    testsupport::typeText(slotList(), slotText);
    testsupport::typeText(nameBox(), name);
    click("Command2");
}

void BannerwellRun::usePreset(const QString& text)
{
    testsupport::typeText(presetList(), text);
    click("Command3");
}

} // namespace bannerwelltest
