// Actions: the commands a plug-in offers to the host. A table groups a plug-in's actions under an
// action context; the host's menus and shortcuts run an action through the table's callback,
// which the plug-in activates in the action manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

using ActionTableId = std::uint32_t;
using ActionContextId = std::uint32_t;

// Runs the actions of a table; the plug-in implements it.
class ActionCallback {
  public:
    virtual ~ActionCallback() = default;
    // Runs the action with command id `id`; true when the action was handled.
    virtual bool ExecuteAction(int id) = 0;
};

// One action as the table describes it: its command id and its texts.
struct ActionDescription {
    int command_id = 0;
    std::u16string description;
    std::u16string short_name;  // the text a menu item shows
    std::u16string category;
};

class ActionTable;

// One action of a table.
class ActionItem {
  public:
    ActionItem(ActionTable& table, ActionDescription description)
        : table_(&table), description_(std::move(description)) {}

    int GetId() const { return description_.command_id; }
    const std::u16string& description() const { return description_.description; }
    const std::u16string& short_name() const { return description_.short_name; }
    const std::u16string& category() const { return description_.category; }
    ActionTable& table() const { return *table_; }
    // Runs the action through its table's active callback; false when the table has none.
    bool ExecuteAction();

  private:
    ActionTable* table_;
    ActionDescription description_;
};

// A plug-in's table of actions, created by the plug-in and handed to the host through its class
// descriptor. Not copyable: its items point back to it.
class ActionTable {
  public:
    ActionTable(ActionTableId id, ActionContextId context, std::u16string name,
                const std::vector<ActionDescription>& actions);
    ActionTable(const ActionTable&) = delete;
    ActionTable& operator=(const ActionTable&) = delete;

    ActionTableId id() const { return id_; }
    ActionContextId context_id() const { return context_; }
    const std::u16string& name() const { return name_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // The action at index i (0 <= i < Count()).
    ActionItem* GetActionByIndex(int i) { return items_.at(static_cast<std::size_t>(i)).get(); }
    // The action with command id `command_id`, or null.
    ActionItem* GetAction(int command_id);

    // The callback that runs the actions; set when the action manager activates the table.
    ActionCallback* callback() const { return callback_; }
    void set_callback(ActionCallback* callback) { callback_ = callback; }

  private:
    ActionTableId id_;
    ActionContextId context_;
    std::u16string name_;
    std::vector<std::unique_ptr<ActionItem>> items_;
    ActionCallback* callback_ = nullptr;
};

// The host's register of action contexts and tables.
class ActionManager {
  public:
    virtual ~ActionManager() = default;
    // Registers an action context; false when the id is taken already.
    virtual bool register_action_context(ActionContextId id, const std::u16string& name) = 0;
    // Makes `callback` the runner of the registered table `id`; false when there is no such
    // table. Activating again replaces the callback.
    virtual bool activate_action_table(ActionCallback* callback, ActionTableId id) = 0;
    // The registered table `id`, or null.
    virtual ActionTable* find_table(ActionTableId id) = 0;
};

}  // namespace host
