#pragma once

#include <cstdint>

#include "engine/core/reflection/PCaller.h"
#include "engine/core/reflection/PClassCallable.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PString.h"

namespace Quelm {

class PInstanceList;
class PScript;

// A method of a class implemented by a global function of a script chunk. Records come from cluster files;
// setUp does for each loaded record what the class's fix-up does.
class PClassCallableMethodScript : public PClassCallable {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PClassCallableMethodScript>;
    using PReflectedParent = PClassMember;
    static void registerMembers(PClassDescriptor& d);
    // Loaded records: their links and caller came from the file; each is set up as a fresh record.
    static PResult fixupLoadedInstances(PInstanceList* instances);

    // Runs the chunk, then calls its entry point with the object and the arguments.
    class PCallerScript : public PCaller {
    public:
        explicit PCallerScript(PClassCallableMethodScript& method) : m_method(method) {}
        int32_t callFromScriptContext(PScriptContext& context) override;
        // The record is a PCallResult of the value the expected type describes (references as pointers); the
        // arguments carry their own types. Needs a free context of a current scheduler; 0 without one.
        int32_t call(PBase* object, PTaggedType expectedType, void* result,
                     std::span<const PCallArgument> arguments) override;
        PTaggedType getReturnType() override { return 0; }
        const PTaggedType* getArgumentTypes() override;

        PClassCallableMethodScript& m_method;
    };

    explicit PClassCallableMethodScript(PClassDescriptor* owner);
    ~PClassCallableMethodScript();

    // Takes the name from m_nameAsString, joins the owner's methods unless the name is empty or taken, and
    // stores the embedded caller.
    void setUp();

    PScript* m_script = nullptr;
    PString m_nameAsString;
    PString m_entryPoint;
    PCallerScript m_callerScript{*this};
};

} // namespace Quelm
