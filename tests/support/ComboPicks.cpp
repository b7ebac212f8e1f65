/*
 * Drives combo boxes and line edits as a keyboard user would, through real popups, focus and key
 * presses, and fails the test when a step does not happen.
 */
#include "support/ComboPicks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

void pickItem(QComboBox* list, int row)
{
    // ASSERT_ macros return from this void function, so a failed step stops the pick.
    ASSERT_TRUE(row >= 0 && row < list->count()) << list->objectName().toStdString() << " has no row " << row;
    list->showPopup();
    QAbstractItemView* items = list->view();
    // The popup opens asynchronously, and waiting keeps the key from landing on a hidden view.
    ASSERT_TRUE(QTest::qWaitFor([items] { return items->isVisible(); })) << list->objectName().toStdString();
    items->setCurrentIndex(list->model()->index(row, list->modelColumn()));
    QTest::keyClick(items, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([items] { return !items->isVisible(); }));
}

void pickItem(QComboBox* list, const QString& text)
{
    // The match is exact and case-sensitive, and the first matching row is taken.
    const int row = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(row, 0) << list->objectName().toStdString() << " has no item " << text.toStdString();
    pickItem(list, row);
}

void typeText(QComboBox* list, const QString& text)
{
    ASSERT_NE(list->lineEdit(), nullptr) << list->objectName().toStdString() << " cannot be typed into";
    typeText(list->lineEdit(), text);
    ASSERT_EQ(list->currentText(), text);
}

void typeText(QLineEdit* box, const QString& text)
{
    // Typed as into a window in use, so that whatever reacts to the keys of a focused box does.
    QWidget* window = box->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    // The whole text is selected so that typing replaces it. For an empty text, a Backspace clears
    // the selection, because keyClicks with nothing to type sends no key.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
    ASSERT_EQ(box->text(), text);
}

} // namespace testsupport
