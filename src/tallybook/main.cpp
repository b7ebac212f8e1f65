#include "platform/ApplicationTitle.h"
#include "tallybook/Form1.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setApplicationProgram(platform::Program::Tallybook);
    // Path1.TXT and the team backups lie in the folder the program runs in, which Backfill shares.
    tallybook::Form1 window(QDir::currentPath());
    QObject::connect(&window, &tallybook::Form1::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    window.Form_Load();
    return app.exec();
}
