#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gml {

// A test's stand-in for the random generator: while it lives, every draw takes its next number (0 to 32767)
// and is counted; the generator's own state is left as it was. Drawing more numbers than the script holds is
// fatal (naming the draw's number, counted from 1), so a test never mistakes an unplanned draw for behaviour.
class GMLRandomScript {
public:
    explicit GMLRandomScript(std::vector<int32_t> numbers);
    ~GMLRandomScript();
    GMLRandomScript(const GMLRandomScript&) = delete;
    GMLRandomScript& operator=(const GMLRandomScript&) = delete;

    int32_t Next();
    int32_t GetDrawCount() const { return int32_t(m_next); }
    // Numbers of the script not drawn yet.
    int32_t GetRemainingCount() const { return int32_t(m_numbers.size() - m_next); }

private:
    std::vector<int32_t> m_numbers;
    size_t m_next = 0;
    GMLRandomScript* m_previous;
};

} // namespace gml
