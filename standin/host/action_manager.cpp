/*
 * Keeps three maps keyed by id: context names, pointers to registered tables (not owned) and
 * activation counts. Activation looks up a table, hands it the callback and counts the call. clear
 * detaches every callback before forgetting the tables and contexts.
 */
#include "standin/host/action_manager.h"

namespace standin {

bool ActionManager::register_action_context(host::ActionContextId id, const std::u16string& name) {
    // emplace leaves an existing entry untouched, so a duplicate id returns false and the first
    // name is kept.
    return contexts_.emplace(id, name).second;
}

bool ActionManager::activate_action_table(host::ActionCallback* callback, host::ActionTableId id) {
    host::ActionTable* table = find_table(id);
    if (table == nullptr) {
        return false;
    }
    table->set_callback(callback);
    // The counts are kept across clear, because activations_ is never emptied.
    ++activations_[id];
    return true;
}

host::ActionTable* ActionManager::find_table(host::ActionTableId id) {
    const auto found = tables_.find(id);
    return found == tables_.end() ? nullptr : found->second;
}

bool ActionManager::register_table(host::ActionTable& table) {
    return tables_.emplace(table.id(), &table).second;
}

void ActionManager::clear() {
    for (auto& entry : tables_) {
        entry.second->set_callback(nullptr);
    }
    tables_.clear();
    contexts_.clear();
}

const std::u16string* ActionManager::context_name(host::ActionContextId id) const {
    const auto found = contexts_.find(id);
    // The pointer stays valid until that context is removed by clear.
    return found == contexts_.end() ? nullptr : &found->second;
}

int ActionManager::activations(host::ActionTableId id) const {
    const auto found = activations_.find(id);
    return found == activations_.end() ? 0 : found->second;
}

}  // namespace standin
