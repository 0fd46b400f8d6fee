#pragma once

namespace kit {

// What the program keeps for its whole run and a kit world keeps for its own life, so that a test program runs
// many worlds in one process and no test sees another's state. The one place that knows that state: every hook
// table the host fills, the random generator, stub fakes, the instance lists and the pending-destroy list, the
// leaderboard bridge, the glow table and overlay offset, the music name, the statistic map, the interface texts,
// the system message, the main-thread queue and the lighting plug-in; and the runtime's built-in values and
// globals, which a world's start sets as the program's start does.
class KitReset {
public:
    // After a world is torn down, and before the next is built: everything above but the runtime's values back
    // as a fresh program has it.
    static void BetweenWorlds();
    // A later world's runtime start: the built-in values, the globals and their start values as the first start
    // made them (the runtime itself starts once per process).
    static void RuntimeStartValues();
};

} // namespace kit
