// Gloamix: the level editor. Until the main window lands this opens an empty
// window with the program's title, so that `make run` starts something real.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Gloamix 2.0 Rev 2K"));
    window.setGeometry(0, 0, 1031, 769);
    auto* label = new QLabel(QStringLiteral("The editor's main window is not built yet."), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.show();
    return QApplication::exec();
}
