#pragma once

namespace gml {

class GMLObjectInstance;

// The key-binding and volume files. None commits the store: the files reach the disk with the next commit. A
// damaged file is kept aside as "<name>.damaged", named in one message, and the globals keep their values.
// global.music_volume and global.sound_volume from "volume.dat" when it exists.
void scr_load_volume_settings(GMLObjectInstance *self,
                              GMLObjectInstance *other);
// The five key bindings from "keyboard.dat" when it exists.
void scr_load_keyboard_settings(GMLObjectInstance *self,
                                GMLObjectInstance *other);
// "keyboard.dat" from the five key globals (up, left, down, right, restart).
void scr_save_keyboard_settings(GMLObjectInstance *self,
                                GMLObjectInstance *other);
// "volume.dat" from both volumes times 100.
void scr_save_volume_settings(GMLObjectInstance *self,
                              GMLObjectInstance *other);

} // namespace gml
