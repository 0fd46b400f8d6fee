/*
 * Places the instance on the room's vertical centre line and gives it its random frame numbers.
 */
#include "game/objects/front_end/title/TitleMenuPart.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace title_menu_part {
constexpr int32_t kFrameNumbers = 6;
constexpr double kFrameChoices = 4;
} // namespace title_menu_part

void obj_title_menu_part_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_x) = room_width.ToReal() / 2;
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  // random_real(4) stays below 4, so floor gives 0 to 3: a draw of 3.7 becomes 3.
  for (k = 0; k < title_menu_part::kFrameNumbers; k += 1)
    Var(self, kSlot_line_count).Index(k.ToInt()) =
        floor(random_real(title_menu_part::kFrameChoices));
  Var(self, kSlot_facing) = 0;
}

} // namespace gml
