// What every window test shares: the application object of the program, a
// fresh pair of windows per test, and an error display that records instead
// of waiting for a person.
#pragma once

#include "Application.h"
#include "ErrorDisplay.h"
#include "SegmentCell.h"
#include "CodeField.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class GuiFixture : public QObject
{
    Q_OBJECT

protected:
    // Creates the windows as the program does: the editor first, then the
    // hidden help window. The editor is shown and active.
    void createWindows()
    {
        errors.clear();
        previousPresenter = quorvel::SetErrorPresenter([this](const QString& text) { errors << text; });
        editor = std::make_unique<TForm1>();
        Form1 = editor.get();
        help = std::make_unique<TForm2>();
        Form2 = help.get();
        editor->move(100, 100);
        help->move(100, 100);
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    void destroyWindows()
    {
        help.reset();
        Form2 = nullptr;
        editor.reset();
        Form1 = nullptr;
        quorvel::SetErrorPresenter(previousPresenter);
    }

    // Makes a new empty directory the current one, as a user's folder, and
    // goes back to the previous one afterwards.
    void enterFreshDirectory()
    {
        previousDir = QDir::currentPath();
        dir.emplace();
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
    }

    void leaveFreshDirectory()
    {
        QDir::setCurrent(previousDir);
        dir.reset();
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* found = editor->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            found = help->findChild<T*>(QString::fromLatin1(name));
        return found;
    }

    SegmentCell* cell(int bit) const { return control<SegmentCell>(qPrintable(QStringLiteral("DigitLed%1").arg(bit))); }
    CodeField* field(const char* name) const { return control<CodeField>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }

    // The segments as a byte, D7 = DP ... D0 = G.
    int litByte() const
    {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit)
            byte |= cell(bit)->isLit() ? 1 << bit : 0;
        return byte;
    }

    QStringList texts() const
    {
        return {field("EditSymbolDEC1")->text(), field("EditSymbolHEX1")->text(), field("EditSymbolBIN1")->text()};
    }

    // Replaces a field's text as the user would: click, select all, type.
    void typeInto(const char* name, const QString& text)
    {
        CodeField* f = field(name);
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Delete);
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(f, ch.toLatin1());
            } else {  // QTest types ASCII only: a key of a Cyrillic layout
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(f, &press);
                QApplication::sendEvent(f, &release);
            }
        }
    }

    // Runs `answer` on the next modal box that opens, from inside its loop.
    void whenModalBoxOpens(std::function<void(QMessageBox*)> answer)
    {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll->deleteLater();
                poll->stop();
                answer(box);
            }
        });
        poll->start(10);
    }

    std::unique_ptr<TForm1> editor;
    std::unique_ptr<TForm2> help;
    QStringList errors;
    quorvel::ErrorPresenter previousPresenter;
    std::optional<QTemporaryDir> dir;
    QString previousDir;
};

// The program's own application object around a QtTest class.
#define QUORVEL_GUI_TEST_MAIN(TestClass)                                                                      \
    int main(int argc, char** argv)                                                                           \
    {                                                                                                         \
        quorvel::Application app(argc, argv);                                                                 \
        TestClass test;                                                                                       \
        return QTest::qExec(&test, argc, argv);                                                               \
    }
