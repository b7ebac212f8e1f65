#include "backfill/Form1.h"
#include "platform/ApplicationTitle.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    platform::setApplicationProgram(platform::Program::Backfill);
    QApplication app(argc, argv);
    // Path1.TXT and the backups lie in the folder the program runs in, which Tallybook shares.
    backfill::Form1 form(QDir::currentPath());
    QObject::connect(&form, &backfill::Form1::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    form.Form_Load();
    return app.exec();
}
