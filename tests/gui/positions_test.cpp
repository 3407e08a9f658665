// The window-position file, read and written through real windows.
#include "GuiFixture.h"
#include "Unit_INI_ResdWrite.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

class PositionsTest : public GuiFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        createWindows();
        enterFreshDirectory();
    }

    void cleanup()
    {
        leaveFreshDirectory();
        destroyWindows();
    }

    void aFirstRunPlacesBothWindowsAtAHundredAndTheCloseSavesThem()
    {
        editor->move(300, 300);
        help->move(400, 400);
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(100, 100));
        QCOMPARE(help->pos(), QPoint(100, 100));

        editor->move(150, 120);
        editor->setCloseQuery([] { ReadWritePositions(true); });
        editor->close();
        QCOMPARE(errors, QStringList());
        QCOMPARE(read("installation.ini"), QByteArray("[Form1]\nLeft=150\nTop=120\n[Form2]\nLeft=100\nTop=100\n"));
    }

    void storedValuesAreReadAsIntegers_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << QByteArray("321") << 321;
        QTest::newRow("negative") << QByteArray("-20") << -20;
        QTest::newRow("not a number") << QByteArray("abc") << 100;
        QTest::newRow("0x prefix") << QByteArray("0x64") << 100;
        QTest::newRow("0X prefix") << QByteArray("0X1F") << 31;
        QTest::newRow("dollar") << QByteArray("$64") << 100;
        QTest::newRow("bare 0x") << QByteArray("0x") << 100;
        QTest::newRow("empty") << QByteArray("") << 100;
        QTest::newRow("trailing garbage") << QByteArray("12px") << 100;
    }

    void storedValuesAreReadAsIntegers()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, value);
        write("installation.ini", "[form1]\nleft=" + stored + "\nTOP = 50\n[Form2]\nTop=" + stored + "\n");
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(value, 50));
        QCOMPARE(help->pos(), QPoint(100, value));
    }

    void writingKeepsEveryForeignByte()
    {
        const QByteArray before = "; my notes\r\n[Form2]\r\nTop = 7\r\nWidth=858\r\n\r\n[Other]\r\nLeft=1\r\n"
                                  "[Form1]\r\nLeft=1\r\nTop=2\r\nColour=green\r\n";
        write("installation.ini", before);
        editor->move(10, 20);
        help->move(-30, 40);
        ReadWritePositions(true);
        QCOMPARE(read("installation.ini"),
                 QByteArray("; my notes\r\n[Form2]\r\nTop =40\r\nWidth=858\r\nLeft=-30\r\n\r\n[Other]\r\nLeft=1\r\n"
                            "[Form1]\r\nLeft=10\r\nTop=20\r\nColour=green\r\n"));
    }

    void theFileIsReadAndWrittenInTheCurrentDirectoryOfTheMoment()
    {
        write("installation.ini", "[Form1]\nLeft=200\nTop=210\n");
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(200, 210));

        QTemporaryDir other;
        QVERIFY(QDir::setCurrent(other.path()));
        ReadWritePositions(true);
        QVERIFY(QFile::exists(other.filePath("installation.ini")));
        QCOMPARE(read(dir->filePath("installation.ini")), QByteArray("[Form1]\nLeft=200\nTop=210\n"));
        QDir::setCurrent(dir->path());
    }

    void aSymbolicLinkIsFollowedAndPermissionsAreKept()
    {
        write("real.ini", "[Form1]\nLeft=1\nTop=1\n");
        QFile::setPermissions(dir->filePath("real.ini"), QFile::ReadOwner | QFile::WriteOwner);
        const QFile::Permissions permissions = QFile::permissions(dir->filePath("real.ini"));
        QVERIFY(QFile::link(dir->filePath("real.ini"), dir->filePath("installation.ini")));
        ReadWritePositions(true);
        QVERIFY(QFileInfo(dir->filePath("installation.ini")).isSymLink());
        QVERIFY(read("real.ini").startsWith("[Form1]\nLeft=100\nTop=100\n"));
        QCOMPARE(QFile::permissions(dir->filePath("real.ini")), permissions);
    }

    void aFailedWriteMidwayLeavesTheOldFileWhole()
    {
        // A file-size limit stands in for a full disk: the new file cannot
        // be written past 64 bytes.
        QByteArray before = "[Form1]\nLeft=1\nTop=2\n[Notes]\n" + QByteArray(200, 'n') + "\n";
        write("installation.ini", before);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        try {
            ReadWritePositions(true);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(error, "Unable to write to " + QDir::currentPath() + "/installation.ini");
        QCOMPARE(read("installation.ini"), before);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"installation.ini"});  // no leftovers
    }

    void aDirectoryThatCannotBeWrittenShowsTheErrorAndStillCloses()
    {
        // /proc takes no new files, not even from root.
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
        editor->setCloseQuery([] { ReadWritePositions(true); });
        editor->close();
        QDir::setCurrent(dir->path());
        QVERIFY(!editor->isVisible());
        QCOMPARE(errors, QStringList{"Unable to write to /proc/installation.ini."});
    }

    void aReadOnlyDirectoryKeepsTheOldFile()
    {
        write("installation.ini", "[Form1]\nLeft=5\nTop=6\n");
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool rootWritesAnyway = QFile(dir->filePath("probe")).open(QIODevice::WriteOnly);
        if (rootWritesAnyway) {
            QFile::remove(dir->filePath("probe"));
            QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not bind this user (root); the /proc case covers the error");
        }
        editor->setCloseQuery([] { ReadWritePositions(true); });
        editor->close();
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!editor->isVisible());
        QCOMPARE(errors, QStringList{"Unable to write to " + dir->path() + "/installation.ini."});
        QCOMPARE(read("installation.ini"), QByteArray("[Form1]\nLeft=5\nTop=6\n"));
    }

    void aWindowOffEveryScreenComesBack()
    {
        write("installation.ini", "[Form1]\nLeft=9000\nTop=-9000\n[Form2]\nLeft=-30\nTop=-5\n");
        ReadWritePositions(false);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(editor->frameGeometry()));
        QCOMPARE(help->pos(), QPoint(-30, -5));  // partly on screen: left alone
    }

    void placementMovesOnlyWhatIsOffEveryScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("placed");
        // Two screens side by side: 0..999 and 1000..1799 wide.
        QTest::newRow("on the first") << QRect(10, 10, 200, 100) << QPoint(10, 10);
        QTest::newRow("across both") << QRect(900, 10, 200, 100) << QPoint(900, 10);
        QTest::newRow("partly above") << QRect(10, -50, 200, 100) << QPoint(10, -50);
        QTest::newRow("far right") << QRect(5000, 300, 200, 100) << QPoint(1600, 300);
        QTest::newRow("far up-left") << QRect(-5000, -5000, 200, 100) << QPoint(0, 0);
        QTest::newRow("below the second") << QRect(1500, 900, 200, 100) << QPoint(1500, 500);
        QTest::newRow("larger than the screen") << QRect(-3000, 100, 1200, 900) << QPoint(0, 0);
    }

    void placementMovesOnlyWhatIsOffEveryScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, placed);
        const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600)};
        QCOMPARE(quorvel::PlaceOnScreens(frame, screens), placed);
    }

private:
    QByteArray read(const QString& name) const
    {
        QFile file(QDir(dir->path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(QDir(dir->path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

};

QUORVEL_GUI_TEST_MAIN(PositionsTest)
#include "positions_test.moc"
