#pragma once

#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// What a `with` statement walks: the live instances of an object type, or one value at most once.
class IGMLIteratorData {
public:
    virtual ~IGMLIteratorData() = default;
    virtual void Advance() = 0;
    virtual bool HasMore() = 0;
    virtual GMLVarHandle Current() = 0;
};

template <class Owner>
class InstanceListGMLIteratorData;

// Walks a live instance list in place. Current steps past the node it hands out, so the body may destroy
// the current instance; the list's unlinking moves every walker off a node before the node goes, so the body
// may destroy any other instance too. An instance appended by the body is still ahead and is visited.
template <>
class InstanceListGMLIteratorData<GMLObject> final : public IGMLIteratorData {
public:
    // A null list walks nothing.
    explicit InstanceListGMLIteratorData(const GMLInstanceList* list);
    ~InstanceListGMLIteratorData() override;
    InstanceListGMLIteratorData(const InstanceListGMLIteratorData&) = delete;
    InstanceListGMLIteratorData& operator=(const InstanceListGMLIteratorData&) = delete;

    void Advance() override;
    bool HasMore() override;
    GMLVarHandle Current() override;

    // Called by the unlinking just before the node of `instance` leaves `list`.
    static void StepOffRemovedNode(const GMLInstanceList& list, const GMLObjectInstance* instance);

private:
    GMLInstanceList::const_iterator Next() const { return m_atStart ? m_list->begin() : std::next(m_last); }
    void StepPastNext();

    const GMLInstanceList* m_list;
    // The node handed out last; the walk goes on after it (from the front while m_atStart).
    GMLInstanceList::const_iterator m_last;
    bool m_atStart = true;
    bool m_stepped = false; // Current has stepped past the node the next Advance would leave
};

// One value: yields it once when it designates an instance, else never.
class ValueGMLIteratorData final : public IGMLIteratorData {
public:
    explicit ValueGMLIteratorData(const GMLVarHandle& value);

    void Advance() override {}
    // True exactly once for a value that designates an instance.
    bool HasMore() override;
    GMLVarHandle Current() override { return m_value; }

private:
    GMLVarHandle m_value;
    bool m_pending = false;
};

// The iterator of `with (value)`: construct; while HasMore: Current, ToInstance, body with that instance as self,
// Advance.
class GMLIterator {
public:
    struct AllInstances {};

    // An object value walks its type's live list (descendants included); any other value is yielded once when
    // it designates an instance.
    explicit GMLIterator(GMLVarHandle value);
    // with (all): every linked instance, in link order.
    explicit GMLIterator(AllInstances);
    ~GMLIterator() { delete m_data; }
    GMLIterator(const GMLIterator&) = delete;
    GMLIterator& operator=(const GMLIterator&) = delete;

    bool HasMore() { return m_data && m_data->HasMore(); }
    GMLVarHandle Current() { return m_data->Current(); }
    void Advance()
    {
        if (m_data)
            m_data->Advance();
    }

private:
    IGMLIteratorData* m_data = nullptr;
};

} // namespace gml
