// The help window and the help lookup behind "Справка".
#include "GuiFixture.h"

#include <QDir>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the tests off the network: every request for the web is recorded
// and blocked.
class WebBlocker : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            requested << url;
            info.block(true);
        }
    }
    QList<QUrl> requested;
};

}  // namespace

class HelpWindowTest : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&blocker);
    }

    void init()
    {
        createWindows();
        navigations.emplace(help, &TForm2::navigationRequested);
        blocker.requested.clear();
    }

    void cleanup()
    {
        navigations.reset();
        destroyWindows();
    }

    void isDesignedAsAHiddenResizableWindow()
    {
        QVERIFY(!help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Справка по работе с ПО для управления MAX7219"));
        QCOMPARE(help->size(), QSize(858, 411));
        QVERIFY(help->minimumSize() != help->maximumSize());
        QCOMPARE(okButton()->parentWidget(), control("Panel1"));
        QCOMPARE(okButton()->text(), QStringLiteral("Ok!"));
        QProgressBar* bar = help->progressBar();
        QCOMPARE(bar->objectName(), QStringLiteral("ProgressBar1"));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
        help->show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(bar->height(), 15);
        QCOMPARE(control("Panel1")->height(), 41);
        QCOMPARE(bar->geometry().bottom() + 1, control("Panel1")->y());
        QCOMPARE(control("Panel1")->geometry().bottom() + 1, help->height());
    }

    void theBrowserIsNotCreatedBeforeTheFirstLookup()
    {
        QCOMPARE(help->browser(), nullptr);
        QCOMPARE(help->findChild<QWebEngineView*>(), nullptr);
        help->show();
        QCOMPARE(help->findChild<QWebEngineView*>(), nullptr);
    }

    void aPresentDocumentIsShownWithoutAQuestion()
    {
        const QString path = writeDocument();
        pressHelp();
        QVERIFY(help->isVisible());
        auto* view = qobject_cast<QWebEngineView*>(help->browser());
        QVERIFY(view);
        QCOMPARE(view->objectName(), QStringLiteral("WebBrowser1"));
        QCOMPARE(requestedUrls(), QList<QUrl>({QUrl("about:blank"), QUrl::fromLocalFile(path)}));
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(path), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(help->progressBar()->value(), 100, 20000);
        QCOMPARE(errors, QStringList());
    }

    void aDocumentInADirectoryNamedInAnyBytesIsFound()
    {
        // The name went through a QString: U+FFFD named no directory, the
        // document was not found and the question came up.
        const std::string bad = QFile::encodeName(dir->path()).toStdString() + "/bad\xFFname";
        QVERIFY(::mkdir(bad.c_str(), 0700) == 0);
        std::ofstream(bad + "/indexquorvel.html") << "<!DOCTYPE html><html><body>help</body></html>";
        QVERIFY(::chdir(bad.c_str()) == 0);
        bool asked = false;
        QPointer<QTimer> watch = whenModalBoxOpens([&](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::No)->click();
        });
        pressHelp();
        delete watch;
        QDir::setCurrent(dir->path());
        std::filesystem::remove_all(bad);  // QTemporaryDir cannot remove it by its name as text
        QVERIFY(!asked);
        QCOMPARE(requestedUrls().size(), 2);
        QCOMPARE(requestedUrls().back().toEncoded(),
                 "file://" + QFile::encodeName(dir->path()).toPercentEncoding("/") + "/bad%FFname/indexquorvel.html");
    }

    void aMissingDocumentAnsweredNoShowsABlankPage()
    {
        QMessageBox::StandardButtons buttons;
        QString caption, text;
        QMessageBox::Icon icon{};
        Qt::WindowModality modality{};
        QWidget* owner = nullptr;
        whenModalBoxOpens([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            modality = box->windowModality();
            owner = box->parentWidget();
            box->button(QMessageBox::No)->click();
        });
        pressHelp();
        QCOMPARE(caption, QStringLiteral("Хочу доступ в www..."));
        QCOMPARE(text, QStringLiteral("Файл справки не найден.\r\nЖелаете посетить интернет-страничку программы для "
                                      "получения справки?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(modality, Qt::WindowModal);  // the help window stays usable
        QCOMPARE(owner, editor);
        QCOMPARE(requestedUrls(), QList<QUrl>({QUrl("about:blank"), QUrl("about:blank")}));
        QVERIFY(help->isVisible());
    }

    void aMissingDocumentAnsweredYesAsksForTheWebPage()
    {
        whenModalBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        pressHelp();
        const QUrl page(QStringLiteral(QUORVEL_HELP_URL));
        QCOMPARE(page.scheme(), QStringLiteral("https"));
        QCOMPARE(page.path(), QStringLiteral("/freearticle/quorvel.html"));
        QCOMPARE(requestedUrls().last(), page);
        QTRY_COMPARE_WITH_TIMEOUT(blocker.requested.value(0), page, 20000);
    }

    void aDirectoryNamedLikeTheDocumentCountsAsMissing()
    {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("indexquorvel.html")));
        bool asked = false;
        QPointer<QTimer> watch = whenModalBoxOpens([&](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::No)->click();
        });
        pressHelp();
        delete watch;
        QVERIFY(asked);
    }

    void okHidesTheWindowAndASecondLookupReloads()
    {
        const QString path = writeDocument();
        pressHelp();
        QTRY_COMPARE_WITH_TIMEOUT(help->progressBar()->value(), 100, 20000);
        QTest::mouseClick(okButton(), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QVERIFY(editor->isVisible());

        pressHelp();
        QVERIFY(help->isVisible());
        QCOMPARE(requestedUrls().size(), 4);
        QCOMPARE(requestedUrls().last(), QUrl::fromLocalFile(path));
    }

    void aLookupLeavesAVisibleWindowAsItIs()
    {
        writeDocument();
        help->show();
        help->showMinimized();
        QTRY_VERIFY(help->isMinimized());
        pressHelp();
        QVERIFY(help->isMinimized());
    }

    void theProgressBarFollowsTheBrowser()
    {
        help->WebBrowser1ProgressChange(30, 200);
        QCOMPARE(help->progressBar()->maximum(), 200);
        QCOMPARE(help->progressBar()->value(), 30);
    }

    void aNegativeProgressMaximumIsRefused()
    {
        help->WebBrowser1ProgressChange(40, 100);
        try {
            help->WebBrowser1ProgressChange(50, -1);
            QFAIL("a negative maximum was taken");
        } catch (const std::exception& e) {
            quorvel::ShowError(QString::fromUtf8(e.what()));
        }
        QCOMPARE(errors, QStringList{"QProgressBar property out of range."});
        QCOMPARE(help->progressBar()->maximum(), 100);
        QCOMPARE(help->progressBar()->value(), 40);
    }

    void aUrlTheBrowserCannotTakeIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, help->Navigate(QUrl(QStringLiteral("http://exa mple/"))));
    }

private:
    QString writeDocument()
    {
        const QString path = dir->filePath(QStringLiteral("indexquorvel.html"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<!DOCTYPE html><html><body><h1>Quorvel</h1></body></html>");
        return path;
    }

    // Both windows have a Button1: "Справка" in the editor, "Ok!" here.
    QPushButton* okButton() const { return help->findChild<QPushButton*>("Button1"); }

    void pressHelp() { QTest::mouseClick(editor->findChild<QPushButton*>("Button1"), Qt::LeftButton); }

    QList<QUrl> requestedUrls() const
    {
        QList<QUrl> urls;
        for (const QList<QVariant>& call : *navigations)
            urls << call.value(0).toUrl();
        return urls;
    }

    WebBlocker blocker;
    std::optional<QSignalSpy> navigations;
};

QUORVEL_GUI_TEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
