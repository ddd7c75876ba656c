// The stand-in host's action manager: the action contexts and the tables that plug-ins hand over
// when they are loaded.
#pragma once

#include <map>
#include <string>

#include "plugin/host/actions.h"

namespace standin {

class ActionManager : public host::ActionManager {
  public:
    bool register_action_context(host::ActionContextId id, const std::u16string& name) override;
    bool activate_action_table(host::ActionCallback* callback, host::ActionTableId id) override;
    host::ActionTable* find_table(host::ActionTableId id) override;

    // The host's side: registers a table that a plug-in's class descriptor handed over (the host
    // does this when it loads the library). False when a table of that id is registered already.
    bool register_table(host::ActionTable& table);
    // The host's side: forgets every table and context (the library that owns them goes away).
    void clear();

    // The name of a registered context, or null.
    const std::u16string* context_name(host::ActionContextId id) const;
    // How often activate_action_table was called for table id.
    int activations(host::ActionTableId id) const;

  private:
    std::map<host::ActionContextId, std::u16string> contexts_;
    std::map<host::ActionTableId, host::ActionTable*> tables_;
    std::map<host::ActionTableId, int> activations_;
};

}  // namespace standin
