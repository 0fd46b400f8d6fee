/*
 * Holds the one shared hook table, built on first use.
 */
#include "host/world/WorldHooks.h"

WorldHooks& GetWorldHooks()
{
    static WorldHooks s_hooks;
    return s_hooks;
}
