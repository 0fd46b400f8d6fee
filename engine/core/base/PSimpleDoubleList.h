#pragma once

namespace Quelm {

// Link of an intrusive circular list; an element in no list points to itself both ways.
template <typename T>
class PSimpleDoubleListElement {
public:
    PSimpleDoubleListElement() = default;
    PSimpleDoubleListElement(const PSimpleDoubleListElement&) = delete;
    PSimpleDoubleListElement& operator=(const PSimpleDoubleListElement&) = delete;

    bool isLinked() const { return m_next != this; }
    void selfLink() { m_next = m_prev = this; }
    void unlink()
    {
        m_prev->m_next = m_next;
        m_next->m_prev = m_prev;
        selfLink();
    }
    // Links this (unlinked) element right after `where`.
    void linkAfter(PSimpleDoubleListElement* where)
    {
        m_prev = where;
        m_next = where->m_next;
        where->m_next->m_prev = this;
        where->m_next = this;
    }

    PSimpleDoubleListElement* m_next = this;
    PSimpleDoubleListElement* m_prev = this;
};

// Head of such a list (a sentinel element that is not a T).
template <typename T>
class PSimpleDoubleList {
public:
    using Element = PSimpleDoubleListElement<T>;

    bool isEmpty() const { return !m_head.isLinked(); }
    T* first() const { return item(m_head.m_next); }
    T* last() const { return item(m_head.m_prev); }
    T* next(const T* element) const { return item(static_cast<const Element*>(element)->m_next); }
    T* previous(const T* element) const { return item(static_cast<const Element*>(element)->m_prev); }

    void pushFront(T* element) { static_cast<Element*>(element)->linkAfter(&m_head); }
    void pushBack(T* element) { static_cast<Element*>(element)->linkAfter(m_head.m_prev); }
    void insertAfter(T* where, T* element) { static_cast<Element*>(element)->linkAfter(static_cast<Element*>(where)); }
    // Forgets every element without touching it (their links may be stale).
    void reset() { m_head.selfLink(); }

    // for (T* x : list) walks head to tail; the current element may not be unlinked while walking.
    struct Iterator {
        const Element* m_at;
        const Element* m_head;
        T* operator*() const { return static_cast<T*>(const_cast<Element*>(m_at)); }
        Iterator& operator++()
        {
            m_at = m_at->m_next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }
    };
    Iterator begin() const { return {m_head.m_next, &m_head}; }
    Iterator end() const { return {&m_head, &m_head}; }

private:
    T* item(Element* element) const { return element == &m_head ? nullptr : static_cast<T*>(element); }

    mutable Element m_head;
};

} // namespace Quelm
