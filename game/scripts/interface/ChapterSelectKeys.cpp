/*
 * Handles the keys of the chapter select screen: back, next, previous and the two that move the
 * picture offset. All state lives in the instance's variables. In phase 1 next and previous flip a
 * toggle; in any other phase they change the selected chapter and reset what depends on it. Going
 * back from phase 1 returns to phase 0, and going back from elsewhere sets the lock, after which
 * the other four keys do nothing.
 */
#include "game/scripts/interface/ChapterSelectKeys.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kChapterOffsetStep = 8;

bool ChapterLocked(GMLObjectInstance* self) { return Var(self, kSlot_menu_locked) == 1; }

// Next and previous share all but the sound and the way the selection moves (step +1 or -1, wrapping).
void StepChapter(GMLObjectInstance* self, int32_t step, const GMLVarHandle& sound)
{
    if (ChapterLocked(self))
        return;
    // Played before the phase is looked at, so both phases sound alike; a locked screen stays
    // silent.
    sound_play(sound.ToSound());
    // With two states both directions do the same, so the step is not used here.
    if (Var(self, kSlot_phase) == 1) {
        GMLVarHandle& toggle = Var(self, kSlot_menu_toggle);
        toggle = toggle.ToReal() == 0 ? 1 : 0;
        return;
    }
    Var(self, kSlot_menu_slide) = 180;
    // A reference to the slot, so the offset and sprite below already follow the new chapter. With
    // a last index of 3, next goes from 3 to 0 and previous from 0 to 3.
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    const GMLVarHandle& last = Var(self, kSlot_menu_text_197);
    if (step > 0) {
        if (selection.ToReal() < last.ToReal())
            selection = selection + 1;
        else
            selection = 0;
    } else {
        if (selection > 0)
            selection = selection - 1;
        else
            selection = last;
    }
    // The first picture of chapters 0 and 8 starts one step further in.
    Var(self, kSlot_menu_item_offset) = (selection == 0 || selection == 8) ? 2 * kChapterOffsetStep : kChapterOffsetStep;
    Var(self, kSlot_page_changed) = 0;
    // Must come after the selection has moved. The sprite list needs an entry for each index from
    // 0 to the last.
    Var(self, kSlot_sprite_index) = Var(self, kSlot_item_sprites).Index(selection.ToInt());
}

} // namespace

void scr_chapter_select_back(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_chapter_select_back", self, other))
        return;
    sound_play(snd_77.ToSound());
    if (Var(self, kSlot_phase) == 1) {
        Var(self, kSlot_phase) = 0;
        return;
    }
    Var(self, kSlot_menu_flag_185) = 1;
    Var(self, kSlot_menu_locked) = 1;
}

void scr_chapter_select_offset_down(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The fake is tried first, and the lock is read only when none ran.
    if (GMLStubRegistry::RunFake("scr_chapter_select_offset_down", self, other) || ChapterLocked(self))
        return;
    GMLVarHandle& offset = Var(self, kSlot_menu_item_offset);
    // Steps of 8 stop at 8: 24, 16, 8, and then no change.
    if (offset > kChapterOffsetStep)
        offset = offset - kChapterOffsetStep;
}

void scr_chapter_select_offset_up(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_chapter_select_offset_up", self, other) || ChapterLocked(self))
        return;
    GMLVarHandle& offset = Var(self, kSlot_menu_item_offset);
    // The test looks at the offset before the step, so the last step can pass the picture count:
    // with 20 pictures it goes 8, 16, 24 and stops.
    if (offset < sprite_get_number(Var(self, kSlot_sprite_index).ToSprite()))
        offset = offset + kChapterOffsetStep;
}

void scr_chapter_select_next(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_chapter_select_next", self, other))
        StepChapter(self, +1, snd_74);
}

void scr_chapter_select_previous(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_chapter_select_previous", self, other))
        StepChapter(self, -1, snd_75);
}

} // namespace gml
