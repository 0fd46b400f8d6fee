/*
 * Keeps one hook table for the whole program, made on first call.
 */
#include "host/world/objects/WorldHooks.h"

WorldHooks& GetWorldHooks()
{
    static WorldHooks s_hooks;
    return s_hooks;
}
