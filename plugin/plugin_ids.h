// The identities under which the host knows the plug-in: its class, its action table and action
// context, its commands and its place in the menu bar.
#pragma once

#include <cstdint>

#include "plugin/host/class_id.h"

namespace vsf {

constexpr host::ClassId kVsfExpClassId{0x48B253AA, 0x6E070A4F};

constexpr std::uint32_t kActionTableId = 0x7BAC66B7;
constexpr std::uint32_t kActionContextId = 0x63812122;
constexpr std::uint32_t kMenuContextId = 0x341C566E;

// The five commands, by command id.
constexpr int ACTION_RENDER = 1035;
constexpr int ACTION_UPDATE = 1036;
constexpr int ACTION_SETTINGS = 1037;
constexpr int ACTION_EXPORT = 1038;
constexpr int ACTION_EXPORT_ANIMATION = 1040;

// The commands in the order of the menu.
constexpr int kMenuCommands[] = {ACTION_RENDER, ACTION_UPDATE, ACTION_EXPORT,
                                 ACTION_EXPORT_ANIMATION, ACTION_SETTINGS};

// Host notifications that keep the menu in place (builds for the 2018 and later releases): the
// host asks to take the menu down with the first and to build it again with the others.
constexpr int kRemoveMenuNotification = 240;
constexpr int kInstallMenuNotifications[] = {245, 241};

}  // namespace vsf
