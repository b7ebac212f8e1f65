#pragma once

#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "plotmark/Form1.h"
#include "plotmark/Form2.h"
#include "support/TeamFileBuilder.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace plotmarktest {

// The first nine bytes of the field file the tests open: the codes of fielders 1 to 9.
inline const QByteArray fixtureCodes = QByteArray::fromHex("00053a59ff100a4f26");

// A field file of `length` bytes: the codes, then bytes that show when one is written where it
// should not be.
inline QByteArray fieldFile(qint64 length = 100)
{
    QByteArray bytes = fixtureCodes.left(length);
    for (qint64 i = bytes.size(); i < length; ++i)
        bytes.append(char(0x80 | (i & 0x7F)));
    return bytes;
}

// Plotmark's main window with its message boxes and open-file dialogs scripted, and a temporary
// folder for its files.
class Plotmark : public ::testing::Test
{
protected:
    Plotmark() { form.show(); }

    QString path(const QString& name) const { return folder.filePath(name); }
    QString writeField(const QString& name, const QByteArray& bytes = fieldFile())
    {
        testsupport::writeFile(path(name), bytes);
        return path(name);
    }

    QPushButton* button(const QString& name) { return testsupport::child<QPushButton>(&form, name); }
    QLineEdit* box(int k) { return testsupport::child<QLineEdit>(&form, QStringLiteral("Text%1").arg(k)); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void open(const QString& file)
    {
        dialogs.choose(file);
        click(QStringLiteral("Command1"));
    }
    void save() { click(QStringLiteral("Command2")); }
    void viewField() { click(QStringLiteral("Command3")); }

    void type(int k, const QString& text)
    {
        box(k)->clear();
        QTest::keyClicks(box(k), text);
    }
    void typeAll(const QStringList& texts)
    {
        for (int k = 1; k <= 9; ++k)
            type(k, texts.value(k - 1));
    }
    QStringList boxTexts()
    {
        QStringList texts;
        for (int k = 1; k <= 9; ++k)
            texts.append(box(k)->text());
        return texts;
    }

    QTemporaryDir folder;
    testsupport::CurrentProgram program{suite::Program::Plotmark};
    platform::MessageBox::Script boxes;
    platform::OpenFileDialog::Script dialogs;
    plotmark::Form1 form;
};

} // namespace plotmarktest
