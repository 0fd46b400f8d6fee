#pragma once

namespace gml {

class GMLObjectInstance;

// The key-binding and volume files. Not built yet: each calls its stub.
// global.music_volume and global.sound_volume from "volume.dat" when it exists.
void scr_load_volume_settings(GMLObjectInstance *self,
                              GMLObjectInstance *other);
// The five key bindings from "keyboard.dat" when it exists.
void scr_load_keyboard_settings(GMLObjectInstance *self,
                                GMLObjectInstance *other);

} // namespace gml
