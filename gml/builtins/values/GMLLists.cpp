#include "gml/builtins/values/GMLLists.h"

#include <utility>
#include <vector>

#include "gml/builtins/values/GMLRandom.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

GMLList* ds_list_create()
{
    return new GMLList();
}

int32_t ds_list_size(const GMLList* list)
{
    return list ? int32_t(list->size()) : 0;
}

GMLVarHandle ds_list_find_value(const GMLList* list, const GMLVarHandle& position)
{
    int32_t at = position.ToInt();
    if (!list || at < 0 || size_t(at) >= list->size())
        return GMLVarHandle();
    auto element = list->begin();
    std::advance(element, at);
    return *element;
}

int32_t ds_list_delete(GMLList* list, int32_t position)
{
    if (!list)
        return 0;
    if (position < 0 || size_t(position) >= list->size())
        return int32_t(list->size());
    auto element = list->begin();
    std::advance(element, position);
    list->erase(element); // releases the list's share
    return 0;
}

void ds_list_clear(GMLList* list)
{
    if (list)
        list->clear();
}

void ds_list_sort(GMLList* list, bool ascending)
{
    if (!list)
        return;
    // std::list::sort is a stable merge sort that moves nodes, never values.
    if (ascending)
        list->sort([](const GMLVarHandle& a, const GMLVarHandle& b) { return a < b; });
    else
        list->sort([](const GMLVarHandle& a, const GMLVarHandle& b) { return a > b; });
}

void ds_list_shuffle(GMLList* list)
{
    if (!list || list->size() < 2)
        return;
    // The elements in their new order; exchanging these is exchanging the game's index array.
    std::vector<GMLList::iterator> order;
    order.reserve(list->size());
    for (auto element = list->begin(); element != list->end(); ++element)
        order.push_back(element);
    for (size_t k = 1; k < order.size(); ++k) {
        uint64_t r = uint64_t(DrawRandom());
        // Widened by 15 bits per further draw until it can reach every index 0 to k.
        constexpr uint64_t kLargestDraw = GMLRandom::kRange - 1;
        for (uint64_t largest = kLargestDraw; largest < k; largest = (largest << 15) + kLargestDraw)
            r = (r << 15) + uint64_t(DrawRandom());
        std::swap(order[k], order[size_t(r % (k + 1))]);
    }
    // Relinking the nodes in that order leaves each element's share where it was.
    for (GMLList::iterator element : order)
        list->splice(list->end(), *list, element);
}

void ds_list_add(GMLList* list, const GMLVarHandle& value)
{
    if (list)
        list->push_back(value);
}

void ds_list_destroy(GMLList*)
{
}

} // namespace gml
