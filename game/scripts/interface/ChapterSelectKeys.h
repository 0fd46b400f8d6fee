#pragma once

namespace gml {

class GMLObjectInstance;

// The moves of the chapter select (self is its instance): leave it or close the open chapter view, step the
// picture's sub-image offset, and show the next or previous chapter.

// Sound 77 always; closes the open chapter view, or else asks to leave and locks the menu.
void scr_chapter_select_back(GMLObjectInstance* self, GMLObjectInstance* other);
// Unless locked: the sub-image offset falls by 8 while above 8.
void scr_chapter_select_offset_down(GMLObjectInstance* self, GMLObjectInstance* other);
// Unless locked: the sub-image offset rises by 8 while below the shown sprite's sub-image count.
void scr_chapter_select_offset_up(GMLObjectInstance* self, GMLObjectInstance* other);
// Unless locked: sound 74, then the view's toggle flips, or else the next chapter (wrapping to 0) is shown.
void scr_chapter_select_next(GMLObjectInstance* self, GMLObjectInstance* other);
// Unless locked: sound 75, then the view's toggle flips, or else the previous chapter (wrapping to the last).
void scr_chapter_select_previous(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
