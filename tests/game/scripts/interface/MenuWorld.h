#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitSoundLog.h"

namespace menutest {

// Object 20 has no resource constant (no code names it): its index as the object list gives it.
constexpr int32_t kTitleController = 20;

// The headless world of the menu scripts: the title controller as a plain instance (its events off: the scripts
// are tested on their own), the display-scale adjuster, the menu sounds 74-77, the texts of the menus ("T<id>"),
// the title room and the rooms a confirmed item leaves for.
class MenuWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kTexts[] = {1497, 1498, 1499, 1500, 1505, 1506, 1509, 1664, 1753, 1815, 1869, 1871};

    void BuildWorld()
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        world.Object(kTitleController).Object(obj_display_scale_screen);
        for (int32_t sound : {snd_74, snd_75, snd_76, snd_77})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t id : kTexts)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        world.Room(rm_13, 480, 270);
        for (int32_t other : {rm_76, rm_169, rm_125, rm_79})
            world.Room(other, 64, 64);
        Build(world);
        for (int32_t object : {kTitleController, int32_t(obj_display_scale_screen)}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        }
        Frame();
        SoundLog().Take();
        self = Create(kTitleController, 0, 0)->instance;
    }

    // A page as the page scripts leave it: rows by item id, labels by row, the page number and count.
    void SetPage(int32_t page, const std::vector<int32_t>& rows, int32_t selection = 0)
    {
        gml::Var(self, gml::kSlot_item_sprites) = page;
        gml::Var(self, gml::kSlot_menu_item_count) = int32_t(rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
            gml::Var(self, gml::kSlot_hud_array_140).Index(int32_t(k)) = rows[k];
        gml::Var(self, gml::kSlot_menu_selection) = selection;
    }

    double Real(int32_t slot) const { return gml::Var(self, slot).ToReal(); }
    std::u16string Label(int32_t row) const
    {
        const std::u16string* text = gml::Var(self, gml::kSlot_item_labels).Index(row).ToString();
        return text ? *text : u"";
    }
    // The scripts a test fakes record their names here.
    void Record(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
    }

    gml::GMLObjectInstance* self = nullptr;
    std::vector<std::string> m_calls;
};

} // namespace menutest
