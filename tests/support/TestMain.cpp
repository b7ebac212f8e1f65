#include "platform/core/TestScript.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// A message box, file dialog or program start that a test did not script would wait for a person or
// start a real program; it fails the test instead.
void failUnscriptedUse(const QString& standIn, const QString& what)
{
    ADD_FAILURE() << "unscripted " << standIn.toStdString() << ": " << what.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // Windows are tested without a screen; this must be set before the application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    platform::setUnscriptedUseHandler(failUnscriptedUse);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
