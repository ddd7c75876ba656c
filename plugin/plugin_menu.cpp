/*
 * Builds and tears down the plug-in's menu in the host's main menu bar, finding it again by its
 * title from the string table. Installing activates the action table first, so the commands keep
 * working even when the menu exists already. Removing empties the menu, clears the menu-bar
 * context and unregisters the menu.
 */
#include "plugin/plugin_menu.h"

#include <string>

#include "plugin/host/menus.h"
#include "plugin/plugin_ids.h"
#include "plugin/resource_ids.h"
#include "plugin/string_table.h"

namespace vsf {
namespace {

// A missing string-table entry gives an empty title rather than a null pointer.
std::u16string menu_title() {
    const char16_t* title = GetString(IDS_MENU_TITLE);
    return title != nullptr ? std::u16string(title) : std::u16string();
}

}  // namespace

void install_plugin_menu(host::Interface& host, host::ActionCallback& callback) {
    const std::u16string title = menu_title();
    host.action_manager()->activate_action_table(&callback, kActionTableId);
    host::MenuManager& menus = *host.menu_manager();
    // A menu with this title means the menu is up already, and returning here keeps a second
    // opener out of the main menu bar.
    if (menus.find_menu(title) != nullptr) {
        return;
    }
    menus.register_menu_bar_context(kMenuContextId, title);

    host::Menu* menu = menus.create_menu();
    menu->set_title(title);
    menus.register_menu(menu);
    if (host::MenuBarContext* context = menus.menu_bar_context(kMenuContextId)) {
        context->set_menu(menu);
    }
    // Without the table the menu is still installed, but it has no items.
    if (host::ActionTable* table = host.action_manager()->find_table(kActionTableId)) {
        for (const int command : kMenuCommands) {
            host::MenuItem* item = menus.create_menu_item();
            item->set_action_item(table->GetAction(command));
            menu->add_item(item);
        }
    }
    host::MenuItem* opener = menus.create_menu_item();
    opener->set_sub_menu(menu);
    menus.main_menu_bar()->add_item(opener);
    menus.update_menu_bar();
}

void remove_plugin_menu(host::Interface& host) {
    host::MenuManager& menus = *host.menu_manager();
    host::Menu* menu = menus.find_menu(menu_title());
    if (menu == nullptr) {
        return;
    }
    // Position 0 is removed each time until none remain, because the later positions shift down
    // after each removal.
    while (menu->num_items() > 0) {
        menu->remove_item(0);
    }
    if (host::MenuBarContext* context = menus.menu_bar_context(kMenuContextId)) {
        context->set_menu(nullptr);
    }
    menus.unregister_menu(menu);
    menus.update_menu_bar();
}

}  // namespace vsf
