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

// A help page's scripts may not stop the program: the engine's own script
// dialogs are application-modal boxes, and a page that raises them in a loop
// locks the editor window too. Here they return at once.
// A local help page reads only what it links: images, style sheets,
// scripts, fonts and media from its own folder and below. Nothing local
// reaches its scripts (XMLHttpRequest, fetch, workers, frames, objects), so
// a script cannot read the positions file or /etc/passwd, not even by a
// frame of it. Going to another page (a link the user follows) stays free.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!info.requestUrl().isLocalFile() ||
            info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        info.block(!(IsLinkedKind(info.resourceType()) && InFolderOf(info.firstPartyUrl(), info.requestUrl())));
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

    static bool InFolderOf(const QUrl& page, const QUrl& request)
    {
        if (!page.isLocalFile())
            return false;
        const QString folder = QDir::cleanPath(page.adjusted(QUrl::RemoveFilename).path()) + QLatin1Char('/');
        return QDir::cleanPath(request.path()).startsWith(folder);
    }
};

class HelpPage : public QWebEnginePage
{
public:
    explicit HelpPage(QObject* parent)
        : QWebEnginePage(parent)
    {
        // A child, so that it outlives the page's own tear-down.
        setUrlRequestInterceptor(new LocalFileGuard(this));
    }

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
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
        static_cast<QWebEngineView*>(browser)->load(url);
    }
};

#include "WebEngineBrowser.moc"
