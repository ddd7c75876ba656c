// The plug-in's menu "Vistrel 8" at the end of the host's main menu bar, with one item per
// command, each running its action through the plug-in's action table.
#pragma once

#include "plugin/host/actions.h"
#include "plugin/host/interface.h"

namespace vsf {

// Activates the action table with `callback`, then builds the menu unless a menu of that title
// exists already (then nothing is added).
void install_plugin_menu(host::Interface& host, host::ActionCallback& callback);

// Takes the menu down: empties it, clears the plug-in's menu-bar context, unregisters it (which
// takes it out of the main menu bar). Nothing when there is no such menu.
void remove_plugin_menu(host::Interface& host);

}  // namespace vsf
