/*
 * Implements action dispatch: a table owns its items, each item points back to its table, and each
 * item runs through whatever callback the table holds at that moment.
 */
#include "plugin/host/actions.h"

namespace host {

bool ActionItem::ExecuteAction() {
    ActionCallback* callback = table_->callback();
    // False both when no callback is active and when the callback reports the id as not handled.
    return callback != nullptr && callback->ExecuteAction(GetId());
}

ActionTable::ActionTable(ActionTableId id, ActionContextId context, std::u16string name,
                         const std::vector<ActionDescription>& actions)
    : id_(id), context_(context), name_(std::move(name)) {
    items_.reserve(actions.size());
    for (const ActionDescription& action : actions) {
        items_.push_back(std::make_unique<ActionItem>(*this, action));
    }
}

ActionItem* ActionTable::GetAction(int command_id) {
    // A linear search; when command ids repeat, the first matching item wins.
    for (const auto& item : items_) {
        if (item->GetId() == command_id) {
            return item.get();
        }
    }
    return nullptr;
}

}  // namespace host
