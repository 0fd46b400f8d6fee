#pragma once

#include <vector>

#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"

namespace kit {

// The sprite items the draws hand to the sprite manager, recorded on their way (one recorder at a time): a test
// points Items() at its list and installs Record as the hook, passing each item on to the hook it replaced.
struct SpriteDrawRecorder {
    static std::vector<gml::GMLSpriteDraw>*& Items()
    {
        static std::vector<gml::GMLSpriteDraw>* items = nullptr;
        return items;
    }
    static void (*&PassOn())(const gml::GMLSpriteDraw&)
    {
        static void (*passOn)(const gml::GMLSpriteDraw&) = nullptr;
        return passOn;
    }
    static void Record(const gml::GMLSpriteDraw& item)
    {
        if (Items())
            Items()->push_back(item);
        if (PassOn())
            PassOn()(item);
    }
    // The items the call hands on, with the recorder as the hook for the call's length; passOn: each is also
    // drawn by the hook it replaced, else only recorded.
    template <class Call>
    static std::vector<gml::GMLSpriteDraw> During(Call call, bool passOn)
    {
        std::vector<gml::GMLSpriteDraw> items;
        auto replaced = gml::SpriteDrawHooks().drawSprite;
        Items() = &items;
        PassOn() = passOn ? replaced : nullptr;
        gml::SpriteDrawHooks().drawSprite = &Record;
        call();
        gml::SpriteDrawHooks().drawSprite = replaced;
        Items() = nullptr;
        PassOn() = nullptr;
        return items;
    }
};

} // namespace kit
