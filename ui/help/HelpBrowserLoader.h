// Finds and loads the help browser plugin.
#pragma once

class HelpBrowserFactory;

namespace quorvel {

// Readies Qt for the browser engine; call before the application object is
// made. The engine draws through an OpenGL context shared with Qt's, and on
// a Qt without its private headers only Qt can make that context, at
// start-up; with them nothing is done here and the context is made late.
void PrepareForHelpBrowser();

// The plugin's factory, loaded on the first call. Throws std::runtime_error
// when the plugin cannot be found or loaded.
HelpBrowserFactory& LoadHelpBrowser();

}  // namespace quorvel
