#pragma once

namespace Quelm::PFramework {
class PApplicationScript;
}

// Commands a command script may use to read the game's state, for runs that check what play changed:
//   Global(n)     prints "Global n = <value>" (a number; text and other kinds print as 0)
//   Instances(n)  prints "Instances n = <count>", the live instances of object n and of its children
//   Positions(n)  prints "Positions n = x,y x,y ...": where the live instances of object n and of its children
//                 stand, in the order a with over n visits them (nothing after the '=' when there are none)
//   Created()     prints "Created = a b c ...": every object an instance of which (its own, not a descendant's) was
//                 placed or made so far in the run, in index order
//   WaitRoom(n)   runs frames until room n is the current room, then prints "Room n entered": loading runs in
//                 real time beside frames that run as fast as they can, so a fixed count of frames before a key
//                 reaches a room only on an idle machine. n is the room's index, above 0 (0 is the room before
//                 loading ends). WaitRoom(n,frames) waits at most that many frames, WaitRoom(n) kWaitRoomFrames.
//                 A room not entered by then, or an argument that does not read so, fails the run (what follows
//                 in the script was meant for that room). A quit request or a quit signal ends the wait and the
//                 run at the next frame.
// The game's values are read once loading has ended: a report given before runs frames until then. A report that
// cannot report fails the run, as a WaitRoom does: loading not ended within kWaitRoomFrames frames, an argument
// that is not an index of the globals (0 to 784) or of the objects (0 to 875).
constexpr int kWaitRoomFrames = 100000;

void AddScriptReports(Quelm::PFramework::PApplicationScript& script);
