// Every test of this program starts as the first of a run: what the engine keeps for the whole run of the
// program (the values that clusters created by name, the warning given at their first creation, the frozen
// numbering of the scene render pass types) is put back as a fresh program has it. The objects of the test
// before, which referred to them, are gone by then.

#include <gtest/gtest.h>

#include "engine/core/semantics/PContextSwitch.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/semantics/PSceneRenderPassType.h"

namespace {

using namespace Quelm;
using namespace Quelm::PRendering;

class FreshRendererRun : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        PNamedSemanticDynamic<PContextSwitch>::removeDynamicValues();
        PNamedSemanticDynamic<PGameplay::PTriggerType>::removeDynamicValues();
        PNamedSemanticDynamic<PGameplay::PTriggerReceiverType>::removeDynamicValues();
        PSceneRenderPassType::removeDynamicTypes();
        PSceneRenderPassType::forgetLookups();
    }
};

const bool s_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRendererRun);
    return true;
}();

} // namespace
