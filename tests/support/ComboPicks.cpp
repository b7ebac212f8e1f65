#include "support/ComboPicks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

void pickItem(QComboBox* list, int row)
{
    ASSERT_TRUE(row >= 0 && row < list->count()) << list->objectName().toStdString() << " has no row " << row;
    list->showPopup();
    QAbstractItemView* items = list->view();
    ASSERT_TRUE(QTest::qWaitFor([items] { return items->isVisible(); })) << list->objectName().toStdString();
    items->setCurrentIndex(list->model()->index(row, list->modelColumn()));
    QTest::keyClick(items, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([items] { return !items->isVisible(); }));
}

void pickItem(QComboBox* list, const QString& text)
{
    const int row = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(row, 0) << list->objectName().toStdString() << " has no item " << text.toStdString();
    pickItem(list, row);
}

} // namespace testsupport
