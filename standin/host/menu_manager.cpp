#include "standin/host/menu_manager.h"

#include <algorithm>

#include "platform/utf.h"
#include "plugin/host/actions.h"

namespace standin {

class MenuManager::StandinMenuItem : public host::MenuItem {
  public:
    void set_action_item(host::ActionItem* action) override { action_ = action; }
    host::ActionItem* action_item() const override { return action_; }
    void set_sub_menu(host::Menu* menu) override { sub_menu_ = menu; }
    host::Menu* sub_menu() const override { return sub_menu_; }

  private:
    host::ActionItem* action_ = nullptr;
    host::Menu* sub_menu_ = nullptr;
};

class MenuManager::StandinMenu : public host::Menu {
  public:
    void set_title(const std::u16string& title) override { title_ = title; }
    const std::u16string& title() const override { return title_; }
    int num_items() const override { return static_cast<int>(items_.size()); }
    // Out-of-range positions give null instead of throwing.
    host::MenuItem* item(int position) const override {
        return position >= 0 && position < num_items() ? items_[static_cast<std::size_t>(position)]
                                                       : nullptr;
    }
    // Null items are ignored; a negative position or one past the end appends, so with 2 items
    // both 2 and -1 put the item last.
    void add_item(host::MenuItem* item, int position) override {
        if (item == nullptr) {
            return;
        }
        if (position < 0 || position > num_items()) {
            items_.push_back(item);
        } else {
            items_.insert(items_.begin() + position, item);
        }
    }
    void remove_item(int position) override {
        if (position >= 0 && position < num_items()) {
            items_.erase(items_.begin() + position);
        }
    }
    // Takes every item that opens menu out of this menu.
    void remove_items_opening(const host::Menu* menu) {
        // The items are only unlinked from this menu; the manager still owns them.
        items_.erase(
            std::remove_if(items_.begin(), items_.end(),
                           [menu](const host::MenuItem* i) { return i->sub_menu() == menu; }),
            items_.end());
    }

  private:
    std::u16string title_;
    std::vector<host::MenuItem*> items_;
};

class MenuManager::StandinContext : public host::MenuBarContext {
  public:
    explicit StandinContext(std::u16string name) : name_(std::move(name)) {}
    void set_menu(host::Menu* menu) override { menu_ = menu; }
    host::Menu* menu() const override { return menu_; }

  private:
    std::u16string name_;
    host::Menu* menu_ = nullptr;
};

namespace {

// A sub-menu's title wins over the action's short name, so an item with both shows the title; an
// item with neither prints as "-".
std::string text_of(const host::MenuItem& item) {
    if (item.sub_menu() != nullptr) {
        return platform::utf16_to_utf8(item.sub_menu()->title());
    }
    if (item.action_item() != nullptr) {
        return platform::utf16_to_utf8(item.action_item()->short_name());
    }
    return "-";
}

// Each item gets its own line, indented two blanks per level; sub-menus of items at depth 8 are
// not entered, so anything deeper is not printed.
void print_items(const host::Menu& menu, int depth, std::string& out) {
    for (int i = 0; i < menu.num_items(); ++i) {
        const host::MenuItem& item = *menu.item(i);
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += text_of(item);
        out += '\n';
        if (item.sub_menu() != nullptr && depth < 8) {
            print_items(*item.sub_menu(), depth + 1, out);
        }
    }
}

// Returns the first match in depth-first order, testing an item's own action before descending
// into its sub-menu; both the command id and the table id must match. It uses the same depth cap
// as print_items.
host::MenuItem* find_in(const host::Menu& menu, std::uint32_t table_id, int command_id, int depth) {
    for (int i = 0; i < menu.num_items(); ++i) {
        host::MenuItem* item = menu.item(i);
        const host::ActionItem* action = item->action_item();
        if (action != nullptr && action->GetId() == command_id &&
            action->table().id() == table_id) {
            return item;
        }
        if (item->sub_menu() != nullptr && depth < 8) {
            if (host::MenuItem* found =
                    find_in(*item->sub_menu(), table_id, command_id, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

// File, Edit and Help are linked into the bar as sub-menu items but are not registered, so
// find_menu does not return them and clear_plugin_menus keeps them.
MenuManager::MenuManager() {
    main_bar_ = create_menu();
    main_bar_->set_title(u"Main Menu Bar");
    registered_.push_back(main_bar_);
    for (const char16_t* title : {u"File", u"Edit", u"Help"}) {
        host::Menu* menu = create_menu();
        menu->set_title(title);
        host::MenuItem* item = create_menu_item();
        item->set_sub_menu(menu);
        main_bar_->add_item(item);
    }
}

MenuManager::~MenuManager() = default;

host::Menu* MenuManager::create_menu() {
    menus_.push_back(std::make_unique<StandinMenu>());
    return menus_.back().get();
}

host::MenuItem* MenuManager::create_menu_item() {
    items_.push_back(std::make_unique<StandinMenuItem>());
    return items_.back().get();
}

// An id already in use returns false and keeps the first context with its name.
bool MenuManager::register_menu_bar_context(host::MenuContextId id, const std::u16string& name) {
    if (contexts_.count(id) != 0) {
        return false;
    }
    contexts_.emplace(id, std::make_unique<StandinContext>(name));
    return true;
}

host::MenuBarContext* MenuManager::menu_bar_context(host::MenuContextId id) {
    const auto found = contexts_.find(id);
    return found == contexts_.end() ? nullptr : found->second.get();
}

// Only registered menus are searched, in registration order; the first with an equal title wins.
host::Menu* MenuManager::find_menu(const std::u16string& title) {
    for (host::Menu* menu : registered_) {
        if (menu->title() == title) {
            return menu;
        }
    }
    return nullptr;
}

// Null and already-registered menus are refused; registering does not put the menu on the bar.
bool MenuManager::register_menu(host::Menu* menu) {
    if (menu == nullptr ||
        std::find(registered_.begin(), registered_.end(), menu) != registered_.end()) {
        return false;
    }
    registered_.push_back(menu);
    return true;
}

// The main bar cannot be unregistered. Every owned menu also loses the items that open this menu,
// so it drops off the bar at any depth, while the menu and those items stay alive.
void MenuManager::unregister_menu(host::Menu* menu) {
    if (menu == nullptr || menu == main_bar_) {
        return;
    }
    registered_.erase(std::remove(registered_.begin(), registered_.end(), menu), registered_.end());
    for (const auto& owned : menus_) {
        static_cast<StandinMenu&>(*owned).remove_items_opening(menu);
    }
}

std::string MenuManager::print_menu_bar() const {
    std::string out;
    print_items(*main_bar_, 0, out);
    return out;
}

host::MenuItem* MenuManager::find_action_item(std::uint32_t table_id, int command_id) const {
    return find_in(*main_bar_, table_id, command_id, 0);
}

void MenuManager::clear_plugin_menus() {
    // The list is copied because unregister_menu erases from registered_, and starting at the
    // second entry spares the main bar.
    const std::vector<host::Menu*> plugin_menus(registered_.begin() + 1, registered_.end());
    for (host::Menu* menu : plugin_menus) {
        unregister_menu(menu);
    }
    // Each context is detached from its menu before all of them are destroyed.
    for (const auto& entry : contexts_) {
        entry.second->set_menu(nullptr);
    }
    contexts_.clear();
}

}  // namespace standin
