// The help browser plugin: a QWebEngineView with a page that is kept to
// itself.
#include "HelpBrowserFactory.h"

#include <QDir>
#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// The folder a local document is in, as a URL ending in '/'; empty for
// anything else.
QUrl FolderOf(const QUrl& document)
{
    if (!document.isLocalFile())
        return {};
    QUrl folder = document.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment);
    QString path = QDir::cleanPath(folder.path());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    folder.setPath(path);
    return folder;
}

// Whether `url` is a local file in `folder` (from FolderOf) or below it.
bool IsInFolder(const QUrl& folder, const QUrl& url)
{
    return !folder.isEmpty() && url.isLocalFile() && url.host() == folder.host()
        && QDir::cleanPath(url.path()).startsWith(folder.path());
}

// A help page's scripts may not stop the program: the engine's own script
// dialogs are application-modal boxes, and a page that raises them in a loop
// locks the editor window too. Here they return at once.
// A local help page reads only what it links: images, style sheets,
// scripts, fonts and media from its own folder and below. Nothing local
// reaches its scripts (XMLHttpRequest, fetch, workers, frames, objects), so
// a script cannot read the positions file or /etc/passwd, not even by a
// frame of it. Where the page itself may go, the page decides (below).
class LocalFileGuard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!info.requestUrl().isLocalFile() ||
            info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        info.block(!(IsLinkedKind(info.resourceType()) && IsInFolder(FolderOf(info.firstPartyUrl()), info.requestUrl())));
    }

private:
    static bool IsLinkedKind(QWebEngineUrlRequestInfo::ResourceType type)
    {
        switch (type) {
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        case QWebEngineUrlRequestInfo::ResourceTypeScript:
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
        case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
            return true;
        default:
            return false;
        }
    }
};

// What the program loads (the help document, the program's web page, a
// blank page) is loaded. What the page starts itself, by a link or a
// script, goes only to the web (http, https) or to a file in the help
// document's folder or below: a script that sets `location` to
// file:///etc/passwd, to a data: or qrc: URL, stays where it is.
class HelpPage : public QWebEnginePage
{
public:
    explicit HelpPage(QObject* parent)
        : QWebEnginePage(parent)
    {
        // A child, so that it outlives the page's own tear-down.
        setUrlRequestInterceptor(new LocalFileGuard(this));
    }

    // The program is about to load `url`.
    void setDocument(const QUrl& url) { documentFolder_ = FolderOf(url); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeTyped)
            return true;
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return true;
        if (url.isLocalFile())
            return IsInFolder(documentFolder_, url);
        // A frame the page makes for itself starts blank (about:blank,
        // about:srcdoc) and brings in nothing from elsewhere.
        return !isMainFrame && scheme == QLatin1String("about");
    }

    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    QUrl documentFolder_;
};

}  // namespace

class WebEngineBrowserFactory : public QObject, public HelpBrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HelpBrowserFactory_iid)
    Q_INTERFACES(HelpBrowserFactory)

public:
    QWidget* createBrowser(QWidget* parent, HelpBrowserEvents events) override
    {
        auto* view = new QWebEngineView(parent);
        auto* page = new HelpPage(view);
        // A local page reaches nothing on the web and opens no windows;
        // which local files it may load, the page's guard decides.
        QWebEngineSettings* settings = page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        view->setPage(page);
        connect(view, &QWebEngineView::loadProgress, view, std::move(events.progress));
        connect(page, &QWebEnginePage::renderProcessTerminated, view,
                [pageEnded = std::move(events.pageEnded)](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        pageEnded();
                });
        return view;
    }

    void navigate(QWidget* browser, const QUrl& url) override
    {
        auto* view = static_cast<QWebEngineView*>(browser);
        static_cast<HelpPage*>(view->page())->setDocument(url);
        view->load(url);
    }
};

#include "WebEngineBrowser.moc"
