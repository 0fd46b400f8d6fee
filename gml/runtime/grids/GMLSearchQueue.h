#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gml {

// A cell of the motion grid's search with its cost so far (level) and its estimated total (priority).
struct GMLSearchNode {
    int32_t x = 0;
    int32_t y = 0;
    int32_t level = 0;
    int32_t priority = 0;

    // priority := level + 10 x the larger of the two cell distances to the goal (sums wrap as 32-bit ints).
    void UpdatePriority(int32_t goalX, int32_t goalY);
};

// A binary min-heap on priority with the standard library's heap discipline. Among equal priorities this order
// decides which of several equally good routes the search takes, so both moves are spelt out here rather than
// left to a library whose tie order is not promised.
class GMLSearchQueue {
public:
    bool Empty() const { return m_nodes.empty(); }
    size_t Size() const { return m_nodes.size(); }
    const GMLSearchNode& Top() const { return m_nodes.front(); }

    // Appends, then moves up while the parent's priority is greater (an equal parent stays above).
    void Push(const GMLSearchNode& node);
    // Removes the top: its hole moves down to a leaf, each time to the child of smaller priority (the right one
    // on a tie), and the former last node is moved up from there by the push rule. The queue must not be empty.
    GMLSearchNode Pop();

private:
    void MoveUp(size_t hole, const GMLSearchNode& node);

    std::vector<GMLSearchNode> m_nodes;
};

} // namespace gml
