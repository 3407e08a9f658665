// Finds and loads the help browser plugin.
#pragma once

class HelpBrowserFactory;

namespace quorvel {

// The plugin's factory, loaded on the first call. Throws std::runtime_error
// when the plugin cannot be found or loaded.
HelpBrowserFactory& LoadHelpBrowser();

}  // namespace quorvel
