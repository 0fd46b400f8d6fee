#include "game/scripts/enemy/EnemyPerception.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_alert_enemies_to_noise(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_alert_enemies_to_noise", self, other);
}

void scr_enemy_spot_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_spot_player", self, other);
}

} // namespace gml
