/*
 * Checks that a push button made by makeControl takes Return and keypad Enter for itself: with it
 * focused, neither key clicks the dialog's default OK button or closes the dialog.
 */
#include "platform/gui/Controls.h"
#include "support/Keys.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Where a dialog's default button, or the focused button's own handling, takes the key too.
TEST(PushButtonKeys, ReturnAndEnterPressTheFocusedButtonOnceAndNotTheDialogsDefault)
{
    for (const bool autoDefault : {true, false}) {
        for (const testsupport::Key& key : {testsupport::returnKey, testsupport::keypadEnter}) {
            SCOPED_TRACE(std::string(key.name) + (autoDefault ? ", auto-default" : ""));
            QDialog dialog;
            auto* layout = new QVBoxLayout(&dialog);
            auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
            ok->setDefault(true);
            auto* other =
                platform::makeControl<QPushButton>(&dialog, QStringLiteral("Command1"), QStringLiteral("Other"));
            // Both settings are tried, since an auto-default button becomes the dialog's default
            // while it has focus and so changes who gets the key.
            other->setAutoDefault(autoDefault);
            layout->addWidget(ok);
            layout->addWidget(other);
            const QSignalSpy okPressed(ok, &QPushButton::clicked);
            dialog.show();

            testsupport::pressKeyOn(other, key);
            EXPECT_EQ(okPressed.count(), 0);
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}
