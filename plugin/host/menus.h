// The host's menus: the main menu bar, menus and their items, and the menu-bar contexts under
// which a plug-in keeps its menus. Menus and items are made by the menu manager and stay its own.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class ActionItem;
class Menu;

using MenuContextId = std::uint32_t;

// One entry of a menu: either runs an action or opens a sub-menu.
class MenuItem {
  public:
    virtual ~MenuItem() = default;
    virtual void set_action_item(ActionItem* action) = 0;
    virtual ActionItem* action_item() const = 0;
    virtual void set_sub_menu(Menu* menu) = 0;
    virtual Menu* sub_menu() const = 0;
};

class Menu {
  public:
    virtual ~Menu() = default;
    virtual void set_title(const std::u16string& title) = 0;
    virtual const std::u16string& title() const = 0;
    virtual int num_items() const = 0;
    // The item at position (0 <= position < num_items()), or null.
    virtual MenuItem* item(int position) const = 0;
    // Adds item at position, or at the end for -1.
    virtual void add_item(MenuItem* item, int position = -1) = 0;
    // Takes the item at position out of the menu; nothing for a position it does not have.
    virtual void remove_item(int position) = 0;
};

// A plug-in's place in the menu bar, known by its id.
class MenuBarContext {
  public:
    virtual ~MenuBarContext() = default;
    virtual void set_menu(Menu* menu) = 0;
    virtual Menu* menu() const = 0;
};

class MenuManager {
  public:
    virtual ~MenuManager() = default;
    // A new empty menu and a new empty item, owned by the manager.
    virtual Menu* create_menu() = 0;
    virtual MenuItem* create_menu_item() = 0;
    // Registers a menu-bar context; false when the id is taken already.
    virtual bool register_menu_bar_context(MenuContextId id, const std::u16string& name) = 0;
    // The registered context `id`, or null.
    virtual MenuBarContext* menu_bar_context(MenuContextId id) = 0;
    virtual Menu* main_menu_bar() = 0;
    // The registered menu titled `title` (the main menu bar included), or null.
    virtual Menu* find_menu(const std::u16string& title) = 0;
    // Registers a menu so that find_menu finds it; false when it is registered already.
    virtual bool register_menu(Menu* menu) = 0;
    // Unregisters a menu; every item that opens it leaves its menu.
    virtual void unregister_menu(Menu* menu) = 0;
    // Shows the menu bar as its menus now are.
    virtual void update_menu_bar() = 0;
};

}  // namespace host
