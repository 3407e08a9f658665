// The start-up baseline: a bare Qt Widgets program with one window of the
// same size, font, and number and kinds of widgets as Quorvel's editor,
// built without any of Quorvel's code.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds one fixed-size window out of stock widgets placed at literal pixel positions, then runs
// the event loop until the window is closed. No signal is connected, so the buttons trigger
// nothing. The window owns its widgets through their parent pointers, which is why the plain new
// calls need no delete; it is declared after the QApplication so that it is destroyed first.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel"));
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(11);
    window.setFont(font);
    window.setFixedSize(226, 430);

    // Eight cells: plain widgets filled with green.
    const QRect cells[] = {{56, 56, 65, 17}, {40, 72, 18, 97}, {120, 72, 17, 97}, {56, 168, 65, 17},
                           {40, 184, 17, 97}, {120, 184, 17, 97}, {56, 280, 65, 17}, {136, 280, 17, 17}};
    for (const QRect& r : cells) {
        auto* cell = new QWidget(&window);
        cell->setGeometry(r);
        // Without this a plain child QWidget does not paint its palette's Window colour, and the
        // green would not show.
        cell->setAutoFillBackground(true);
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, QColor(0, 128, 0));
        cell->setPalette(palette);
    }
    const char* labels[] = {"A=D6", "B=D5", "C=D4", "D=D3", "E=D2", "F=D1", "G=D0", "DP=D7"};
    int i = 0;
    for (const char* text : labels) {
        auto* label = new QLabel(QString::fromLatin1(text), &window);
        // Labels are 13 pixels high at a 14-pixel step, so the eight tops run from 10 to 108.
        label->setGeometry(160, 10 + 14 * i++, 35, 13);
    }
    auto* instruction = new QLabel(QStringLiteral("     Щелкайте по сегментам индикатора для получения кода символа!"), &window);
    instruction->setWordWrap(true);
    instruction->setGeometry(8, 8, 209, 33);
    const char* rows[] = {"DEC", "HEX", "BIN"};
    for (int r = 0; r < 3; ++r) {
        auto* box = new QLabel(QString::fromLatin1(rows[r]), &window);
        box->setFrameShape(QFrame::Box);
        box->setGeometry(8, 320 + 24 * r, 105, 17);
        auto* field = new QLineEdit(QStringLiteral("0"), &window);
        field->setFrame(false);
        // Lies one pixel inside the box's border, at y 321 to 335 for the first row, and is
        // created after the box so that it stacks above it.
        field->setGeometry(48, 321 + 24 * r, 64, 15);
        auto* show = new QPushButton(QStringLiteral("Показать!"), &window);
        show->setGeometry(118, 320 + 24 * r, 99, 17);
    }
    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Fills the window's bottom edge: 389 + 41 = 430. The last row above ends at 368 + 17 = 385.
    panel->setGeometry(0, 389, 226, 41);
    (new QPushButton(QStringLiteral("Выход"), panel))->setGeometry(16, 8, 91, 25);
    (new QPushButton(QStringLiteral("Справка"), panel))->setGeometry(120, 8, 91, 25);

    window.move(100, 100);
    window.show();
    return app.exec();
}
