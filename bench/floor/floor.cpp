// The floor the program's start-up and memory are measured against: the least a
// Qt Widgets program can be, one label in one window, with the same Chinese
// text rendering the program needs.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("\u5c9a\u821f"));  // 岚舟
    label.resize(295, 427);
    label.show();
    return QApplication::exec();
}
