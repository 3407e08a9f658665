// The window-position file, read and written through real windows.
#include "GuiFixture.h"
#include "Unit_INI_ResdWrite.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks how window positions travel between the windows editor and help and installation.ini in
// the current directory. ReadWritePositions(false) loads the file and moves the windows, with 100
// standing in for a missing or unusable value. ReadWritePositions(true) saves, and so does closing
// the editor. A direct save that fails throws, while a failed save on close ends up in errors and
// the window still closes. Tests that change process-wide state, such as the current directory or
// a resource limit, put it back before the checks that follow, because a failing check returns
// from the function at once.
class PositionsTest : public GuiFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every row of a data table, so rows do not
    // share windows.
    void init()
    {
        createWindows();
    }

    // Runs after a failed or skipped test too, so an early return from a check still reaches it.
    void cleanup()
    {
        destroyWindows();
    }

    void aFirstRunPlacesBothWindowsAtAHundredAndTheCloseSavesThem()
    {
        // Both windows start away from 100,100, so finding them there shows that the load moved
        // them even though no file exists.
        editor->move(300, 300);
        help->move(400, 400);
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(100, 100));
        QCOMPARE(help->pos(), QPoint(100, 100));

        editor->move(150, 120);
        // Closing the editor alone writes both sections: help keeps the 100,100 it got from the
        // load.
        editor->close();
        QCOMPARE(errors, QStringList());
        QCOMPARE(readFile("installation.ini"), QByteArray("[Form1]\nLeft=150\nTop=120\n[Form2]\nLeft=100\nTop=100\n"));
    }

    void storedValuesAreReadAsIntegers_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << QByteArray("321") << 321;
        QTest::newRow("negative") << QByteArray("-20") << -20;
        // Text that is no integer falls back to the default of 100, as a missing key does.
        QTest::newRow("not a number") << QByteArray("abc") << 100;
        QTest::newRow("0x prefix") << QByteArray("0x64") << 100;
        // 1F is 1*16 + 15 = 31, which differs from the default and so proves that the hexadecimal
        // digits were read.
        QTest::newRow("0X prefix") << QByteArray("0X1F") << 31;
        // A dollar sign also marks hexadecimal: 6*16 + 4 = 100.
        QTest::newRow("dollar") << QByteArray("$64") << 100;
        QTest::newRow("bare 0x") << QByteArray("0x") << 100;
        QTest::newRow("empty") << QByteArray("") << 100;
        // The whole value has to be a number. The leading 12 is not used on its own.
        QTest::newRow("trailing garbage") << QByteArray("12px") << 100;
    }

    void storedValuesAreReadAsIntegers()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, value);
        // Lower-case names and blanks around the equals sign must still match Form1, Left and Top.
        // Form2 has no Left here, so help takes 100 for it while its Top comes from the row.
        writeFile("installation.ini", "[form1]\nleft=" + stored + "\nTOP = 50\n[Form2]\nTop=" + stored + "\n");
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(value, 50));
        QCOMPARE(help->pos(), QPoint(100, value));
    }

    void writingKeepsEveryForeignByte()
    {
        // The mixture is deliberate: CRLF line ends, a comment, a key with a blank before its
        // equals sign, a foreign section with its own Left, and a Form2 without Left.
        const QByteArray before = "; my notes\r\n[Form2]\r\nTop = 7\r\nWidth=858\r\n\r\n[Other]\r\nLeft=1\r\n"
                                  "[Form1]\r\nLeft=1\r\nTop=2\r\nColour=green\r\n";
        writeFile("installation.ini", before);
        editor->move(10, 20);
        help->move(-30, 40);
        ReadWritePositions(true);
        // An existing key keeps its text up to the equals sign, so "Top = 7" becomes "Top =40".
        // The missing Left goes in after Width, before the blank line that ends the section, and
        // with the file's CRLF. Left in [Other] stays 1.
        QCOMPARE(readFile("installation.ini"),
                 QByteArray("; my notes\r\n[Form2]\r\nTop =40\r\nWidth=858\r\nLeft=-30\r\n\r\n[Other]\r\nLeft=1\r\n"
                            "[Form1]\r\nLeft=10\r\nTop=20\r\nColour=green\r\n"));
    }

    void theFileIsReadAndWrittenInTheCurrentDirectoryOfTheMoment()
    {
        writeFile("installation.ini", "[Form1]\nLeft=200\nTop=210\n");
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(200, 210));

        QTemporaryDir other;
        // The path has to be worked out anew at each call. One remembered from the load above
        // would send this save to the first directory.
        QVERIFY(QDir::setCurrent(other.path()));
        ReadWritePositions(true);
        QVERIFY(QFile::exists(other.filePath("installation.ini")));
        QCOMPARE(readFile(dir->filePath("installation.ini")), QByteArray("[Form1]\nLeft=200\nTop=210\n"));
        // Leaves the second directory before its QTemporaryDir goes out of scope and deletes it.
        QDir::setCurrent(dir->path());
    }

    void aSymbolicLinkIsFollowedAndPermissionsAreKept()
    {
        writeFile("real.ini", "[Form1]\nLeft=1\nTop=1\n");
        // Owner-only access differs from what a new file gets under the usual umask, so a
        // replacement that forgot to copy the mode would show.
        QFile::setPermissions(dir->filePath("real.ini"), QFile::ReadOwner | QFile::WriteOwner);
        const QFile::Permissions permissions = QFile::permissions(dir->filePath("real.ini"));
        QVERIFY(QFile::link(dir->filePath("real.ini"), dir->filePath("installation.ini")));
        ReadWritePositions(true);
        // Renaming a new file over the link's own name would turn the link into a plain file and
        // leave real.ini stale.
        QVERIFY(QFileInfo(dir->filePath("installation.ini")).isSymLink());
        // Compares the beginning alone, since the save also adds a [Form2] section behind it.
        QVERIFY(readFile("real.ini").startsWith("[Form1]\nLeft=100\nTop=100\n"));
        QCOMPARE(QFile::permissions(dir->filePath("real.ini")), permissions);
    }

    void aFailedWriteMidwayLeavesTheOldFileWhole()
    {
        // A file-size limit stands in for a full disk: the new file cannot
        // be written past 64 bytes.
        QByteArray before = "[Form1]\nLeft=1\nTop=2\n[Notes]\n" + QByteArray(200, 'n') + "\n";
        // The old content is 230 bytes, 29 of headings and keys and 201 of notes, so any complete
        // rewrite must cross the 64-byte limit.
        writeFile("installation.ini", before);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error the
        // code can report.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
        // again without privileges.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        // The exception is caught here so that the limit and the signal handler are restored
        // before anything is compared.
        try {
            ReadWritePositions(true);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        // The exception text has no final full stop; the message shown when a window closes does,
        // as the tests below expect.
        QCOMPARE(error, "Unable to write to " + QDir::currentPath() + "/installation.ini");
        QCOMPARE(readFile("installation.ini"), before);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"installation.ini"});  // no leftovers
    }

    void aDirectoryThatCannotBeWrittenShowsTheErrorAndStillCloses()
    {
        // /proc takes no new files, not even from root.
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
        editor->close();
        // Back to the test's directory before the checks, so a failure cannot leave the process in
        // /proc.
        QDir::setCurrent(dir->path());
        QVERIFY(!editor->isVisible());
        QCOMPARE(errors, QStringList{"Unable to write to /proc/installation.ini."});
    }

    void aReadOnlyDirectoryKeepsTheOldFile()
    {
        writeFile("installation.ini", "[Form1]\nLeft=5\nTop=6\n");
        // The file itself stays writable and just the directory is locked. The expected error
        // therefore shows that a save needs to create a file beside the old one.
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner);
        // Opening for writing creates the probe file if the permissions do not bind, so success
        // means root and the file must be removed again.
        const bool rootWritesAnyway = QFile(dir->filePath("probe")).open(QIODevice::WriteOnly);
        if (rootWritesAnyway) {
            QFile::remove(dir->filePath("probe"));
            QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not bind this user (root); the /proc case covers the error");
        }
        editor->close();
        // Write access returns before the checks, since the temporary directory could not be
        // emptied without it.
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!editor->isVisible());
        QCOMPARE(errors, QStringList{"Unable to write to " + dir->path() + "/installation.ini."});
        QCOMPARE(readFile("installation.ini"), QByteArray("[Form1]\nLeft=5\nTop=6\n"));
    }

    void aWindowOffEveryScreenComesBack()
    {
        writeFile("installation.ini", "[Form1]\nLeft=9000\nTop=-9000\n[Form2]\nLeft=-30\nTop=-5\n");
        ReadWritePositions(false);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The whole frame has to be on the screen, not just the client area, so the title bar can
        // be reached.
        QVERIFY(screen.contains(editor->frameGeometry()));
        QCOMPARE(help->pos(), QPoint(-30, -5));  // partly on screen: left alone
    }

    void placementMovesOnlyWhatIsOffEveryScreen_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("placed");
        constexpr int kMax = std::numeric_limits<int>::max();
        constexpr int kMin = std::numeric_limits<int>::min();
        // Two screens side by side: 0..999 and 1000..1799 wide.
        const QSize frame(200, 100);
        QTest::newRow("on the first") << QPoint(10, 10) << frame << QPoint(10, 10);
        // The frame covers x 900 to 1099 and so touches both screens. Lying across the border is
        // no reason to move it.
        QTest::newRow("across both") << QPoint(900, 10) << frame << QPoint(900, 10);
        QTest::newRow("partly above") << QPoint(10, -50) << frame << QPoint(10, -50);
        // Pulled back until the right edges meet: 1800 - 200 = 1600. The height of 300 already
        // fits and is kept.
        QTest::newRow("far right") << QPoint(5000, 300) << frame << QPoint(1600, 300);
        QTest::newRow("far up-left") << QPoint(-5000, -5000) << frame << QPoint(0, 0);
        // Lands on the second screen, which is 600 high: 600 - 100 = 500, with x unchanged.
        QTest::newRow("below the second") << QPoint(1500, 900) << frame << QPoint(1500, 500);
        // The frame ends at x -1801 and is off screen, yet at 1200 by 900 it fits neither screen.
        // The top left corner wins, so the title bar shows.
        QTest::newRow("larger than the screen") << QPoint(-3000, 100) << QSize(1200, 900) << QPoint(0, 0);
        // The frame's far edge lies beyond the integer range: it wrapped
        // round before, and the window stayed out of reach.
        QTest::newRow("at the largest integer") << QPoint(kMax, kMax) << frame << QPoint(1600, 500);
        // The left edge is still a valid integer, but adding the width of 200 passes the maximum.
        QTest::newRow("just below it") << QPoint(kMax - 50, 10) << frame << QPoint(1600, 10);
        QTest::newRow("at the smallest integer") << QPoint(kMin, kMin) << frame << QPoint(0, 0);
        QTest::newRow("largest and smallest") << QPoint(kMax, kMin) << frame << QPoint(1600, 0);
    }

    void placementMovesOnlyWhatIsOffEveryScreen()
    {
        QFETCH(QPoint, stored);
        QFETCH(QSize, frame);
        QFETCH(QPoint, placed);
        const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600)};
        // The screens are passed in as plain rectangles, so the result does not depend on the
        // display the test runs on.
        QCOMPARE(quorvel::PlaceOnScreens(stored, frame, screens), placed);
    }

    void storedValuesNearTheIntegerLimitGiveAReachableWindow_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("top");
        // 7FFFFFFF is 2147483647, the largest 32-bit signed integer, so the value is accepted as a
        // number and the placement has to deal with it.
        QTest::newRow("$7FFFFFFF") << QByteArray("$7FFFFFFF") << QByteArray("$7FFFFFFF");
        QTest::newRow("0x7FFFFFFF") << QByteArray("0x7FFFFFFF") << QByteArray("10");
        QTest::newRow("-2147483648") << QByteArray("-2147483648") << QByteArray("-2147483648");
        QTest::newRow("mixed") << QByteArray("2147483647") << QByteArray("-2147483648");
    }

    void storedValuesNearTheIntegerLimitGiveAReachableWindow()
    {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, top);
        writeFile("installation.ini", "[Form1]\nLeft=" + left + "\nTop=" + top + "\n[Form2]\nLeft=" + left +
                                      "\nTop=" + top + "\n");
        ReadWritePositions(false);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Checks the top left corner, the part of the window that makes it reachable.
        QVERIFY2(screen.contains(editor->pos()), qPrintable(QString("editor at %1,%2").arg(editor->x()).arg(editor->y())));
        QVERIFY2(screen.contains(help->pos()), qPrintable(QString("help at %1,%2").arg(help->x()).arg(help->y())));
    }

    void aRemovedCurrentDirectoryGivesTheDefaultsAndTouchesNoOtherFile()
    {
        // Read as "" before: the file became /installation.ini, and as root
        // it really was written there.
        if (QFile::exists(QStringLiteral("/installation.ini")))
            QSKIP("/installation.ini exists already, so a write there would not show");
        const QString gone = dir->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(QDir::setCurrent(gone));
        // Linux lets an empty directory be removed while a process is in it. From then on, asking
        // for the current directory's path fails.
        QVERIFY(QDir().rmdir(gone));
        editor->move(300, 300);
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(100, 100));

        editor->close();
        QDir::setCurrent(dir->path());
        QVERIFY(!editor->isVisible());
        // The message still names the removed directory, so the user sees where the save was meant
        // to go.
        QCOMPARE(errors, QStringList{"Unable to write to " + gone + "/installation.ini."});
        QVERIFY(!QFile::exists(QStringLiteral("/installation.ini")));
    }

    void aDirectoryNameThatIsNotUtf8WorksLikeAnyOther()
    {
        // Its name went through a QString and back, and named no directory.
        const std::string bad = QFile::encodeName(dir->path()).toStdString() + "/bad\xFFname";
        QVERIFY(::mkdir(bad.c_str(), 0700) == 0);
        // Uses the system call with the raw bytes, because QDir::setCurrent() takes a QString.
        QVERIFY(::chdir(bad.c_str()) == 0);
        {
            // The unnamed stream closes at the end of this statement, so the content is on disk
            // before the load.
            std::ofstream(bad + "/installation.ini") << "[Form1]\nLeft=210\nTop=220\n";
        }
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(210, 220));
        editor->move(230, 240);
        editor->close();
        // Steps out of the directory before it is deleted below.
        QDir::setCurrent(dir->path());
        QCOMPARE(errors, QStringList());
        std::ifstream saved(bad + "/installation.ini");
        const std::string content((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        std::filesystem::remove_all(bad);  // QTemporaryDir cannot remove it by its name as text
        QCOMPARE(content, std::string("[Form1]\nLeft=230\nTop=240\n[Form2]\nLeft=100\nTop=100\n"));
    }

    void aByteOrderMarkIsSkippedWhenReadingAndKeptWhenWriting()
    {
        // It hid [Form1]: the position was lost and a second [Form1] added.
        writeFile("installation.ini", "\xEF\xBB\xBF[Form1]\r\nLeft=200\r\nTop=210\r\n");
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(200, 210));
        editor->move(250, 260);
        ReadWritePositions(true);
        // The mark stays the first three bytes, the existing section is updated in place, and the
        // added [Form2] follows the file's CRLF line ends.
        QCOMPARE(readFile("installation.ini"),
                 QByteArray("\xEF\xBB\xBF[Form1]\r\nLeft=250\r\nTop=260\r\n[Form2]\r\nLeft=100\r\nTop=100\r\n"));
    }

    void aReplacedFileKeepsItsOwnerGroupAndMode()
    {
        // The replacement was the writer's own: a run as root took the file
        // from its owner, who could then no longer save.
        if (::geteuid() != 0)
            QSKIP("only root may give a file to another user");
        writeFile("installation.ini", "[Form1]\nLeft=1\nTop=2\n");
        const QByteArray path = QFile::encodeName(dir->filePath(QStringLiteral("installation.ini")));
        // The kernel accepts any numeric ids, so no such user or group has to exist.
        QVERIFY(::chown(path.constData(), 4242, 4343) == 0);
        QVERIFY(::chmod(path.constData(), 0640) == 0);
        ReadWritePositions(true);
        struct stat after{};
        QVERIFY(::stat(path.constData(), &after) == 0);
        QCOMPARE(after.st_uid, uid_t{4242});
        QCOMPARE(after.st_gid, gid_t{4343});
        // The mask drops the file-type bits that st_mode also carries and leaves the permission
        // bits.
        QCOMPARE(after.st_mode & 07777, mode_t{0640});
        QVERIFY(readFile("installation.ini").startsWith("[Form1]\nLeft=100\nTop=100\n"));
    }

    void aPositionsFileThatIsNotARegularFileIsNeitherReadNorReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        // A FIFO hung start-up and the close; a link to /dev/zero read until
        // memory ran out.
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("/dev/zero");
        QTest::newRow("link to /dev/null") << QStringLiteral("/dev/null");
        QTest::newRow("directory") << QStringLiteral("directory");
        // The save must not follow a dangling link and create its target.
        QTest::newRow("link to nothing") << QStringLiteral("nothing");
    }

    void aPositionsFileThatIsNotARegularFileIsNeitherReadNorReplaced()
    {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(dir->filePath(QStringLiteral("installation.ini")));
        if (kind == "fifo")
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        else if (kind == "directory")
            QVERIFY(::mkdir(path.constData(), 0700) == 0);
        else if (kind == "nothing")
            QVERIFY(::symlink("no-such-file", path.constData()) == 0);
        else
            QVERIFY(::symlink(QFile::encodeName(kind).constData(), path.constData()) == 0);
        struct stat before{};
        // lstat describes the link itself; stat would follow it and fail on the link to nothing.
        QVERIFY(::lstat(path.constData(), &before) == 0);

        editor->move(300, 300);
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(100, 100));
        editor->close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(errors, QStringList{"Unable to write to " + dir->path() + "/installation.ini."});
        struct stat after{};
        QVERIFY(::lstat(path.constData(), &after) == 0);
        // The mode includes the file type, and the inode number tells a kept entry from a new one
        // made under the same name.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("no-such-file"))));
    }

};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here as well.
QUORVEL_GUI_TEST_MAIN(PositionsTest)
#include "positions_test.moc"
