#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The list built-ins. A list is the payload of a list value, which owns it and one share of each element; a
// null list makes every built-in do nothing and answer 0 (undefined for a value).

// A new, empty list, for a list value to take over (SetList).
GMLList* ds_list_create();
int32_t ds_list_size(const GMLList* list);
// A share of the element at ToInt (position) (1.7 reads position 1); undefined outside the list.
GMLVarHandle ds_list_find_value(const GMLList* list, const GMLVarHandle& position);
// Removes the element at the position and gives 0; a position outside the list removes nothing and gives the
// element count.
int32_t ds_list_delete(GMLList* list, int32_t position);
void ds_list_clear(GMLList* list);
// Stable (equal elements keep their order), by the runtime's value operator < (ascending) or > (descending).
void ds_list_sort(GMLList* list, bool ascending);
// A random order from the game's random source: n - 1 draws for a list of up to 32,768 elements.
void ds_list_shuffle(GMLList* list);
// Appends a share of the value.
void ds_list_add(GMLList* list, const GMLVarHandle& value);
// Does nothing: the list value keeps its list.
void ds_list_destroy(GMLList* list);

} // namespace gml
