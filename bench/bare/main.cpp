#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

// A bare window, or with --label one showing one line of text: the label is laid out before the window
// is shown, so its font is loaded by then, as every program's is.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool labelled = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QWidget window;
    window.setWindowTitle(labelled ? QStringLiteral("Bare window with a label") : QStringLiteral("Bare window"));
    if (labelled)
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Wicketfall"), &window));
    window.show();
    return app.exec();
}
