// What every window test shares: the application object of the program, the
// program's own pair of windows per test (made as the program makes them,
// in a fresh empty directory of their own), and an error display that
// records instead of waiting for a person.
#pragma once

#include "Application.h"
#include "ErrorDisplay.h"
#include "ProgramWindows.h"
#include "SegmentCell.h"
#include "CodeField.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

class GuiFixture : public QObject
{
    Q_OBJECT

protected:
    // Enters a fresh empty directory, as a user's folder, and creates the
    // windows there as the program does: the editor first, then the hidden
    // help window, both placed from the (missing) positions file and with
    // the close query that saves it. The editor is shown and active.
    void createWindows()
    {
        startWindows();
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
    }

    // The windows as the program makes them, not shown, in a fresh empty
    // directory that holds `settings` as its installation.ini (none when
    // empty).
    void startWindows(const QByteArray& settings = {})
    {
        errors.clear();
        previousPresenter = quorvel::SetErrorPresenter([this](const QString& text) { errors << text; });
        enterFreshDirectory();
        if (!settings.isEmpty())
            writeFile(QStringLiteral("installation.ini"), settings);
        restartWindows();
    }

    // The windows made again in the same directory, as the program's next
    // start makes them.
    void restartWindows()
    {
        windows.reset();
        windows.emplace();
        editor = &windows->editor();
        help = &windows->help();
    }

    // Destroys the windows and goes back to the directory of before.
    void destroyWindows()
    {
        windows.reset();
        editor = nullptr;
        help = nullptr;
        quorvel::SetErrorPresenter(previousPresenter);
        leaveFreshDirectory();
    }

    // The child of `root` of that name; the test stops when there is none.
    template <typename T = QWidget>
    static T* childNamed(const QObject* root, const char* name)
    {
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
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
        typeText(f, text);
    }

    // Types as a keyboard does into the widget.
    static void typeText(QWidget* target, const QString& text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(target, ch.toLatin1());
            } else {  // QTest types ASCII only: a key of a Cyrillic layout
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(target, &press);
                QApplication::sendEvent(target, &release);
            }
        }
    }

    // A file of the test's directory, as bytes; "<missing>" when there is none.
    QByteArray readFile(const QString& name) const
    {
        QFile file(QDir(dir->path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile file(QDir(dir->path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Runs `answer` on the next modal box that opens, from inside its loop.
    // Gives the watch, which ends itself once it has answered; delete it to
    // stop watching for a box that did not come.
    QPointer<QTimer> whenModalBoxOpens(std::function<void(QMessageBox*)> answer)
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
        return poll;
    }

    std::optional<quorvel::ProgramWindows> windows;
    TForm1* editor = nullptr;
    TForm2* help = nullptr;
    QStringList errors;
    quorvel::ErrorPresenter previousPresenter;
    std::optional<QTemporaryDir> dir;  // the test's current directory

    // A fresh empty directory as the current one, for a test that makes
    // files without the program's windows; createWindows() enters one too.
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

private:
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
