// The renderer's live library as this system sees it: the objects that its maker implements and
// that the loader (vistrellive_loader.h) and the live-link factory use. Everything here is an
// ABI shared with a library built by another party:
//   - the file is "zylvistrellive6_32.so" or "zylvistrellive6_64.so" (a DLL on Windows despite
//     the name) in the folder that "BinFolder" of the installation names;
//   - it exports, with C linkage, vistrel_live_initialize (VistrelLiveInitialize below);
//   - the virtual operations of LiveInstance and LiveQuery are called by position: their
//     declaration order is their slot order. Append nothing, reorder nothing. Neither class has a
//     virtual destructor (g++ would give it two slots where MSVC gives one): a live instance goes
//     away through destroy, and the query object belongs to the live instance.
// The library is built by the same compiler as the system that loads it, whose calling
// convention and vtable layout it shares.
#pragma once

#include <cstdint>

class zylScene_api;

class LiveQuery;

// The library's one live object, created by vistrel_live_initialize.
class LiveInstance {
  public:
    // Slot 0. Called with flag 1 exactly once, after which the object deletes itself (and with
    // it the linked interface and the query object). The system calls it before it unloads the
    // library.
    virtual void destroy(std::int32_t flag) = 0;

    // Slot 1. The linked scene interface: a full zylScene_api (slot order of scene_api.h) owned
    // by this object and valid until destroy. Every call returns the same object. The system
    // calls set_id (-1 before connecting), connect ("127.0.0.1", port, mode 1 or 5; true when a
    // renderer accepted) and disconnect itself; the scene objects make every other call.
    virtual zylScene_api* linked_api() = 0;

    // Slot 2. The query object, owned by this object and valid until destroy.
    virtual LiveQuery* query_api() = 0;

  protected:
    ~LiveInstance() = default;
};

// Questions about the running renderers.
class LiveQuery {
  public:
    // Slot 0. The running-instance list (format in instance_list.h) as NUL-terminated 8-bit
    // text owned by this object, or null. The caller copies it at once; it need only stay valid
    // until the next call on this object.
    virtual const char* running_list() = 0;

    // Slot 1. Not used by the system; present so that the later slots keep their positions.
    virtual void reserved_1() = 0;

    // Slot 2. Whether release is to be called once the caller is done with the query object.
    virtual bool needs_release() = 0;

    // Slot 3. Ends the caller's use of the query object (called only when needs_release says
    // so); the object stays valid until the live instance is destroyed.
    virtual void release() = 0;

  protected:
    ~LiveQuery() = default;
};

// The library's entry point, exported as "vistrel_live_initialize" with C linkage: takes nothing
// and returns a new live instance, or null when it cannot make one.
using VistrelLiveInitialize = LiveInstance* (*)();
