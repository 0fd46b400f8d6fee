#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/PTTYCallback.h"
#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLPool.h"
#include "gml/runtime/GMLRecords.h"
#include "gml/runtime/GMLSpriteRef.h"
#include "gml/runtime/GMLVarHandle.h"

namespace gmltest {

// Stand-ins for instances: the values only pass their addresses around.
inline gml::GMLObjectInstance* FakeInstance(int n)
{
    alignas(16) static char storage[4][16];
    return reinterpret_cast<gml::GMLObjectInstance*>(storage[n]);
}
inline gml::GMLObject* FakeObject(int n)
{
    alignas(16) static char storage[4][16];
    return reinterpret_cast<gml::GMLObject*>(storage[n]);
}

// Fills the host hooks with fakes, records messages, and checks that every test gives back the count cells and
// value bodies it took.
class GMLValueTest : public testing::Test, public Quelm::PTTYCallback {
public:
    static inline std::map<int32_t, gml::GMLObjectInstance*> s_instances;
    static inline std::vector<int32_t> s_removedSurfaces;

    static gml::GMLSpriteRef* SharedSprite(int32_t index)
    {
        static auto* table = new std::map<int32_t, gml::GMLSpriteRef*>(); // kept for the process, like the game's
        gml::GMLSpriteRef*& ref = (*table)[index];
        if (!ref) {
            ref = new gml::GMLSpriteRef(index);
            ref->AddRef(); // the table's own reference
        }
        return ref;
    }

    std::vector<std::pair<int32_t, std::string>> messages;

    void print(int32_t level, const char* text) override { messages.emplace_back(level, text); }

protected:
    void SetUp() override
    {
        gml::CreatePools();
        s_instances.clear();
        s_removedSurfaces.clear();
        gml::GMLHostHooks& hooks = gml::HostHooks();
        hooks.findInstance = [](int32_t id) -> gml::GMLObjectInstance* {
            auto it = s_instances.find(id);
            return it == s_instances.end() ? nullptr : it->second;
        };
        hooks.queueRemoveSurface = [](int32_t id) { s_removedSurfaces.push_back(id); };
        hooks.getSpriteRef = &SharedSprite;
        m_previous = Quelm::setTTYCallback(this);
        m_countsBefore = gml::g_refCountPool->GetUsedCount();
        m_bodiesBefore = gml::g_varBodyPool->GetUsedCount();
    }

    void TearDown() override
    {
        Quelm::setTTYCallback(m_previous);
        gml::HostHooks() = gml::GMLHostHooks();
        EXPECT_EQ(gml::g_refCountPool->GetUsedCount(), m_countsBefore) << "every count cell goes back to its pool";
        EXPECT_EQ(gml::g_varBodyPool->GetUsedCount(), m_bodiesBefore) << "every value body goes back to its pool";
    }

private:
    Quelm::PTTYCallback* m_previous = nullptr;
    int32_t m_countsBefore = 0;
    int32_t m_bodiesBefore = 0;
};

} // namespace gmltest
