/*
 * Acts as the host's one class descriptor for the plug-in. Create builds a VSFExp, keeps ownership
 * in instances_ and hands the host the GUP base pointer. GetActionTable builds the action table
 * once from kActions, using texts from the string table, and the descriptor keeps it.
 * vsf_exp_class_desc returns a function-local static, so every caller gets the same descriptor.
 */
#include "plugin/vsf_exp_class_desc.h"

#include <string>

#include "plugin/host/host_core.h"
#include "plugin/host/interface.h"
#include "plugin/plugin_ids.h"
#include "plugin/resource_ids.h"
#include "plugin/string_table.h"

namespace vsf {
namespace {

// A string of the table as an owned text; empty when it is missing.
std::u16string text(int id) {
    // The copy is needed because each GetString call overwrites the shared buffer, and one action
    // entry makes several text() calls.
    const char16_t* s = GetString(id);
    return s != nullptr ? std::u16string(s) : std::u16string();
}

// Pairs each command with the string used for both its description and its short name.
struct ActionResource {
    int command_id;
    int text_id;  // description and short name
};

constexpr ActionResource kActions[] = {
    {ACTION_RENDER, IDS_RENDER},     {ACTION_UPDATE, IDS_UPDATE},
    {ACTION_EXPORT, IDS_EXPORT},     {ACTION_EXPORT_ANIMATION, IDS_EXPORT_ANIMATION},
    {ACTION_SETTINGS, IDS_SETTINGS},
};

}  // namespace

VSFExpClassDesc::VSFExpClassDesc() = default;

VSFExpClassDesc::~VSFExpClassDesc() = default;

void* VSFExpClassDesc::Create(bool /*loading*/) {
    instances_.push_back(std::make_unique<VSFExp>());
    // The pointer is converted to GUP* before it becomes void*, so the host receives the
    // base-class address it expects to cast back.
    return static_cast<host::GUP*>(instances_.back().get());
}

const char16_t* VSFExpClassDesc::ClassName() {
    return GetString(IDS_CLASS_NAME);
}

host::ClassId VSFExpClassDesc::ClassID() {
    return kVsfExpClassId;
}

const char16_t* VSFExpClassDesc::Category() {
    return GetString(IDS_CATEGORY);
}

host::ActionTable* VSFExpClassDesc::GetActionTable(int /*i*/) {
    // The table and the context registration happen only on the first call; later calls return the
    // same table.
    if (!action_table_) {
        std::vector<host::ActionDescription> actions;
        for (const ActionResource& action : kActions) {
            // Category: string 0, which the table does not hold.
            actions.push_back(
                {action.command_id, text(action.text_id), text(action.text_id), text(0)});
        }
        const std::u16string name = text(IDS_MENU_TITLE);
        action_table_ =
            std::make_unique<host::ActionTable>(kActionTableId, kActionContextId, name, actions);
        // Without a reachable host the table is still built, but the context is not registered,
        // and a later call does not try again.
        if (host::Interface* host = host::core_interface()) {
            host->action_manager()->register_action_context(kActionContextId, name);
        }
    }
    return action_table_.get();
}

VSFExpClassDesc& vsf_exp_class_desc() {
    // The descriptor is constructed on the first call, and C++ makes that construction
    // thread-safe.
    static VSFExpClassDesc descriptor;
    return descriptor;
}

}  // namespace vsf
