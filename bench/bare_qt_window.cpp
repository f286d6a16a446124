// The baseline of the cold-start benchmark: the least a Qt 6 widget program does to show a
// window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(608, 500);
    window.setWindowTitle("bare");
    window.show();
    return QApplication::exec();
}
