#include "packinstall/bannerwell/BannerwellRun.h"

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
    : form1({folders.programFolder(), m_lockDir.path()})
{
}

void BannerwellRun::start(bool configured)
{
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
    ASSERT_TRUE(pressed && pressed->isVisible()) << name.toStdString();
    QTest::mouseClick(pressed, Qt::LeftButton);
}

void BannerwellRun::choosePack(const QString& pack)
{
    if (pack.isEmpty())
        dialogs.cancel();
    else
        dialogs.choose(pack);
    click("Command1");
}

void BannerwellRun::addPreset(const QString& slotText, const QString& name)
{
    typeText(slotList(), slotText);
    typeText(nameBox(), name);
    click("Command2");
}

void BannerwellRun::usePreset(const QString& text)
{
    typeText(presetList(), text);
    click("Command3");
}

void BannerwellRun::typeText(QComboBox* list, const QString& text)
{
    ASSERT_NE(list->lineEdit(), nullptr) << list->objectName().toStdString() << " cannot be typed into";
    typeText(list->lineEdit(), text);
    ASSERT_EQ(list->currentText(), text);
}

void BannerwellRun::typeText(QLineEdit* box, const QString& text)
{
    // Typed as into a window in use, so that whatever reacts to the keys of a focused box does.
    QWidget* window = box->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
    ASSERT_EQ(box->text(), text);
}

} // namespace bannerwelltest
