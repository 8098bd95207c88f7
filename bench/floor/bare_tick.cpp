// The floor the shown program's idle CPU is measured against: a naive Qt
// window that rewrites two line edits once a second, the clock and the
// remaining time, as a program written without care for the cost would; in the
// installed face for Chinese that the program uses too, so that neither looks
// for a fallback face for every character.
#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    for (const QString& face : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        if (QFontDatabase::isFixedPitch(face)) continue;
        QFont font(face);
        font.setPixelSize(12);
        QApplication::setFont(font);
        break;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-tick"));
    window.resize(295, 427);

    QLineEdit clock(&window);
    clock.setGeometry(45, 143, 194, 20);
    clock.setAlignment(Qt::AlignCenter);
    QLineEdit remaining(&window);
    remaining.setGeometry(32, 224, 224, 30);
    remaining.setAlignment(Qt::AlignCenter);
    remaining.setFrame(false);
    QFont bold = remaining.font();
    bold.setPixelSize(14);
    bold.setBold(true);
    remaining.setFont(bold);

    int left = 3600;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const QDateTime now = QDateTime::currentDateTime();
        clock.setText(
            now.toString(QStringLiteral("yyyy\u5e74M\u6708d\u65e5H\u65f6m\u5206s\u79d2")));
        --left;
        // 剩余时间:H小时M分S秒
        remaining.setText(QStringLiteral("\u5269\u4f59\u65f6\u95f4:%1\u5c0f\u65f6%2\u5206%3\u79d2")
                              .arg(left / 3600)
                              .arg(left / 60 % 60)
                              .arg(left % 60));
    });
    tick.start(1000);
    window.show();
    return QApplication::exec();
}
