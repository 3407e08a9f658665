// The positions file under abuse: garbage to read, and a writer killed
// (SIGKILL) a thousand times at random moments.
#include "GuiFixture.h"
#include "Unit_INI_ResdWrite.h"
#include "files/private_profile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

constexpr int kKillCycles = 1000;

// A file with our sections between foreign lines.
const QByteArray kOriginal = "; kept by hand\r\n[Editor]\r\nTheme=dark\r\n\r\n[Form1]\r\nLeft=10\r\nTop=20\r\n"
                             "Extra=yes\r\n[Form2]\r\nLeft=30\r\nTop=40\r\n; end\r\n";

// Gives the content that a complete save with this base must leave. The base makes each round
// recognisable: 1000 gives Left=1001 and Top=1002 in Form1, then 1003 and 1004 in Form2. The
// result is compared byte for byte, so the foreign lines and the line endings count as much as the
// numbers.
QByteArray Written(const QByteArray& content, int base)
{
    std::string text = content.toStdString();
    text = quorvel::SetProfileString(text, "Form1", "Left", std::to_string(base + 1));
    text = quorvel::SetProfileString(text, "Form1", "Top", std::to_string(base + 2));
    text = quorvel::SetProfileString(text, "Form2", "Left", std::to_string(base + 3));
    text = quorvel::SetProfileString(text, "Form2", "Top", std::to_string(base + 4));
    return QByteArray::fromStdString(text);
}

}  // namespace

// The fixture holds the directory and the windows used below, and ReadWritePositions works on
// them: false reads the file and moves the windows, true writes it.
class PositionsTortureTest : public GuiFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each data row and cleanup after it, even a failed one, so no row
    // sees windows moved by the row before.
    void init()
    {
        createWindows();
    }

    void cleanup()
    {
        destroyWindows();
    }

    void readingGarbageGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QPoint>("editorAt");
        // A fixed seed, so a row that fails once fails again with the same bytes.
        QRandomGenerator random(1);
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        for (char& byte : noise)
            byte = static_cast<char>(random.bounded(256));
        QTest::newRow("random bytes") << noise << QPoint(100, 100);
        QByteArray huge;
        // 160 blocks of 64 KiB make exactly 10 MiB.
        while (huge.size() < 10 * 1024 * 1024)
            huge += noise;
        QTest::newRow("10 MB of random bytes") << huge << QPoint(100, 100);
        // The line break ends the long line of x, so the section header stands on a line of its
        // own. The real values are expected here: size alone must not stop the reader.
        QTest::newRow("10 MB before the keys") << QByteArray(10 * 1024 * 1024, 'x') + "\n[Form1]\nLeft=7\nTop=8\n"
                                               << QPoint(7, 8);
        // The length is given because the literal holds NUL bytes, at which the constructor would
        // otherwise stop. 23 counts them and leaves out the literal's own terminator. Top=5
        // followed by a NUL must not pass as 5.
        QTest::newRow("NUL bytes") << QByteArray("[Form1]\nLeft=\0\0\nTop=5\0\n", 23) << QPoint(100, 100);
        QTest::newRow("lines without '='") << QByteArray("[Form1]\nLeft 5\nTop\n=\n") << QPoint(100, 100);
        // The first section wins and the second is not merged into it: Left is 1, and Top, found
        // only in the second, keeps its default.
        QTest::newRow("duplicate sections") << QByteArray("[Form1]\nLeft=1\n[Form1]\nLeft=2\nTop=3\n")
                                            << QPoint(1, 100);
        QTest::newRow("unclosed section") << QByteArray("[Form1\nLeft=5\nTop=6\n") << QPoint(100, 100);
        // Both values are outside a 32-bit int, the second by just one. The default is expected,
        // not a wrapped or clamped number.
        QTest::newRow("huge numbers") << QByteArray("[Form1]\nLeft=99999999999999999999\nTop=-2147483649\n")
                                      << QPoint(100, 100);
    }

    void readingGarbageGivesTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(QPoint, editorAt);
        QFile file(dir->filePath("installation.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes what QFile still buffers, so the read below gets the whole content.
        file.close();
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), editorAt);
        QCOMPARE(help->pos(), QPoint(100, 100));
    }

    void aDirectoryNamedLikeTheFileReadsAsDefaultsAndRefusesWrites()
    {
        QVERIFY(QDir(dir->path()).mkdir("installation.ini"));
        // Moves the editor off the default place first, or the check after reading would pass even
        // if nothing had moved it.
        editor->move(5, 5);
        ReadWritePositions(false);
        QCOMPARE(editor->pos(), QPoint(100, 100));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ReadWritePositions(true));
        // The refused write must not have removed or replaced what stood in its way.
        QVERIFY(QFileInfo(dir->filePath("installation.ini")).isDir());
    }

    void aWriterKilledAtAnyMomentLeavesAWholeFile()
    {
        const QString path = dir->filePath("installation.ini");
        // A file that mixes rounds, say Left=1001 with Top=2002, is in none of these three and
        // fails, as does a cut-off one.
        const QList<QByteArray> allowed{kOriginal, Written(kOriginal, 1000), Written(kOriginal, 2000)};
        QRandomGenerator random(99);
        int sawOld = 0, sawNew = 0, leftovers = 0;
        QElapsedTimer clock;
        clock.start();

        for (int cycle = 0; cycle < kKillCycles; ++cycle) {
            // Cycle 0 has to create the file. Cycles without a reset start from what the last
            // writer left, so replacing a new file gets tested as well as replacing the old one.
            if (cycle == 0 || random.bounded(4) == 0) {  // now and then, start again from the old file
                QFile file(path);
                // The QFile closes at the end of this block, so the old content is on disk before
                // the writer starts.
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(kOriginal);
            }
            QProcess writer;
            writer.setProgram(QStringLiteral(QUORVEL_POSITIONS_WRITER));
            writer.setArguments({dir->path()});
            writer.start();
            QVERIFY(writer.waitForStarted(10000));
            // Without this wait many kills would hit a process still starting up, and the file
            // would be whole only because nobody had touched it.
            QVERIFY(writer.waitForReadyRead(10000));  // "writing": its loop has begun
            // 0 to 2999 microseconds, to spread the kills over different steps of a save.
            QThread::usleep(random.bounded(3000u));
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            // Once the process has ended, nothing can change the file between here and the read.
            QVERIFY(writer.waitForFinished(10000));

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY2(allowed.contains(content), qPrintable(QStringLiteral("cycle %1 left: %2").arg(cycle).arg(QString::fromLatin1(content))));
            (content == kOriginal ? sawOld : sawNew)++;

            // Killed writers leave their temporary files; they are not the
            // positions file, and the next start must not mind them.
            for (const QString& leftover : QDir(dir->path()).entryList({"installation.ini.*"}, QDir::Files)) {
                // Removed in each cycle, so that a leftover is counted once.
                QFile::remove(dir->filePath(leftover));
                ++leftovers;
            }
        }
        qInfo("%d kill cycles in %lld ms: %d left the old file, %d a new one, %d a temporary file beside it",
              kKillCycles, static_cast<long long>(clock.elapsed()), sawOld, sawNew, leftovers);
        // A writer that never got a save through would leave the old file whole in each cycle and
        // pass the checks above.
        QVERIFY(sawNew > 0);
    }

private:
};

QUORVEL_GUI_TEST_MAIN(PositionsTortureTest)
#include "positions_torture_test.moc"
