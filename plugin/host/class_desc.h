// How the host learns a plug-in's classes: a class descriptor per class, which creates the
// instances and hands over the class's action tables; and the global utility plug-in (GUP), a
// class whose one instance the host starts when it starts and stops when it shuts down.
#pragma once

#include "plugin/host/actions.h"
#include "plugin/host/class_id.h"

namespace host {

// Super class of global utility plug-ins.
constexpr SClassId kGupSuperClass = 0x10E0;

class ClassDesc {
  public:
    virtual ~ClassDesc() = default;
    // Whether users may create the class themselves (1) or not (0).
    virtual int IsPublic() = 0;
    // A new instance; its type follows from SuperClassID (a GUP* for kGupSuperClass). loading is
    // true when the instance is about to be read from a scene file.
    virtual void* Create(bool loading) = 0;
    virtual const char16_t* ClassName() = 0;
    virtual SClassId SuperClassID() = 0;
    virtual ClassId ClassID() = 0;
    virtual const char16_t* Category() = 0;
    // The class's action tables, which the host registers when it loads the library.
    virtual int NumActionTables() { return 0; }
    virtual ActionTable* GetActionTable(int /*i*/) { return nullptr; }
};

// What GUP::Start returns.
enum GupResult : unsigned long {
    kGupResultKeep = 0,    // keep the plug-in loaded
    kGupResultNoKeep = 1,  // the plug-in may be unloaded
    kGupResultAbort = 2,   // the plug-in failed to start
};

class GUP {
  public:
    virtual ~GUP() = default;
    // Called once when the host starts, after the instance was created.
    virtual unsigned long Start() = 0;
    // Called once when the host shuts down.
    virtual void Stop() = 0;
    // The host is done with the instance.
    virtual void DeleteThis() = 0;
};

}  // namespace host
