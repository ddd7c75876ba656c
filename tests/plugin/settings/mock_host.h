// The host's core interface as a mock: the options code asks it only for the plug-in
// configuration folder and the main window.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/host/interface.h"

// Every host::Interface method is mocked so that the class can be instantiated. The tests wrap it
// in testing::StrictMock and set expectations only on get_dir and main_window, so a call to any
// other method fails the test.
class MockHost : public host::Interface {
  public:
    MOCK_METHOD(host::Node*, root_node, (), (override));
    MOCK_METHOD(host::TimeValue, current_time, (), (override));
    MOCK_METHOD(void, set_current_time, (host::TimeValue, bool), (override));
    MOCK_METHOD(host::Interval, animation_range, (), (override));
    MOCK_METHOD(int, ticks_per_frame, (), (override));
    MOCK_METHOD(int, system_unit_type, (), (override));
    MOCK_METHOD(void, progress_start, (const std::u16string&, bool), (override));
    MOCK_METHOD(void, progress_update, (int, bool, const std::u16string&), (override));
    MOCK_METHOD(void, progress_end, (), (override));
    MOCK_METHOD(bool, get_cancel, (), (override));
    MOCK_METHOD(void, set_cancel, (bool), (override));
    // The dialog test returns the fixture's owner handle here. It then checks that the dialog
    // opened over that same handle.
    MOCK_METHOD(host::WindowHandle, main_window, (), (override));
    // With no action set, gMock returns false here and leaves both non-const string references as
    // the caller passed them.
    MOCK_METHOD(bool, save_as_dialog,
                (host::WindowHandle, const std::u16string&, std::u16string&, std::u16string&,
                 const std::vector<std::u16string>&),
                (override));
    MOCK_METHOD(void, message_box, (const std::u16string&, const std::u16string&, unsigned),
                (override));
    // The tests match this by folder id, once as host::kPlugCfgDir and once as the literal 9, and
    // return the per-test folder. A call whose id matches no expectation fails.
    MOCK_METHOD(std::u16string, get_dir, (int), (override));
    MOCK_METHOD(int, asset_folder_count, (host::AssetType), (override));
    MOCK_METHOD(std::u16string, asset_folder, (host::AssetType, int), (override));
    MOCK_METHOD(std::u16string, resolve_asset_path, (const std::u16string&, host::AssetType),
                (override));
    MOCK_METHOD(std::string, wide_to_multibyte, (const std::u16string&), (override));
    MOCK_METHOD(bool, execute_script, (const std::u16string&, bool), (override));
    MOCK_METHOD(host::LayerManager*, layer_manager, (), (override));
    MOCK_METHOD(host::CallbackKey, register_node_event_callback,
                (host::INodeEventCallback&, bool, unsigned, bool), (override));
    MOCK_METHOD(void, unregister_node_event_callback, (host::CallbackKey), (override));
    MOCK_METHOD(host::Node*, node_by_key, (host::NodeKey), (override));
    // With no action given, gMock returns a default-constructed, null std::unique_ptr.
    MOCK_METHOD(std::unique_ptr<host::Bitmap>, create_bitmap, (const host::BitmapInfo&),
                (override));
    MOCK_METHOD(host::ActionManager*, action_manager, (), (override));
    MOCK_METHOD(host::MenuManager*, menu_manager, (), (override));
};
