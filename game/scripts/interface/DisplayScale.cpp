/*
 * Ends an edit of the global display scale in one of two ways: it is kept by writing it to a text
 * file as a percentage, or undone from the value held by the adjuster instances. Saving leaves the
 * adjusters alone, and cancelling leaves the file alone.
 */
#include "game/scripts/interface/DisplayScale.h"

#include <string>

#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void scr_display_scale_save(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_display_scale_save")) {
    (*fake)(self, other, {});
    return;
  }
  const std::u16string name = StoreFileName(u"\\displayscale");
  if (file_exists(name))
    file_delete(name);
  // A reference into self's own variable, so the write and the close below go through the handle
  // that the open call stores there.
  GMLVarHandle &file = Var(self, kSlot_text_file);
  file_text_open_write(file, &name);
  // The text is a percentage: a scale of 1.25 is written as 125, so whatever reads the file has to
  // divide by 100.
  const std::u16string line = string(Global(kGlobal_display_scale) * 100);
  file_text_write_string(file.ToTextFile(), &line);
  file_text_close(file.ToTextFile());
}

void scr_display_scale_cancel(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_display_scale_cancel")) {
    (*fake)(self, other, {});
    return;
  }
  With(obj_display_scale_screen, [](GMLObjectInstance *adjuster) {
    Global(kGlobal_display_scale) = Var(adjuster, kSlot_scene_value_522);
  });
}

} // namespace gml
