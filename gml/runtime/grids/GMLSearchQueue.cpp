/*
 * Orders search nodes by their stored priority so that the smallest comes out first. The heap
 * compares that value without computing it, so it must be set before a push. Pushing and popping
 * both finish by moving a node up.
 */
#include "gml/runtime/grids/GMLSearchQueue.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/base/PNumbers.h"

namespace gml {

void GMLSearchNode::UpdatePriority(int32_t goalX, int32_t goalY)
{
    int64_t distance = std::max(std::llabs(int64_t(goalX) - x), std::llabs(int64_t(goalY) - y));
    // With level 20 at cell (2, 3) and the goal at (7, 5), the larger distance is 5, which gives
    // 20 + 50 = 70.
    priority = Quelm::wrapAdd32(level, int32_t(uint32_t(uint64_t(distance * 10))));
}

void GMLSearchQueue::MoveUp(size_t hole, const GMLSearchNode& node)
{
    while (hole > 0) {
        size_t parent = (hole - 1) / 2;
        if (!(m_nodes[parent].priority > node.priority))
            break;
        m_nodes[hole] = m_nodes[parent];
        hole = parent;
    }
    m_nodes[hole] = node;
}

void GMLSearchQueue::Push(const GMLSearchNode& node)
{
    m_nodes.push_back(node);
    MoveUp(m_nodes.size() - 1, node);
}

GMLSearchNode GMLSearchQueue::Pop()
{
    GMLSearchNode top = m_nodes.front();
    GMLSearchNode last = m_nodes.back();
    m_nodes.pop_back();
    size_t count = m_nodes.size();
    if (count == 0)
        return top;
    size_t hole = 0;
    for (;;) {
        size_t left = 2 * hole + 1;
        if (left >= count)
            break;
        size_t right = left + 1;
        // The right child unless the left one is strictly smaller (or there is no right one).
        size_t child = (right < count && !(m_nodes[right].priority > m_nodes[left].priority)) ? right : left;
        m_nodes[hole] = m_nodes[child];
        hole = child;
    }
    // The leaf reached may lie under a parent larger than the former last node, so that node may
    // still have to rise.
    MoveUp(hole, last);
    return top;
}

} // namespace gml
