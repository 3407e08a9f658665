// The help window and the help lookup behind "Справка".
#include "GuiFixture.h"
#include "InterfaceLanguage.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QWebEnginePage>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the tests off the network: every request for the web is recorded
// and blocked.
class WebBlocker : public QWebEngineUrlRequestInterceptor
{
public:
    // Only http and https are stopped; file: and about: requests pass through, so local documents
    // really load. The address is recorded before the block, which lets a test see which page was
    // asked for without reaching it.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            requested << url;
            info.block(true);
        }
    }
    // In order of arrival. One blocker serves the whole run, so init() empties this list before
    // each test.
    QList<QUrl> requested;
};

}  // namespace

// Most tests click the editor's help button as a user would, then compare three things: the
// addresses the help window asked for (navigations), the state of its widgets, and the messages
// collected in errors. Loading is asynchronous, so whatever depends on a loaded page is polled for
// up to 20 seconds, while requested addresses can be compared at once.
class HelpWindowTest : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set once for the whole run, on the default profile, so only pages using that profile are
        // covered. The profile does not own the interceptor; it is a member of the test object and
        // so outlives the single tests.
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&blocker);
    }

    void init()
    {
        createWindows();
        // The spy is bound to this test's window, so it can only be made after createWindows().
        navigations.emplace(help, &TForm2::navigationRequested);
        blocker.requested.clear();
    }

    // Qt Test calls this after each test and data row, also after a failed one. The language is
    // set by a free function and would carry over into the next test, so it goes back to Russian
    // here. The spy is dropped before the window it watches.
    void cleanup()
    {
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
        navigations.reset();
        destroyWindows();
    }

    void isDesignedAsAHiddenResizableWindow()
    {
        QVERIFY(!help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Справка по работе с ПО для управления MAX7219"));
        QCOMPARE(help->size(), QSize(858, 411));
        // A window of fixed size would have equal minimum and maximum sizes.
        QVERIFY(help->minimumSize() != help->maximumSize());
        QCOMPARE(okButton()->parentWidget(), control("Panel1"));
        QCOMPARE(okButton()->text(), QStringLiteral("Ok!"));
        QProgressBar* bar = help->progressBar();
        QCOMPARE(bar->objectName(), QStringLiteral("ProgressBar1"));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
        // Positions and heights are checked only once the window is exposed, when its layout has
        // been applied.
        help->show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(bar->height(), 15);
        QCOMPARE(control("Panel1")->height(), 41);
        // QRect::bottom() is y + height - 1, so adding 1 gives the first row below. At a window
        // height of 411 the panel starts at 370 and the bar at 355, ending in row 369: the two
        // touch, and the panel reaches the window's lower edge.
        QCOMPARE(bar->geometry().bottom() + 1, control("Panel1")->y());
        QCOMPARE(control("Panel1")->geometry().bottom() + 1, help->height());
    }

    void theBrowserIsNotCreatedBeforeTheFirstLookup()
    {
        QCOMPARE(help->browser(), nullptr);
        QCOMPARE(help->findChild<QWebEngineView*>(), nullptr);
        // Showing the window is not enough to create the browser; it takes a navigation.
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
        // One lookup makes two requests, a blank page first and then the document. The signal
        // tells what was asked for, not what has loaded, hence the waits that follow.
        QCOMPARE(requestedUrls(), QList<QUrl>({QUrl("about:blank"), QUrl::fromLocalFile(path)}));
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(path), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(help->progressBar()->value(), 100, 20000);
        QCOMPARE(errors, QStringList());
    }

    // The byte 0xFF never occurs in valid UTF-8, so the path is kept as a std::string and the
    // directory and file are made with mkdir and ofstream instead of Qt's classes. The chdir makes
    // this directory the one the lookup searches.
    void aDocumentInADirectoryNamedInAnyBytesIsFound()
    {
        // The name went through a QString: U+FFFD named no directory, the
        // document was not found and the question came up.
        const std::string bad = QFile::encodeName(dir->path()).toStdString() + "/bad\xFFname";
        QVERIFY(::mkdir(bad.c_str(), 0700) == 0);
        std::ofstream(bad + "/indexquorvel.html") << "<!DOCTYPE html><html><body>help</body></html>";
        QVERIFY(::chdir(bad.c_str()) == 0);
        const bool asked = pressHelpAnsweringNo();
        // Going back and removing the directory come before the checks, because a failed QVERIFY
        // returns at once and would leave the process in the odd directory.
        QDir::setCurrent(dir->path());
        std::filesystem::remove_all(bad);  // QTemporaryDir cannot remove it by its name as text
        QVERIFY(!asked);
        QCOMPARE(requestedUrls().size(), 2);
        // Compared as encoded bytes, since the name has no faithful form as text: the raw 0xFF
        // must appear as %FF. The slashes of the temporary path are exempted from the encoding.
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
        // Must be armed before the click, as the box is answered while pressHelp() is still
        // running. The callback only copies values out: the box may be gone afterwards, and a
        // failed check inside the lambda would leave the lambda, not the test.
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
        // After No, the second request is for a blank page again, in the place where the document
        // would have been.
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
        // value(0) gives an empty QUrl while nothing has been recorded, so the wait can poll
        // before the first request arrives. This also proves that the help browser's requests pass
        // through the blocker.
        QTRY_COMPARE_WITH_TIMEOUT(blocker.requested.value(0), page, 20000);
    }

    // The name exists but is no file that could be shown, so the lookup must ask as if nothing
    // were there.
    void aDirectoryNamedLikeTheDocumentCountsAsMissing()
    {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("indexquorvel.html")));
        const bool asked = pressHelpAnsweringNo();
        QVERIFY(asked);
    }

    // The English interface looks for its own document first; the Russian
    // one never does.
    void eachInterfaceLooksForItsOwnDocumentFirst_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("shown");  // empty: the question comes up
        const QString en = QStringLiteral("indexquorvel.en.html");
        const QString ru = QStringLiteral("indexquorvel.html");
        QTest::newRow("English, both") << true << QStringList{en, ru} << en;
        // The fallback works in one direction: English with only the Russian document shows that
        // one, while Russian with only the English one (the last row) asks the question.
        QTest::newRow("English, the Russian only") << true << QStringList{ru} << ru;
        QTest::newRow("English, the English only") << true << QStringList{en} << en;
        QTest::newRow("Russian, both") << false << QStringList{en, ru} << ru;
        QTest::newRow("Russian, the English only") << false << QStringList{en} << QString();
    }

    void eachInterfaceLooksForItsOwnDocumentFirst()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, present);
        QFETCH(QString, shown);
        quorvel::SetInterfaceLanguage(english ? quorvel::InterfaceLanguage::English : quorvel::InterfaceLanguage::Russian);
        for (const QString& name : present)
            writeDocument("<h1>Quorvel</h1>", name);
        // Used for the rows without a question too: if no box comes up, it simply returns false.
        const bool asked = pressHelpAnsweringNo();
        QCOMPARE(asked, shown.isEmpty());
        QCOMPARE(requestedUrls().last(),
                 shown.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl::fromLocalFile(dir->filePath(shown)));
    }

    void theEnglishInterfaceAsksInEnglish()
    {
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::English);
        QString caption, text, yes, no;
        whenModalBoxOpens([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            // The button texts are read as well, because they have to follow the interface
            // language along with the message. The ampersand marks the shortcut letter and is part
            // of the text.
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        pressHelp();
        QCOMPARE(caption, QStringLiteral("Access to www..."));
        QCOMPARE(text, QStringLiteral("The help file was not found.\r\nWould you like to visit the program's web page for help?"));
        QCOMPARE(yes, QStringLiteral("&Yes"));
        QCOMPARE(no, QStringLiteral("&No"));
    }

    void okHidesTheWindowAndASecondLookupReloads()
    {
        const QString path = writeDocument();
        pressHelp();
        // The first load is allowed to finish, so that the second lookup starts from a page
        // already shown.
        QTRY_COMPARE_WITH_TIMEOUT(help->progressBar()->value(), 100, 20000);
        QTest::mouseClick(okButton(), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QVERIFY(editor->isVisible());

        pressHelp();
        QVERIFY(help->isVisible());
        // Two lookups at two requests each make 4: the document is requested again even though it
        // is already loaded.
        QCOMPARE(requestedUrls().size(), 4);
        QCOMPARE(requestedUrls().last(), QUrl::fromLocalFile(path));
    }

    // Qt counts a minimized window as visible. The lookup therefore finds the window already shown
    // and must not restore it.
    void aLookupLeavesAVisibleWindowAsItIs()
    {
        writeDocument();
        help->show();
        help->showMinimized();
        // Minimizing may take effect only later through the window system, so the state is awaited
        // before the click.
        QTRY_VERIFY(help->isMinimized());
        pressHelp();
        QVERIFY(help->isMinimized());
    }

    void theProgressBarFollowsTheBrowser()
    {
        // The arguments are progress, then maximum. Both differ from the initial 0 and 100, so
        // neither check can pass on an untouched bar.
        help->WebBrowser1ProgressChange(30, 200);
        QCOMPARE(help->progressBar()->maximum(), 200);
        QCOMPARE(help->progressBar()->value(), 30);
    }

    void aNegativeProgressMaximumIsRefused()
    {
        // Gives the bar a known state. The refused call below carries 50, so finding 40 of 100
        // afterwards shows that nothing was applied before the exception.
        help->WebBrowser1ProgressChange(40, 100);
        try {
            help->WebBrowser1ProgressChange(50, -1);
            QFAIL("a negative maximum was taken");
        } catch (const std::exception& e) {
            // The handler is called directly, so the exception lands here in the test; passing it
            // to ShowError puts its message into errors, where the exact text can be compared.
            quorvel::ShowError(QString::fromUtf8(e.what()));
        }
        QCOMPARE(errors, QStringList{"QProgressBar property out of range."});
        QCOMPARE(help->progressBar()->maximum(), 100);
        QCOMPARE(help->progressBar()->value(), 40);
    }

    void aPageWhoseProcessEndsIsToldWithAWayToTryAgain()
    {
        // A page that killed the browser's page process (a 100 MB document)
        // left a grey pane and no word.
        const QString path = writeDocument();
        pressHelp();
        auto* view = qobject_cast<QWebEngineView*>(help->browser());
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(path), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(help->progressBar()->value(), 100, 20000);
        // The failure pane and its button exist, hidden, as soon as the browser has been used, so
        // they can be looked up before anything goes wrong.
        auto* failure = help->findChild<QWidget*>(QStringLiteral("BrowserFailure"));
        auto* retry = help->findChild<QPushButton*>(QStringLiteral("BrowserRetry"));
        QVERIFY(failure && retry);
        QVERIFY(!failure->isVisible());

        // The pid is 0 while the page has no process, and kill() with pid 0 would signal the
        // test's own process group. The kill must therefore wait for a positive pid.
        QTRY_VERIFY_WITH_TIMEOUT(view->page()->renderProcessPid() > 0, 20000);
        QVERIFY(::kill(static_cast<pid_t>(view->page()->renderProcessPid()), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 20000);
        // The pane and the view take turns: the pane replaces the view on failure, and the retry
        // swaps them back at once, before the page has loaded.
        QVERIFY(!view->isVisible());
        QCOMPARE(help->findChild<QLabel*>(QStringLiteral("BrowserFailureText"))->text(),
                 QStringLiteral("Справку не удалось показать: браузер прервал работу со страницей "
                                "(она могла оказаться слишком большой)."));
        QCOMPARE(retry->text(), QStringLiteral("Попробовать снова"));

        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(!failure->isVisible());
        QVERIFY(view->isVisible());
        QCOMPARE(requestedUrls().back(), QUrl::fromLocalFile(path));
        // A positive pid shows that the retry has started a new page process in place of the
        // killed one.
        QTRY_VERIFY_WITH_TIMEOUT(view->page()->renderProcessPid() > 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Quorvel help"), 20000);
        QCOMPARE(errors, QStringList());
    }

    void aPagesScriptsReadOnlyWhatItLinksAndNeverBlockTheEditor()
    {
        // A help page's script read /etc/passwd and the positions file, and
        // an alert loop locked the editor behind an application-modal box.
        QImage picture(4, 4, QImage::Format_RGB32);
        // A new QImage has uninitialized pixels. The width of 4 is what the script compares with
        // naturalWidth to tell a loaded picture from a missing one.
        picture.fill(Qt::green);
        QVERIFY(picture.save(dir->filePath(QStringLiteral("picture.png"))));
        QFile ini(dir->filePath(QStringLiteral("installation.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Form1]\nLeft=1\n");
        // Closing writes the buffered text to disk before the page tries to read it. The frame
        // check in the script looks for the "Left=1" line.
        ini.close();
        // The script collects its results and puts them into the title only when the iframe has
        // loaded, the last step. A title starting with "linked:" thus means that every attempt has
        // been made. A file counts as refused if the request throws or brings back no text.
        writeDocument(R"(<img id="linked" src="picture.png">
<script>
function read(url) {
  try {
    var request = new XMLHttpRequest();
    request.open('GET', url, false);
    request.send();
    return request.responseText.length > 0 ? 'read' : 'refused';
  } catch (e) {
    return 'refused';
  }
}
window.onload = function () {
  var results = [];
  results.push('linked:' + (document.getElementById('linked').naturalWidth === 4 ? 'shown' : 'missing'));
  results.push('passwd:' + read('file:///etc/passwd'));
  results.push('ini:' + read('installation.ini'));
  results.push('window:' + (window.open('about:blank') ? 'opened' : 'none'));
  for (var i = 0; i < 20; ++i)
    alert('again');
  results.push('confirm:' + confirm('sure?'));
  results.push('prompt:' + prompt('name?', 'x'));
  var frame = document.createElement('iframe');
  frame.onload = function () {
    var text = '';
    try { text = frame.contentDocument.body.innerText; } catch (e) {}
    results.push('frame:' + (text.indexOf('Left=1') >= 0 ? 'read' : 'refused'));
    document.title = results.join(' ');
  };
  frame.src = 'installation.ini';
  document.body.appendChild(frame);
};
</script>)");
        // Every 5 ms the timer looks for a modal box, notes it and closes it. Without the closing,
        // a box raised by one of the 20 alerts would hold up the run instead of failing the check.
        bool modalSeen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modalSeen = true;
                modal->close();
            }
        });
        watch.start(5);
        pressHelp();
        auto* view = qobject_cast<QWebEngineView*>(help->browser());
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->title().startsWith(QStringLiteral("linked:")), 20000);
        QVERIFY(!modalSeen);
        // The dialogs answer as if dismissed: confirm gives false and prompt gives null. The
        // linked picture is shown, while the file next to it can be read neither by a request nor
        // through a frame.
        QCOMPARE(view->title(), QStringLiteral("linked:shown passwd:refused ini:refused window:none confirm:false "
                                               "prompt:null frame:refused"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(errors, QStringList());
    }

    // The page goes by itself, by a link or a script, only to files in its
    // document's folder: a script that set `location` to another local
    // file showed it, /etc/passwd as well.
    void aPageGoesByItselfOnlyWithinItsDocumentsFolder_data()
    {
        QTest::addColumn<QString>("target");  // as the page writes it
        QTest::addColumn<bool>("byLink");  // or by its script setting `location`
        // Relative to the temporary directory. It also serves as the expected title, since each
        // target page is titled with its own relative path.
        QTest::addColumn<QString>("reached");  // the file shown then; empty: the page stays
        QTest::newRow("a file in its folder, by a link") << "sibling.html" << true << "help/sibling.html";
        QTest::newRow("a file below its folder") << "more/page.html" << false << "help/more/page.html";
        // The file outside the folder really is written, so staying on the page means a refusal
        // and not a missing file.
        QTest::newRow("a file beside its folder") << "../outside.html" << false << QString();
        QTest::newRow("/etc/passwd") << "file:///etc/passwd" << false << QString();
        QTest::newRow("/etc/passwd, by a link") << "file:///etc/passwd" << true << QString();
    }

    void aPageGoesByItselfOnlyWithinItsDocumentsFolder()
    {
        QFETCH(QString, target);
        QFETCH(bool, byLink);
        QFETCH(QString, reached);
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("help/more")));
        for (const QByteArray name : {"outside.html", "help/sibling.html", "help/more/page.html"})
            writeFile(QString::fromLatin1(name), "<!DOCTYPE html><html><head><title>" + name + "</title></head></html>");
        // The link is clicked by the script, so both ways start in onload, right after the title
        // has been set to 'left'.
        const QByteArray go = byLink ? "document.getElementById('go').click();" : "location = '" + target.toUtf8() + "';";
        const QString path = writeDocument("<a id=\"go\" href=\"" + target.toUtf8() + "\">go</a><script>\n"
                                           "window.onload = function () { document.title = 'left'; " + go + " };\n"
                                           "</script>",
                                           QStringLiteral("help/indexquorvel.html"));
        const QUrl document = QUrl::fromLocalFile(path);
        // Resolved as the browser does it: "../outside.html" seen from help/indexquorvel.html is
        // outside.html in the temporary directory. Load reports carry this full address.
        const QUrl targetUrl = document.resolved(QUrl(target));
        help->show();
        // Called directly, because the document lies in the help subfolder and not where the
        // button's lookup is tested. The call also creates the browser used below.
        help->Navigate(document);
        auto* view = qobject_cast<QWebEngineView*>(help->browser());
        QVERIFY(view);
        // How the page's own navigation ended, once it has.
        std::optional<QWebEngineLoadingInfo::LoadStatus> targetLoad;
        const QMetaObject::Connection watch
            = connect(view->page(), &QWebEnginePage::loadingChanged, this, [&](const QWebEngineLoadingInfo& info) {
                  // The started report is skipped, so targetLoad gets a value only when the
                  // navigation to the target has ended. Reports for the document itself have
                  // another address and are ignored.
                  if (info.url() == targetUrl && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                      targetLoad = info.status();
              });
        // The lambda refers to local variables, but the page outlives this function. The guard
        // disconnects on each way out, including the return of a failed check, and runs before
        // those variables are destroyed.
        const auto unwatch = qScopeGuard([&] { disconnect(watch); });
        if (!reached.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(dir->filePath(reached)), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(view->title(), reached, 20000);
        } else {
            // An unchanged address would also be found before the page had tried to leave, so the
            // end of the attempt is awaited first.
            QTRY_VERIFY_WITH_TIMEOUT(targetLoad.has_value(), 20000);
            // Stopped, not failed: the navigation was turned down, which differs from a target
            // that could not be loaded. The title 'left' then confirms that the script did run.
            QCOMPARE(*targetLoad, QWebEngineLoadingInfo::LoadStoppedStatus);
            QCOMPARE(view->url(), document);
            QCOMPARE(view->title(), QStringLiteral("left"));
        }
        QCOMPARE(errors, QStringList());
    }

    void aUrlTheBrowserCannotTakeIsAnError()
    {
        // The space in the host makes the QUrl invalid, and Navigate() must report that by
        // throwing.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, help->Navigate(QUrl(QStringLiteral("http://exa mple/"))));
    }

private:
    // Wraps the body in a page titled "Quorvel help", a title tests can wait for. The name may
    // include a subfolder, which has to exist already. The file is closed when the function
    // returns, so the content is on disk before any lookup.
    QString writeDocument(const QByteArray& body = "<h1>Quorvel</h1>",
                          const QString& name = QStringLiteral("indexquorvel.html"))
    {
        const QString path = dir->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<!DOCTYPE html><html><head><title>Quorvel help</title></head><body>" + body + "</body></html>");
        return path;
    }

    // Both windows have a Button1: "Справка" in the editor, "Ok!" here.
    QPushButton* okButton() const { return help->findChild<QPushButton*>("Button1"); }

    // The click is handled before this returns, including a question answered by an armed
    // callback, so requestedUrls() can be compared right after it.
    void pressHelp() { QTest::mouseClick(editor->findChild<QPushButton*>("Button1"), Qt::LeftButton); }

    // Presses «Справка» and answers No if the web-page question comes up:
    // whether it did.
    bool pressHelpAnsweringNo()
    {
        bool asked = false;
        QPointer<QTimer> watch = whenModalBoxOpens([&](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::No)->click();
        });
        pressHelp();
        // If no box came up, the timer would go on running with a reference to the local asked. If
        // it has already deleted itself, the QPointer is null and the delete does nothing.
        delete watch;
        return asked;
    }

    QList<QUrl> requestedUrls() const
    {
        QList<QUrl> urls;
        // Each recorded emission is a list of the signal's arguments, the first being the address.
        // The order is that of the requests.
        for (const QList<QVariant>& call : *navigations)
            urls << call.value(0).toUrl();
        return urls;
    }

    WebBlocker blocker;
    // Optional because the spy needs a help window, which exists only between init() and
    // cleanup().
    std::optional<QSignalSpy> navigations;
};

QUORVEL_GUI_TEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
