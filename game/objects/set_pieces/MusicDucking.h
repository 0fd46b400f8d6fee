#pragma once

namespace gml {

class GMLObjectInstance;

// The music ducking of the people and scenes that talk. Each keeps its own music level in setpiece_value_177 (1 at
// its creation): while any dialogue box is open the level falls by 0.01 a step down to the first value at or below
// 0.35 and is applied every step; once none is open it rises by 0.05 a step while below 1, applied at each rise.
void SceneDuckMusic(GMLObjectInstance* self);

} // namespace gml
