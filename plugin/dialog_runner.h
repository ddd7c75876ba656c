// Where the plug-in's dialogs are shown: through the dialog manager of a host without a window
// system when the host has set one, otherwise through the window system (Windows).
#pragma once

#include "plugin/ui/dialog_layer.h"

namespace vsf {

// The dialog runner for the plug-in's dialogs; null where there is none.
ui::DialogRunner* plugin_dialog_runner();

}  // namespace vsf
