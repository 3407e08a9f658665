// The help window's browser comes from a plugin. The browser engine and its
// libraries are large: loading them with the program would slow every
// start, so they are loaded the first time help is asked for.
#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

// What a browser tells the window it lives in.
struct HelpBrowserEvents {
    // Its load progress, 0 to 100.
    std::function<void(int progress)> progress;
    // The process that showed the page ended abnormally (it crashed, was
    // killed, or ran out of memory on a huge page): the view stays empty
    // until the next navigation.
    std::function<void()> pageEnded;
};

class HelpBrowserFactory
{
public:
    virtual ~HelpBrowserFactory() = default;

    // A new browser widget in `parent`, reporting to `events`. Its pages
    // read only what they link themselves (a script cannot read other local
    // files), go by themselves (a link, a script) only to the web or to files
    // in the folder of the document last navigated to, open no new windows,
    // and their script dialogs (alert, confirm, prompt) never block the
    // program: an alert is dropped, a confirm or prompt answered "no".
    virtual QWidget* createBrowser(QWidget* parent, HelpBrowserEvents events) = 0;

    // Tells `browser`, made by createBrowser, to load `url`.
    virtual void navigate(QWidget* browser, const QUrl& url) = 0;
};

#define HelpBrowserFactory_iid "org.quorvel.Quorvel.HelpBrowserFactory/2"
Q_DECLARE_INTERFACE(HelpBrowserFactory, HelpBrowserFactory_iid)
