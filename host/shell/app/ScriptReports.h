#pragma once

namespace Quelm::PFramework {
class PApplicationScript;
}

// Commands a command script may use to read the game's state, for runs that check what play changed:
//   Global(n)     prints "Global n = <value>" (a number; text and other kinds print as 0)
//   Instances(n)  prints "Instances n = <count>", the live instances of object n and of its children
// A number that does not read, or an index outside the globals or objects, prints the line with "none".
void AddScriptReports(Quelm::PFramework::PApplicationScript& script);
