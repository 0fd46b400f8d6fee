#include "gml/builtins/GMLSpriteDrawing.h"

#include "gml/builtins/GMLSpriteDrawHooks.h"
#include "gml/runtime/GMLColour.h"
#include "gml/runtime/GMLSpriteRef.h"

namespace gml {

int32_t draw_sprite_ext(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale, double yscale,
                        double rotation, const GMLColour* colour, double alpha)
{
    if (!sprite || sprite->GetIndex() < 0 || !colour)
        return 0;
    // The sprite manager is not part of the world yet: its hook stands for the entry look-up and the batch
    // item; while it is unset there is no entry, and so nothing is drawn.
    auto draw = SpriteDrawHooks().drawSprite;
    if (!draw)
        return 0;
    GMLSpriteDraw item;
    item.spriteIndex = sprite->GetIndex();
    item.subimage = subimage;
    item.x = float(x);
    item.y = float(y);
    item.xscale = float(xscale);
    item.yscale = float(yscale);
    item.rotation = float(rotation);
    item.red = float(colour->GetRed());
    item.green = float(colour->GetGreen());
    item.blue = float(colour->GetBlue());
    item.alpha = float(alpha);
    draw(item);
    return 0;
}

} // namespace gml
