/*
 * Holds the program's single pair of lookups, both null until assigned.
 */
#include "host/world/rooms/CreationCodeHooks.h"

CreationCodeHooks& GetCreationCodeHooks()
{
    static CreationCodeHooks s_hooks;
    return s_hooks;
}
