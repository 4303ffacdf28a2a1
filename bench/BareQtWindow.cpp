// The yardstick for the window's start-up time and memory: a bare Qt 6 Widgets
// window with one label and 25 buttons, and nothing of the program behind it.

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BareQt"));
    auto* layout = new QGridLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("0")), 0, 0, 1, 5);
    for (int key = 0; key < 25; ++key) {
        layout->addWidget(new QPushButton(QString::number(key)), 1 + key / 5, key % 5);
    }
    window.show();
    return QApplication::exec();
}
