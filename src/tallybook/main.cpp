#include "platform/ApplicationTitle.h"
#include "tallybook/Form1.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setApplicationProgram(platform::Program::Tallybook);
    tallybook::Form1 window(QDir::currentPath());
    window.Form_Load();
    return app.exec();
}
