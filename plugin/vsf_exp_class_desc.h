// The plug-in's one class descriptor, through which the host creates the VSFExp and receives the
// action table of the five commands.
#pragma once

#include <memory>
#include <vector>

#include "plugin/host/class_desc.h"
#include "plugin/vsf_exp.h"

namespace vsf {

class VSFExpClassDesc : public host::ClassDesc {
  public:
    VSFExpClassDesc();
    ~VSFExpClassDesc() override;

    int IsPublic() override { return 1; }
    // A new VSFExp. The descriptor keeps it: it lives until the library is unloaded.
    void* Create(bool loading) override;
    const char16_t* ClassName() override;
    host::SClassId SuperClassID() override { return host::kGupSuperClass; }
    host::ClassId ClassID() override;
    const char16_t* Category() override;
    int NumActionTables() override { return 1; }
    // The action table, whatever i is. The first call creates it and registers its action
    // context with the host's action manager.
    host::ActionTable* GetActionTable(int i) override;

  private:
    std::unique_ptr<host::ActionTable> action_table_;
    std::vector<std::unique_ptr<VSFExp>> instances_;
};

// The one descriptor of the library.
VSFExpClassDesc& vsf_exp_class_desc();

}  // namespace vsf
