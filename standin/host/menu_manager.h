// The stand-in host's menus: a main menu bar that can be printed, menus, items and menu-bar
// contexts. The manager owns every menu and item it made, for the life of the host.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plugin/host/menus.h"

namespace standin {

class MenuManager : public host::MenuManager {
  public:
    // A main menu bar with the host's own menus "File", "Edit" and "Help".
    MenuManager();
    ~MenuManager() override;

    host::Menu* create_menu() override;
    host::MenuItem* create_menu_item() override;
    bool register_menu_bar_context(host::MenuContextId id, const std::u16string& name) override;
    host::MenuBarContext* menu_bar_context(host::MenuContextId id) override;
    host::Menu* main_menu_bar() override { return main_bar_; }
    host::Menu* find_menu(const std::u16string& title) override;
    bool register_menu(host::Menu* menu) override;
    void unregister_menu(host::Menu* menu) override;
    void update_menu_bar() override { ++updates_; }

    // The main menu bar as a user sees it: one line per top-level menu ("File"), each followed
    // by its items indented by two blanks, an action by its short name, a sub-menu by its title
    // and its own items deeper.
    std::string print_menu_bar() const;
    // How often update_menu_bar was called.
    int menu_bar_updates() const { return updates_; }
    // The item of the main menu bar's menus (at any depth) whose action has command_id within
    // the table table_id, or null.
    host::MenuItem* find_action_item(std::uint32_t table_id, int command_id) const;
    // The host's side: forgets every context and every registered menu but the main menu bar,
    // and takes the items that open them out of the bar (the library that owns their actions
    // goes away).
    void clear_plugin_menus();

  private:
    class StandinMenu;
    class StandinMenuItem;
    class StandinContext;

    std::vector<std::unique_ptr<host::Menu>> menus_;
    std::vector<std::unique_ptr<host::MenuItem>> items_;
    std::vector<host::Menu*> registered_;
    std::map<host::MenuContextId, std::unique_ptr<StandinContext>> contexts_;
    host::Menu* main_bar_ = nullptr;
    int updates_ = 0;
};

}  // namespace standin
